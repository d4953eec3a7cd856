// Puzzles: the game's alphabet, the puzzle files and the stage's puzzle.
//
// A puzzle file holds one category: a heading line, then one puzzle per
// line, each ended by a line feed (a carriage return before it belongs to
// the line break). A puzzle is the board written row by row, one byte per
// cell, 48 at most, stored shifted so that the file cannot be read at a
// glance. The game never writes these files; the puzzle tool does.
#pragma once

#include "record/game_state.h"

#include <array>
#include <string>
#include <vector>

// The 32 letters of the Polish alphabet in order, one byte each: a capital
// stands for itself, a small letter for the letter with a diacritic that
// follows its base letter (a is Ą, x is Ź, z is Ż). A letter's index is its
// position here counted from 1; keys, glyphs and cell_letter use it.
inline constexpr char ALPHABET[] = "AaBCcDEeFGHIJKLlMNnOoPRSsTUWYZxz";

// The two classes of the alphabet, aligned with ALPHABET position by
// position: each holds the letter where it belongs to its class and a blank
// elsewhere, so together they split the 32 letters with no overlap and no
// gap. The vowels are A Ą E Ę I O Ó U Y.
inline constexpr char CONSONANTS[] = "  BCcD  FGH JKLlMNn  PRSsT W Zxz";
inline constexpr char VOWELS[] = "Aa    Ee   I       Oo     U Y   ";

// The key (1..KEY_COUNT) of a byte of ALPHABET, or 0 for any other byte:
// the blank, the byte 0 that ends ALPHABET, anything else.
constexpr int key_of_byte(char byte)
{
    for (int k = 0; k < KEY_COUNT; ++k)
        if (ALPHABET[k] == byte)
            return k + 1;
    return 0;
}

// Whether a puzzle byte is a letter, one that a key can uncover.
constexpr bool is_letter(char byte) { return key_of_byte(byte) != 0; }

// Key k (1..KEY_COUNT) is a consonant, or a vowel; every key is exactly one.
constexpr bool is_consonant(int key) { return CONSONANTS[key - 1] != ' '; }
constexpr bool is_vowel(int key) { return VOWELS[key - 1] != ' '; }

// A letter as it is written and typed: letter k of POLISH_LETTERS is byte k
// of ALPHABET, the letter of key k + 1.
struct PolishLetter {
    char32_t capital, small;
    const char *written;  // the capital in UTF-8
};
extern const PolishLetter POLISH_LETTERS[KEY_COUNT];

// The key (1..KEY_COUNT) of a letter typed in either case, or 0 for any
// other character.
int key_of_letter(char32_t character);

// A stored byte is the puzzle byte minus PUZZLE_SHIFT, modulo 256; decoding
// adds it back. 253 stores every letter and the blank three above itself,
// as printable bytes from '#' to '}': none is a line feed, a carriage
// return, the byte 26 (the end of a text file on some systems) or 0.
inline constexpr unsigned char PUZZLE_SHIFT = 253;

// The category labels, drawn above the board.
extern const char *const CATEGORY_LABELS[CATEGORY_COUNT];

// The folder the puzzle files are read from, ending in a slash:
// "media/h/" relative to the working directory. Tests point it elsewhere.
extern std::string puzzle_folder;

// The file of a category: the folder, "hh", the number in decimal, ".txt".
std::string puzzle_file_name(int category, const std::string &folder = puzzle_folder);

// One byte of a puzzle to its stored form and back.
inline char store_puzzle_byte(char puzzle_byte)
{
    return static_cast<char>(static_cast<unsigned char>(puzzle_byte) - PUZZLE_SHIFT);
}
inline char decode_puzzle_byte(char stored_byte)
{
    return static_cast<char>(static_cast<unsigned char>(stored_byte) + PUZZLE_SHIFT);
}

