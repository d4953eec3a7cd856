// What the start-up check promises about the loader, shared by the fuzz
// target and the tests that replay its findings: a file the check passes
// yields, for every draw of the line, a puzzle that fits the board, holds
// letters and blanks only and at least one letter, and covers exactly the
// cells of its letters.
#pragma once

#include "puzzle/puzzle.h"
#include "record/game_state.h"

#include <cstring>
#include <string>

// Draws of the line to load a file with (the line is the draw modulo the
// count of line feeds plus one, plus one): the first lines, past the last,
// and the largest draw rand() can return.
inline constexpr int PUZZLE_LINE_DRAWS[] = {0, 1, 2, 5, 1000, 2147483647};

// What keeps the loaded puzzle (game.puzzle_text and game.cell_face) from
// being played to its end; empty when nothing does.
inline std::string loaded_puzzle_fault()
{
    const std::string &puzzle = game.puzzle_text;
    if (puzzle.size() > CELL_COUNT)
        return "longer than the board";
    bool has_letter = false;
    for (size_t j = 0; j < puzzle.size(); ++j) {
        const bool letter = is_letter(puzzle[j]);
        if (!letter && puzzle[j] != ' ')
            return "byte " + std::to_string(j + 1) + " is neither a letter nor a blank";
        if (game.cell_face[j + 1] != (letter ? 1 : 0))
            return "cell " + std::to_string(j + 1) +
                   " covered where no letter is, or open where one is";
        has_letter = has_letter || letter;
    }
    return has_letter ? "" : "no letter";
}
