// The game in progress, kept when the program ends so that a quit by
// accident loses nothing, and offered again at the next start. A save
// belongs to the puzzles it was played with: the game's own, or a folder
// of own phrases, each kept in a file of its own.
#pragma once

#include <cstdint>
#include <string>

// The file that keeps the game in progress between runs, in the state
// folder; empty, as in the tests, when no game is kept.
extern std::string saved_game_file;

// Where this run's puzzles come from, as a save records it.
struct PuzzleSource {
    std::string folder;        // the folder of own phrases, canonical; "" for the game's own
    std::uint64_t digest = 0;  // of every phrase it holds (puzzles_digest)
};
extern PuzzleSource puzzle_source;

// The digest of every puzzle this run can draw, category by category, as
// category_puzzles gives them: it changes whenever a phrase is added,
// changed, moved or removed.
std::uint64_t puzzles_digest();

// The name of the save file in the state folder: "saved-game.txt" for the
// game's own puzzles, "saved-game-0123456789abcdef.txt" for a folder of own
// phrases (state_file_name).
std::string saved_game_file_name(const std::string &own_folder);

// The game in progress as the save file holds it: its source of puzzles,
// the stage, the categories of the stages so far, the puzzle, the cells'
// faces, the keys tried, the cash and the turn, then a checksum of all of
// it. The wheel's motion is not part of it.
std::string saved_game_text();

// A save's fields, `body`, followed by the checksum line that seals them.
std::string sealed_save(const std::string &body);

// Puts the game of a save file's text into the record; what is wrong with
// it instead, the record untouched, when it is not a save this game wrote
// (any changed byte) or its board, keys and puzzle contradict each other.
std::string take_saved_game(const std::string &text);

// Reads saved_game_file into the record; false when there is no game to
// continue. A missing file is none, silently, and so is a game nothing was
// done in yet (it is removed). A save whose phrase is no longer among its
// category's puzzles (its folder's phrases were changed) is none and
// removed, and an unreadable, garbled or foreign one is none; each with one
// line on standard error naming the file.
bool load_saved_game();

// Says in one line on standard error, for every game kept in the state
// folder for other puzzles than this run's, which puzzles it waits for:
// the next start with them offers it.
void mention_games_waiting_elsewhere();

// Writes the game in progress to saved_game_file whole, replacing the old
// file; a failure is one line on standard error. A game nothing was done in
// yet (stage 1, no letter shown, no cash) is not worth keeping: the file is
// removed instead.
void keep_saved_game();

// Removes saved_game_file: the game it held is over or was not wanted.
void drop_saved_game();