// A player's own puzzles, read at start-up from a folder of phrases
// (authoring.h): each category's puzzles as puzzle bytes, and the label its
// file names ("" for the game's own). A category without puzzles is never
// drawn. While the set is empty, the stages draw from the puzzle files.
struct PuzzleSet {
    std::array<std::string, CATEGORY_COUNT> labels;
    std::array<std::vector<std::string>, CATEGORY_COUNT> puzzles;

    bool empty() const;
};
extern PuzzleSet own_puzzles;

// Fills the labels drawn on the category plate: the own set's where it
// names one, else the game's.
void set_category_labels();

// The stage's puzzle: fills the category labels, draws a category and a
// puzzle of it at random (a line of its file, or one of the own set's),
// puts it into puzzle_text and covers the cells that hold letters. The
// category is none the game's earlier stages played (stage_category), while
// at least three categories hold puzzles, and never the one of the stage
// before while two do. It draws nothing on the screen.
void choose_puzzle();

// Every puzzle of a category, decoded, in the order of its file (the
// heading is not one), or of the own set while there is one. Empty if the
// file cannot be read.
std::vector<std::string> category_puzzles(int category);

// How often each key's letter occurs in the puzzles of every category, by
// key (index 0 counts nothing).
std::vector<int> letter_counts();
// The file that keeps the puzzles played between runs (see played.cpp), in
// the state folder; empty, as in the tests, when they are kept in memory
// only.
extern std::string played_file;

// The absolute path of a folder of own phrases, the same for every way of
// writing it (links followed, "." and ".." gone, no slash at the end).
std::string canonical_folder(const std::string &folder);

// The name of a file the game keeps in the state folder for the puzzles it
// plays: `stem` and ".txt" for the game's own puzzles, and for a folder of
// own phrases a name of its own (`stem`, "-" and 16 hexadecimal digits),
// the same for every way of writing the folder's path.
std::string state_file_name(const std::string &stem, const std::string &own_folder);

// The name of the file of the puzzles played: "played.txt", or
// "played-0123456789abcdef.txt" for a folder of own phrases.
std::string played_file_name(const std::string &own_folder);

// Reads the puzzles played from played_file into puzzles_played. A missing
// file is an empty history, silently; an unreadable or garbled one is
// forgotten with one line on standard error naming it.
void load_played_puzzles();

// Writes puzzles_played to played_file whole, replacing the old file; a
// failure is one line on standard error, and the game goes on.
void keep_played_puzzles();

// Of the puzzles a stage can draw from the category, `drawable[r - 1]` for
// each draw r, the one for draw `r` unless it was played this round: then
// the first after it, going round, that was not. Once every one has been
// played, a new round begins, which never starts with the puzzle played
// last. The choice is added to the category's puzzles played.
std::string unplayed_puzzle(int category, const std::vector<std::string> &drawable, int r);

// Covers every cell whose byte of puzzle_text, taken as signed, is above
// the blank: the letters, and any other printable byte, which no key can
// uncover (the start-up check keeps those out of the files).
void cover_puzzle_letters();

// What keeps a puzzle file from being valid, one line per problem, each
// naming the file and, where it applies, the line, in Polish; empty for a
// valid file. A valid file can be played from whatever line the loader
// draws:
//   - it is a regular file of 1 MB at most, can be read, and ends with a
//     line feed;
//   - it holds at least two line feeds, so the heading (line 1) is never
//     drawn and may hold anything;
//   - every later line, without its line break (a line feed, or a carriage
//     return and a line feed), is at most 48 bytes long, decodes to blanks
//     and letters of ALPHABET only, and holds at least one letter.
std::vector<std::string> puzzle_file_problems(const std::string &path);

// Checks the seven puzzle files at start-up, unless an own set is played. For every problem (a file that
// cannot be read, a line too long for the board, a character no key can
// uncover, a file with no playable puzzle) it prints one line naming the
// file and line to standard error; if there was any, it ends the program
// with status 1.
void check_puzzle_files();
