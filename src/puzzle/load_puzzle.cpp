// The stage's puzzle: a category and a line of its file drawn at random,
// decoded into puzzle_text, its letters covered on the board and the
// category written on the plate above it. A line played earlier in the
// category's round gives way to the next one not played (played.cpp).
//
// Which line wins follows from reading the file as a text stream: a first
// pass counts the line feeds plus one, r is drawn from 1 to that count, and
// a second pass reads lines 0, 1, ... up to line r but never more than
// count - 1 lines. So the heading is drawn only from a file with a single
// line feed, the last puzzle has three chances where the others have one,
// and a last line without a line feed is never drawn.
#include "puzzle/puzzle.h"

#include "platform/platform.h"
#include "record/game_state.h"

#include <algorithm>
#include <fstream>

const char *const CATEGORY_LABELS[CATEGORY_COUNT] = {
    "Powiedzenie", "Przysłowie", "Miejsce", "Osoba", "Postać", "Tytuł", "Rzecz", "Cytat",
};

std::string puzzle_folder = "media/h/";

std::string puzzle_file_name(int category, const std::string &folder)
{
    return folder + "hh" + std::to_string(category) + ".txt";
}

// The counting pass: the number of line feeds plus one, as reading lines
// until the end of the file, the end tested before each read, counts them.
// The file is opened for reading only, so a read-only copy of the game
// works. One that cannot be opened (it vanished after the start-up check)
// counts 1, like an empty file, and yields an empty puzzle instead of
// waiting forever for an end of file that never comes; a read error ends
// the count too.
static int count_lines(const std::string &path)
{
    std::ifstream file(path);
    if (!file.is_open())
        return 1;
    int count = 0;
    std::string scratch;
    while (file.good()) {
        std::getline(file, scratch);
        ++count;
    }
    return count;
}

// The reading pass: lines numbered from 0 are read until line r, but never
// more than count - 1 of them; the last line read is the puzzle, without
// the carriage return that belongs to its line break. A count of 1 reads
// nothing and the puzzle is empty. Here every line is read once, and the
// result is the puzzle, decoded, for each draw r from 1 to count - 1 (the
// draw count gives the same line as count - 1).
static std::vector<std::string> read_drawable_lines(const std::string &path, int count)
{
    std::ifstream file(path);
    std::vector<std::string> lines;
    std::string scratch;
    for (int i = 0; i < count - 1 && std::getline(file, scratch); ++i) {
        if (!file.eof() && !scratch.empty() && scratch.back() == '\r')
            scratch.pop_back();
        for (char &stored : scratch)
            stored = decode_puzzle_byte(stored);
        lines.push_back(scratch);
    }
    std::vector<std::string> drawable;
    for (int r = 1; r < count; ++r)
        drawable.push_back(lines.empty() ? "" : lines[std::min<size_t>(r, lines.size() - 1)]);
    return drawable;
}

// Covers every cell whose byte, taken as signed, is above the blank: the
// letters, and also any other printable byte, which no key can uncover
// (the start-up check keeps those out of the files). Bytes past the 48th
// have no cell.
void cover_puzzle_letters()
{
    const int length = static_cast<int>(game.puzzle_text.size());
    for (int j = 0; j < length && j < CELL_COUNT; ++j)
        if (static_cast<signed char>(game.puzzle_text[j]) > 32)
            game.cell_face[j + 1] = FACE_HIDDEN;
}

std::vector<std::string> category_puzzles(int category)
{
    std::vector<std::string> puzzles;
    std::ifstream file(puzzle_file_name(category));
    std::string line;
    for (bool heading = true; std::getline(file, line); heading = false) {
        if (heading || file.eof())
            continue;  // the heading, or a last line without a line feed
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        for (char &byte : line)
            byte = decode_puzzle_byte(byte);
        puzzles.push_back(line);
    }
    return puzzles;
}

std::vector<int> letter_counts()
{
    std::vector<int> counts(KEY_COUNT + 1, 0);
    for (int category = 0; category < PUZZLE_CATEGORIES; ++category)
        for (const std::string &puzzle : category_puzzles(category))
            for (char byte : puzzle)
                ++counts[key_of_byte(byte)];
    counts[0] = 0;
    return counts;
}

void choose_puzzle()
{
    for (int n = 0; n < CATEGORY_COUNT; ++n)
        game.category_names[n] = CATEGORY_LABELS[n];
    game.category_no = next_random() % PUZZLE_CATEGORIES;
    const std::string path = puzzle_file_name(game.category_no);
    const int count = count_lines(path);
    const int r = next_random() % count + 1;
    game.puzzle_text = unplayed_puzzle(game.category_no, read_drawable_lines(path, count), r);
    keep_played_puzzles();
    cover_puzzle_letters();
}
