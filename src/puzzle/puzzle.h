// Puzzles: the game's alphabet, the puzzle files and the stage's puzzle.
#pragma once

// The 32 letters of the Polish alphabet in order, one byte each: a capital
// stands for itself, a small letter for the letter with a diacritic that
// follows its base letter (a is Ą, x is Ź, z is Ż). A letter's index is its
// position here counted from 1; keys, glyphs and cell_letter use it.
inline constexpr char ALPHABET[] = "AaBCcDEeFGHIJKLlMNnOoPRSsTUWYZxz";

// Draws a category and a puzzle at random, covers the puzzle's letters on
// the board and writes the category above it.
void load_puzzle();

// Checks the seven puzzle files at start-up. For every problem (a file that
// cannot be read, a line too long for the board, a character no key can
// uncover, a file with no playable puzzle) it prints one line naming the
// file and line to standard error; if there was any, it ends the program
// with status 1.
void check_puzzle_files();
