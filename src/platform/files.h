// The files the game keeps between runs: the folder of its state (what it
// remembers of past games, as opposed to the player's settings) and the
// writing of a file whole, so that a failure halfway never leaves a
// garbled one.
#pragma once

#include <filesystem>
#include <string>

// The game's state folder: $XDG_STATE_HOME/obrotnik, else
// ~/.local/state/obrotnik (on Windows, %APPDATA%\obrotnik); empty when none
// of those variables is set. XDG_STATE_HOME counts only as an absolute path.
std::filesystem::path state_folder();

// Writes `text` to `file`, making its folder if needed, into a file beside
// it that then takes its place; returns what went wrong, in the player's
// words, or "" when nothing did. The old file stays as it was when anything fails.
std::string replace_file(const std::filesystem::path &file, const std::string &text);
