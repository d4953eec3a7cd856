// The stage's puzzle: a category and a line of its file drawn at random,
// decoded into puzzle_text, its letters covered on the board and the
// category written on the plate above it. No category comes twice in a
// game while there are three to draw from. A player's own set, read at
// start-up, takes the files' place. A line played earlier in the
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
#include "puzzle/puzzle_file.h"
#include "record/game_state.h"

#include <algorithm>
#include <utility>

const char *const CATEGORY_LABELS[CATEGORY_COUNT] = {
    "Powiedzenie", "Przysłowie", "Miejsce", "Osoba", "Postać", "Tytuł", "Rzecz",
};

std::string puzzle_folder = "media/h/";

PuzzleSet own_puzzles;

bool PuzzleSet::empty() const
{
    return std::all_of(puzzles.begin(), puzzles.end(),
                       [](const std::vector<std::string> &category) { return category.empty(); });
}

std::string puzzle_file_name(int category, const std::string &folder)
{
    return folder + "hh" + std::to_string(category) + ".txt";
}

// The lines of a puzzle file that a line feed ends, decoded, each without
// the carriage return that belongs to its break (split_puzzle_file). A
// file that cannot be read (it vanished after the start-up check) has none,
// like an empty file. The file is opened for reading only, so a read-only
// copy of the game works.
static std::vector<std::string> terminated_lines(const std::string &path)
{
    std::vector<std::string> lines;
    std::string contents;
    if (!read_whole_file(path, contents))
        return lines;
    for (PuzzleFileLine &line : split_puzzle_file(contents)) {
        if (!line.terminated)
            continue;
        for (char &stored : line.bytes)
            stored = decode_puzzle_byte(stored);
        lines.push_back(std::move(line.bytes));
    }
    return lines;
}

// The puzzle for each draw r from 1 to count - 1, where count is the number
// of line feeds plus one: lines numbered from 0 are read until line r, but
// never more than count - 1 of them, and the last line read is the puzzle
// (the draw count gives the same line as count - 1). A count of 1 reads
// nothing and the puzzle is empty.
static std::vector<std::string> drawable_lines(const std::vector<std::string> &lines)
{
    std::vector<std::string> drawable;
    for (size_t r = 1; r <= lines.size(); ++r)
        drawable.push_back(lines[std::min(r, lines.size() - 1)]);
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
    if (!own_puzzles.empty())
        return own_puzzles.puzzles[category];
    // Every line but the heading; a last line without a line feed is none.
    std::vector<std::string> puzzles = terminated_lines(puzzle_file_name(category));
    if (!puzzles.empty())
        puzzles.erase(puzzles.begin());
    return puzzles;
}

std::vector<int> letter_counts()
{
    std::vector<int> counts(KEY_COUNT + 1, 0);
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        for (const std::string &puzzle : category_puzzles(category))
            for (char byte : puzzle)
                ++counts[key_of_byte(byte)];
    counts[0] = 0;
    return counts;
}

void set_category_labels()
{
    for (int n = 0; n < CATEGORY_COUNT; ++n) {
        const bool own = !own_puzzles.labels[n].empty();
        game.category_names[n] = own ? own_puzzles.labels[n] : CATEGORY_LABELS[n];
    }
}

// The categories a stage may draw: every one that holds puzzles (all seven
// of the game's own; those of the own set that have any), less those the
// game's earlier stages played, so that no category comes twice in a game.
// With fewer than three to draw from, three stages cannot all differ: the
// last stage then draws any but the one just played, so two categories
// take turns, and a lone one is played throughout.
static std::vector<int> drawable_categories()
{
    const int stage = std::clamp(game.stage_no, 1, STAGE_COUNT);
    const auto played_since = [stage](int first, int category) {
        return std::find(game.stage_category + first, game.stage_category + stage, category) !=
               game.stage_category + stage;
    };
    std::vector<int> held, fresh, not_last;
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        if (!own_puzzles.empty() && own_puzzles.puzzles[category].empty())
            continue;
        held.push_back(category);
        if (!played_since(1, category))
            fresh.push_back(category);
        if (!played_since(stage - 1, category))
            not_last.push_back(category);
    }
    return !fresh.empty() ? fresh : !not_last.empty() ? not_last : held;
}

// The stage's category, drawn among those it may draw, each as likely as
// the others; kept as the one this stage played.
static void choose_category()
{
    const std::vector<int> drawable = drawable_categories();
    game.category_no = drawable[next_random() % drawable.size()];
    game.stage_category[std::clamp(game.stage_no, 1, STAGE_COUNT)] = game.category_no;
}

// A puzzle of the own set's category: one of its puzzles, each as likely as
// the others.
static void choose_own_puzzle()
{
    const std::vector<std::string> &drawable = own_puzzles.puzzles[game.category_no];
    const int r = next_random() % static_cast<int>(drawable.size()) + 1;
    game.puzzle_text = unplayed_puzzle(game.category_no, drawable, r);
}

void choose_puzzle()
{
    set_category_labels();
    choose_category();
    if (own_puzzles.empty()) {
        const std::string path = puzzle_file_name(game.category_no);
        const std::vector<std::string> lines = terminated_lines(path);
        const int count = static_cast<int>(lines.size()) + 1;
        const int r = next_random() % count + 1;
        game.puzzle_text = unplayed_puzzle(game.category_no, drawable_lines(lines), r);
    } else {
        choose_own_puzzle();
    }
    keep_played_puzzles();
    cover_puzzle_letters();
}
