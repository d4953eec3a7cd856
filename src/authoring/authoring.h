// Writing puzzles: plain Polish phrases laid out on the board and stored as
// the game reads them, and stored files shown back as boards. The puzzle
// tool and its tests use this; the game itself only reads.
//
// A phrase is written in UTF-8, in any case, with letters of the Polish
// alphabet and blanks only: no digits, no punctuation, and no Q, V or X,
// which the game has no keys for. The tool lays it out itself: words are
// never split between rows, each row is centred on the board's 13 columns
// (a row of 11 cells starts one column in, so all rows share one centre),
// and the rows are taken from the middle first: one row is the second row,
// two are the middle rows, three are the top three (or the bottom three),
// four fill the board. Of all the ways to break a phrase, it takes the one
// with the fewest rows, then the fewest one-letter words (W, Z, I, A...)
// left hanging at the end of a row, then the shortest longest row, then
// the most even rows; the top three rows win a tie with the bottom three.
#pragma once

#include <array>
#include <string>
#include <vector>

// The 48 cells of a phrase laid out on the board, as puzzle bytes with a
// blank for an empty cell; or an empty string, with `error` saying in
// Polish why the phrase cannot be shown (a character that is no letter, a
// word longer than 13 letters, a phrase too long for four rows).
std::string lay_out_phrase(const std::string &phrase, std::string &error);

// A board's four rows as a person reads them: Polish capitals, '.' for an
// empty cell, the corners as blanks (so the top and bottom rows are one
// character in and 12 characters long); a byte that covers a cell but is no
// letter shows as itself, or '?' when unprintable.
std::array<std::string, 4> show_board(const std::string &puzzle);

// The heading line of a category's file: its label without diacritics.
std::string puzzle_heading(int category);

// A category named by its number or its label, in any case, with or
// without diacritics ("4", "Postać", "postac"); -1 when none is meant.
int find_category(const std::string &name);

// Encodes a source of phrases (UTF-8, one phrase per line; blank lines and
// lines starting with '#' are skipped) into the stored file of a category:
// the heading, then each puzzle on its own line ended by a line feed. The
// result is the problems, each naming the source and line (a phrase that
// cannot be shown, the same phrase twice, no phrase at all); `stored` is
// complete only when there are none.
std::vector<std::string> encode_puzzle_source(const std::string &source_path, int category,
                                              std::string &stored);

// Encodes the seven sources of a folder, named by their category's number,
// a hyphen and anything (for example "4-postacie.txt"), into hh0.txt to
// hh6.txt in the output folder. Refuses a phrase found in two categories.
// Writes nothing unless every source is sound; returns the problems.
std::vector<std::string> build_puzzle_files(const std::string &source_folder,
                                            const std::string &out_folder);

// Reads a folder of a player's own phrases into `set`: files named by a
// category's number, a hyphen and anything ("3-osoby.txt"), in the form of
// the sources above; a category without a file is not played. A first line
// "# Kategoria: NAME" gives the label drawn on the category plate (at most
// LONGEST_LABEL characters), else the game's own label stays. Returns the
// problems, in Polish, each naming the folder or the file and line: a
// phrase that cannot be shown, a bad label, two files for one category, a
// folder that is missing or cannot be listed, a file of phrases that is not
// a regular file (a named pipe, a device, a folder), cannot be read, or is
// beyond what any set holds (1 MB, or 10,000 phrases), no phrase in the
// whole folder. `set` is whole only when there are none. Every other file
// in the folder, which the game does not read (7-x.txt, zwierzaki.txt,
// 1-x.TXT), goes to `unread` in the order of its name; hidden files and
// folders are passed over.
struct PuzzleSet;
constexpr int LONGEST_LABEL = 16;
std::vector<std::string> read_puzzle_set(const std::string &folder, PuzzleSet &set,
                                         std::vector<std::string> *unread = nullptr);

// A file of the folder the game does not read, as `puzzles check` names it
// among the problems.
std::string unread_file_problem(const std::string &path);

// The one line the game says at start of the files of the folder it does
// not read, naming each; the start goes on.
std::string unread_files_warning(const std::string &folder, const std::vector<std::string> &unread);

// A stored file shown for reading: the heading, then every later line
// decoded and drawn as a board, with its line number.
std::string show_puzzle_file(const std::string &contents);
