// The real game program under a test display: runs it on an X server of its
// own and drives it with xdotool, for tests of the built and the installed
// game alike.
#pragma once

#include "support/files.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace real_program {

// The game as built.
inline const std::string GAME = BUILD_ROOT "/obrotnik";

// xdotool commands for play(): $W is the game's window.
inline const std::string HOLD_ESCAPE = "xdotool keydown Escape";
inline const std::string RELEASE_ESCAPE = "xdotool keyup Escape";
inline const std::string HOLD_ON_EXIT = "xdotool mousemove --window $W 80 583 mousedown 1";
inline const std::string RELEASE_BUTTON = "xdotool mouseup 1";

// A scratch folder holding a copy of media/, in which the game is run.
struct ScratchRoot : ScratchFolder {
    ScratchRoot() : ScratchFolder("obrotnik")
    {
        std::filesystem::copy(SOURCE_ROOT "/media", dir / "media",
                              std::filesystem::copy_options::recursive);
    }
};

// Runs a shell command and returns its exit status (-1 if it did not exit).
int shell(const std::string &command);

// Runs `commands` with bash in `root`, on an X server of its own so that
// tests running side by side share neither the keyboard focus nor a server;
// returns the status of the commands. The commands may use the waits of
// support/waits.sh; a state that never came ends them with status 93 and
// is named in root/failed.txt (see report()). Fails at once, the same way,
// if the X server does not start. Writes run.sh and display.txt there; the
// game keeps its window's settings in root/config/obrotnik/window.ini. The
// screen is `screen` (width x height x depth).
int run_on_own_display(const std::filesystem::path &root, const std::string &commands,
                       const std::string &screen = "1024x768x24");

// Starts `program` in `root` (with `env` assignments before it), waits for
// its window and gives it the keyboard, then holds a key or a button with
// xdotool until the game ends, and returns its exit status; stderr goes to
// root/stderr.txt. Escape held from the start quits during the title; a
// button held there only skips it (the held press is not a move on the
// table), so a press meant for the table waits for it first
// (wait_for_table in support/waits.sh). The game is killed if it has not
// ended 120 seconds after its window appeared (status 91); a window that
// never appears is a wait that failed (status 93). `arguments` follow the
// program.
int play(const std::filesystem::path &root, const std::string &hold, const std::string &release,
         const std::string &env = "", const std::string &program = GAME,
         const std::string &arguments = "", const std::string &screen = "1024x768x24");

// What a run in `root` said, for a failure's message: the state it waited
// for in vain, if any, and the game's stderr.
std::string report(const std::filesystem::path &root);

// What a window showed, saved by the script as `window_picture $W FILE.ppm`
// (support/window_picture.sh): its size and its pixels. Empty if the file
// cannot be read.
struct WindowPicture {
    int w = 0, h = 0;
    std::vector<unsigned char> pixels;  // rows of w pixels: red, green, blue

    explicit WindowPicture(const std::filesystem::path &file);
    // The red, green and blue of pixel (x, y).
    std::array<int, 3> rgb(int x, int y) const;
};

}  // namespace real_program
