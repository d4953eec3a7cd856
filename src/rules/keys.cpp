// The letter keys beside the board: the panel behind them, the 32 keys with
// the tried ones greyed, the hint under them, and the turn marker telling
// the player to spin or to pick a letter.
#include "rules/rules.h"
#include "rules/turn.h"

#include "board/table_areas.h"
#include "computer/computer.h"
#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "puzzle/open_rules.h"
#include "record/game_state.h"
#include "rules/texts.h"

#include <string>

void draw_key_panel() { draw_sprite(sheet::KEY_PANEL, game.key_x[1] - 10, game.key_y[1] - 10); }

// The hint under the keys, right-aligned beside the wheel, with its shadow:
// "Zakręć kołem >>>" to the person to move, what the computer does while it
// has the turn, and nothing while no one is to spin (the game is over, or
// the game asks whether to go on with a saved one). The line is bared
// first, so a hint never stands over the one before it.
static void draw_spin_hint()
{
    restore_prompt_line();
    if (game.stage_no > STAGE_COUNT || game.question_open == 1)
        return;
    const std::string hint = computer_has_turn()    ? computer_line(COMPUTER_SPINS)
                             : only_vowels_hidden() ? HINT_SPIN_AND_SOLVE
                                                    : HINT_SPIN;
    draw_shadowed_text(game.font_medium, al_map_rgb(0, 88, 88), al_map_rgb(200, 200, 122), 482, 523,
                       2, 1, ALLEGRO_ALIGN_RIGHT, hint.c_str());
}

// The 32 keys in the order of the alphabet, each used one under a grey
// shade, and the hint under them. After a prize the panel is laid first,
// which wipes whatever was written over the keys.
void draw_keys_and_hint()
{
    if (game.spin_value > 1)
        draw_key_panel();
    for (int key = 1; key <= KEY_COUNT; ++key) {
        draw_sprite(sheet::key_face(key), game.key_x[key], game.key_y[key]);
        if (game.key_used[key] == 1)
            draw_sprite_tinted(al_map_rgba_f(0.2, 0.3, 0.2, 0.5), sheet::USED_KEY_SHADE,
                               game.key_x[key], game.key_y[key]);
    }
    draw_spin_hint();
}

// The marker beside the keys: pointing at the wheel while the player is to
// spin (letter_phase 0), at the keys while the player picks letters
// (letter_phase 1), and both after exactly one consonant, when the player
// may buy a vowel or spin again. The letter marker reaches two rows below
// the restored area, so those rows keep it after it is gone.
void draw_turn_marker()
{
    restore_background(TURN_MARKER_AREA);
    if (game.letter_phase == 0 || (game.letter_phase == 1 && game.consonant_count == 1))
        draw_sprite(sheet::TURN_MARKER, 508, 450, ALLEGRO_FLIP_HORIZONTAL);
    // Sprites are either opaque or transparent, so the letter marker drawn
    // once over the spin marker looks as if it were drawn under it as well.
    if (game.letter_phase == 1)
        draw_sprite(sheet::TURN_MARKER, 500, 470);
}
