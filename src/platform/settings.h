// The window's settings, kept between runs in a small readable file in the
// user's configuration folder, and the command line that may override them.
#pragma once

#include <filesystem>

// How the game's window is shown.
struct WindowSettings {
    bool fullscreen = false;  // a full-screen window on the desktop's resolution
    int width = 800;          // the window's inner size when not full screen
    int height = 600;
    bool sound = true;        // false once the player muted the game (F3)
};

// The settings file: $XDG_CONFIG_HOME/obrotnik/window.ini, else
// ~/.config/obrotnik/window.ini (on Windows, in %APPDATA%\obrotnik); empty
// when none of those variables is set.
std::filesystem::path settings_file();

// The settings in `file`. A missing file gives the defaults silently; an
// unreadable or garbled one gives the defaults and one line on stderr.
WindowSettings load_window_settings(const std::filesystem::path &file);

// Writes `settings` to `file`, making its folder if needed, so that a
// failure halfway never leaves a garbled file. Returns false, with one line
// on stderr, when it cannot.
bool save_window_settings(const std::filesystem::path &file, const WindowSettings &settings);

// What the command line asks for.
struct CommandLine {
    enum Mode { REMEMBERED, FULLSCREEN, WINDOW } mode = REMEMBERED;
    bool mute = false;     // --mute: this run starts silent
    int exit_status = -1;  // >= 0: the program ends at once with this status
};

// Reads the options. --help and --version print to stdout (exit 0); an
// unknown option prints the usage on stderr (exit 2).
CommandLine read_command_line(int argc, char **argv);
