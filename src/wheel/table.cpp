// The table around the board: the scenery painted into the background at
// each stage start, the letter keys with the spin hint, and the turn marker.
//
// The background is the reference picture of the table: draw_table paints
// the stage's scenery into it once, shows it whole, and from then on every
// part of the game erases its drawings by copying areas back from it.
#include "wheel/wheel.h"

#include "rules/rules.h"
#include "shell/game_state.h"
#include "shell/screen.h"

namespace {

// The hint beside the keys; once only vowels are hidden, a prize opens the
// solve attempt.
const char *const HINT_SPIN = "Zakręć kołem >>>";
const char *const HINT_SPIN_AND_SOLVE = "Zakręć kołem i odgadnij hasło >>>";

// The column strips behind the board stand upside down: the sheet's strip
// flipped, one per board column, centred 17 pixels into the column.
void paint_column_strips()
{
    draw_sprite(350, 40, 15, 220, game.cell_x[12] + 17, 105, ALLEGRO_FLIP_VERTICAL);
    for (int cell = 1; cell <= 11; ++cell)
        draw_sprite(350, 40, 15, 280, game.cell_x[cell] + 17, 45, ALLEGRO_FLIP_VERTICAL);
    draw_sprite(350, 40, 15, 220, game.cell_x[24] + 17, 105, ALLEGRO_FLIP_VERTICAL);
}

// The letter key panel, behind the two rows of keys.
void draw_key_panel() { draw_sprite(350, 340, 470, 110, game.key_x[1] - 10, game.key_y[1] - 10); }

// The stage's scenery, painted into the background in this order: each
// piece covers the ones before where they overlap (the wheel backdrop covers
// the meter frame's right end). The category label is the one of
// category_no as it stands now, before the stage's puzzle is chosen.
void paint_scenery()
{
    al_set_target_bitmap(game.background);
    al_hold_bitmap_drawing(true);
    draw_sprite(380, 0, 313, 313, 10, 10);   // the emblem, left copy
    draw_sprite(380, 0, 313, 313, 470, 10);  // and right copy
    paint_column_strips();
    draw_sprite(830, 400, 220, 44, 291, 7);  // the category plate
    draw_text(game.font_large, al_map_rgb(250, 250, 50), 400, 8, ALLEGRO_ALIGN_CENTRE, "%s",
              game.category_names[game.category_no].c_str());
    draw_key_panel();
    draw_sprite(0, 420, 170, 28, 390, 385);  // the power meter frame
    draw_meter_label();
    draw_sprite(0, 70, 350, 350, 524, 334);  // the wheel's backdrop
    draw_sprite(175, 420, 155, 26, 35, 385);  // the stage box
    draw_text(game.font_small, al_map_rgb(0, 122, 122), 55, 390, ALLEGRO_ALIGN_LEFT,
              "ETAP GRY");
    al_hold_bitmap_drawing(false);
}

}  // namespace

void draw_meter_label()
{
    draw_text(game.font_small, al_map_rgb(0, 122, 122), 461, 390, ALLEGRO_ALIGN_CENTRE,
              "SIŁA RUCHU");
}

// Paints the scenery into the background, then shows the whole background
// with the resting wheel (drawn one unit ahead of wheel_angle, where the
// spin's swing-back left it), its pointer and one pip per stage reached. The
// pips go on the screen only.
void draw_table()
{
    paint_scenery();
    target_screen();
    restore_background(0, 0, 800, 600);
    draw_wheel(game.wheel_angle + 1);
    al_hold_bitmap_drawing(true);
    draw_sprite(270, 30, 27, 27, 579, 368);  // the pointer at rest
    for (int stage = 0; stage < game.stage_no; ++stage)
        draw_sprite(330, 420, 13, 13, 132 + 16 * stage, 392);
    al_hold_bitmap_drawing(false);
}

// The 32 keys in the order of the alphabet, each used one under a grey
// shade, and the hint "Zakręć kołem >>>" with its shadow. After a prize the
// panel is laid first, which wipes whatever was written over the keys.
void draw_keys_and_hint()
{
    al_hold_bitmap_drawing(true);
    if (game.spin_value > 1)
        draw_key_panel();
    for (int key = 1; key <= KEY_COUNT; ++key) {
        draw_sprite(28 * (key - 1), 600, 29, 36, game.key_x[key], game.key_y[key]);
        if (game.key_used[key] == 1)
            draw_sprite_tinted(al_map_rgba_f(0.2, 0.3, 0.2, 0.5), 150, 100, 28, 35,
                               game.key_x[key], game.key_y[key]);
    }
    const char *hint = only_vowels_hidden() ? HINT_SPIN_AND_SOLVE : HINT_SPIN;
    draw_text(game.font_medium, al_map_rgb(0, 88, 88), 482, 523, ALLEGRO_ALIGN_RIGHT, "%s",
              hint);
    draw_text(game.font_medium, al_map_rgb(200, 200, 122), 480, 522, ALLEGRO_ALIGN_RIGHT, "%s",
              hint);
    al_hold_bitmap_drawing(false);
}

// The marker beside the keys: pointing at the wheel while the player is to
// spin (letter_phase 0), at the keys while the player picks letters
// (letter_phase 1), and both after exactly one consonant, when the player
// may buy a vowel or spin again. The letter marker reaches two rows below
// the restored area, so those rows keep it after it is gone.
void draw_turn_marker()
{
    restore_background(500, 450, 35, 46);
    al_hold_bitmap_drawing(true);
    if (game.letter_phase == 0 || (game.letter_phase == 1 && game.consonant_count == 1))
        draw_sprite(260, 0, 25, 28, 508, 450, ALLEGRO_FLIP_HORIZONTAL);
    // Sprites are either opaque or transparent, so the letter marker drawn
    // once over the spin marker looks as if it were drawn under it as well.
    if (game.letter_phase == 1)
        draw_sprite(260, 0, 25, 28, 500, 470);
    al_hold_bitmap_drawing(false);
}
