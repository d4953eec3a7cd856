// Reading a puzzle file whole and cutting it into lines, as the start-up
// check and the puzzle tool see it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One line of a puzzle file, its line break excluded (a line feed, or a
// carriage return and a line feed).
struct PuzzleFileLine {
    std::string bytes;
    int number;       // counted from 1; line 1 is the heading
    bool terminated;  // ended by a line feed
};

// The file's bytes, or false when it cannot be read.
bool read_whole_file(const std::string &path, std::string &contents);

// Reads a file someone may have put anything in (a player's phrases, the
// game's own puzzle files, its kept state) into `contents`: "" once read,
// else what keeps it from being read, in the player's words. Only a regular
// file is opened (a link is followed to one), so neither a named pipe nor a
// device can keep the game waiting or fill its memory, and no more than
// `largest` bytes are read: a longer file is `too_long`.
std::string read_regular_file(const std::string &path, std::uintmax_t largest,
                              const std::string &too_long, std::string &contents);

// Reads a file the game keeps in its state folder into `contents`: "" once
// read, "missing" when there is no such file, else what keeps it from being
// one the game wrote, in the player's words (not a regular file, longer
// than `largest` bytes, not readable).
std::string read_kept_file(const std::string &path, std::uintmax_t largest, std::string &contents);

// The lines of a file's contents; an empty file has none.
std::vector<PuzzleFileLine> split_puzzle_file(const std::string &contents);

// A digest written as 16 hexadecimal digits.
std::string hex_digest(std::uint64_t digest);
