// The rules every player can see at the table (open_rules.h).
#include "puzzle/open_rules.h"

#include "puzzle/puzzle.h"
#include "record/game_state.h"

#include <algorithm>

bool only_vowels_hidden()
{
    const int cells = std::min<int>(game.puzzle_text.size(), CELL_COUNT);
    bool hidden = false;
    for (int cell = 1; cell <= cells; ++cell) {
        if (game.cell_face[cell] != FACE_HIDDEN)
            continue;
        const int key = key_of_byte(game.puzzle_text[cell - 1]);
        if (key != 0 && is_consonant(key))
            return false;
        hidden = true;
    }
    return hidden;
}

// With no consonant left to find, no pick could ever pay for the vowels and
// the stage could never end: after a prize the player may fill them in.
bool solve_button_usable()
{
    if (game.consonant_count == 1 && game.hidden_count <= SOLVE_COVERED_MOST)
        return true;
    return game.letter_phase == 1 && game.spin_value > 0 && only_vowels_hidden();
}
