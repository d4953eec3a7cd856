// The game's settings, kept between runs in a small readable file in the
// user's configuration folder (the window, and the seats the computer
// plays), and the command line that may override them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// How the game's window is shown.
struct Settings {
    bool fullscreen = false;  // a full-screen window on the desktop's resolution
    int width = 800;          // the window's inner size when not full screen
    int height = 600;
    bool sound = true;  // false once the player muted the game (F3)
    // The computer's seats, bit p for seat p + 1, and its skill: 0 easy,
    // 1 normal, 2 hard.
    int computer_seats = 0;
    int computer_level = 1;
};

// The words for the computer's skill on the command line and in the file,
// indexed by its level.
inline constexpr const char *LEVEL_WORDS[] = {"easy", "normal", "hard"};

// The settings file: $XDG_CONFIG_HOME/obrotnik/window.ini, else
// ~/.config/obrotnik/window.ini (on Windows, in %APPDATA%\obrotnik); empty
// when none of those variables is set.
std::filesystem::path settings_file();

// The settings in `file`. A missing file gives the defaults silently; an
// unreadable or garbled one gives the defaults and one line on stderr.
Settings load_settings(const std::filesystem::path &file);

// Writes `settings` to `file`, making its folder if needed, so that a
// failure halfway never leaves a garbled file. Returns false, with one line
// on stderr, when it cannot.
bool save_settings(const std::filesystem::path &file, const Settings &settings);

// What the command line asks for.
struct CommandLine {
    enum Mode { REMEMBERED, FULLSCREEN, WINDOW } mode = REMEMBERED;
    bool mute = false;        // --mute: this run starts silent
    int computer_seats = -1;  // as Settings; -1 when not given
    int computer_level = -1;
    std::string puzzles;   // --puzzles: a folder of own phrases; "" for the game's
    int exit_status = -1;  // >= 0: the program ends at once with this status
};

// Reads the options. --help and --version print to stdout (exit 0); an
// unknown option, or a value an option does not take, prints the usage on
// stderr (exit 2).
CommandLine read_command_line(int argc, char **argv);

// The computer's seats from a list of seat numbers ("2,3", each of 1..3 at
// most once) or "none"; -1 for anything else.
int read_seat_list(std::string_view list);

// The level of a word of LEVEL_WORDS; -1 for anything else.
int read_level_word(std::string_view word);
