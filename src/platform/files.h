// The files the game keeps between runs: the folder of its state (what it
// remembers of past games, as opposed to the player's settings) and the
// writing of a file whole, so that a failure halfway never leaves a
// garbled one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

// The game's own folder of one kind, as the XDG rules place it: the folder
// `xdg_variable` names, else ~/`home_path`, with obrotnik/ in it (on
// Windows, %APPDATA%\obrotnik for every kind); empty when none of those
// variables is set. The XDG variable counts only as an absolute path.
std::filesystem::path game_folder(const char *xdg_variable, const char *home_path);

// The game's state folder: $XDG_STATE_HOME/obrotnik, else
// ~/.local/state/obrotnik (on Windows, %APPDATA%\obrotnik); empty when none
// of those variables is set. XDG_STATE_HOME counts only as an absolute path.
std::filesystem::path state_folder();

// Writes `text` to `file`, making its folder if needed, into a file beside
// it that then takes its place; returns what went wrong, in the player's
// words, or "" when nothing did. The old file stays as it was when anything fails.
std::string replace_file(const std::filesystem::path &file, const std::string &text);

// Whether the program may end at any moment unannounced, its files lasting
// only as far as they were handed to storage: in a web page, whose tab may
// be closed or reloaded, or may crash, between any two moves. The game then
// keeps its files at the end of every move instead of only at its own end.
bool ends_unannounced();

// Hands the files of the settings and state folders to lasting storage: a
// web page holds them in memory until the page copies them into the
// browser's storage. On the desktop they last as written: nothing is done.
void store_kept_files();

// Reads the file at `path`, already found to be a regular file, into
// `contents`, stopping one byte past `largest`: "" when read whole,
// `too_long` past the bound, else what went wrong in the player's words.
// Where the system has named pipes and devices, a pipe put in the file's
// place since it was looked at is refused, not waited on.
std::string read_file_bounded(const std::string &path, std::uintmax_t largest,
                              const std::string &too_long, std::string &contents);
