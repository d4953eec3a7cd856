// The game in progress, kept when the program ends so that a quit by
// accident loses nothing, and offered again at the next start.
#pragma once

#include <string>

// The file that keeps the game in progress between runs, in the state
// folder; empty, as in the tests, when no game is kept.
extern std::string saved_game_file;

// The game in progress as the save file holds it: the stage, the puzzle and
// its category, the cells' faces, the keys tried, the cash and the turn,
// then a checksum of all of it. The wheel's motion is not part of it.
std::string saved_game_text();

// A save's fields, `body`, followed by the checksum line that seals them.
std::string sealed_save(const std::string &body);

// Puts the game of a save file's text into the record; what is wrong with
// it instead, the record untouched, when it is not a save this game wrote
// (any changed byte) or its board, keys and puzzle contradict each other.
std::string take_saved_game(const std::string &text);

// Reads saved_game_file into the record; false when there is no game to
// continue. A missing file is none, silently; an unreadable, garbled or
// foreign one is none with one line on standard error naming it.
bool load_saved_game();

// Writes the game in progress to saved_game_file whole, replacing the old
// file; a failure is one line on standard error.
void keep_saved_game();

// Removes saved_game_file: the game it held is over or was not wanted.
void drop_saved_game();
