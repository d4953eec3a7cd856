// The table around the board: the scenery painted into the background at
// each stage start and shown with the resting wheel, and the category plate.
//
// The background is the reference picture of the table: draw_table paints
// the stage's scenery into it once, shows it whole, and from then on every
// part of the game erases its drawings by copying areas back from it.
#include "wheel/wheel.h"

#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "platform/platform.h"
#include "record/game_state.h"
#include "rules/rules.h"

#include <algorithm>

namespace {

// The labels painted on the table: the stage box and the power meter.
const char *const STAGE_LABEL = "ETAP GRY";
const char *const METER_LABEL = "SIŁA RUCHU";

// The column strips behind the board stand upside down: the sheet's strip
// flipped, one per board column, centred 17 pixels into the column.
void paint_column_strips()
{
    draw_sprite(sheet::COLUMN_STRIP_SHORT, game.cell_x[12] + 17, 105, ALLEGRO_FLIP_VERTICAL);
    for (int cell = 1; cell <= 11; ++cell)
        draw_sprite(sheet::COLUMN_STRIP, game.cell_x[cell] + 17, 45, ALLEGRO_FLIP_VERTICAL);
    draw_sprite(sheet::COLUMN_STRIP_SHORT, game.cell_x[24] + 17, 105, ALLEGRO_FLIP_VERTICAL);
}

// The stage's scenery, painted into the background in this order: each
// piece covers the ones before where they overlap (the wheel backdrop covers
// the meter frame's right end). The category label is the one of
// category_no as it stands now, before the stage's puzzle is chosen.
void paint_scenery()
{
    al_set_target_bitmap(game.background);
    al_hold_bitmap_drawing(true);
    draw_sprite(sheet::EMBLEM, 10, 10);   // left
    draw_sprite(sheet::EMBLEM, 470, 10);  // and right
    paint_column_strips();
    draw_category_plate(44);
    draw_key_panel();
    draw_sprite(sheet::METER_FRAME, 390, 385);
    draw_meter_label();
    draw_sprite(sheet::WHEEL_BACKDROP, 524, 334);
    draw_sprite(sheet::STAGE_BOX, 35, 385);
    draw_text(game.font_small, al_map_rgb(0, 122, 122), 55, 390, ALLEGRO_ALIGN_LEFT, "%s",
              STAGE_LABEL);
    al_hold_bitmap_drawing(false);
}

}  // namespace

// The plate's width for its label, inside its rim. A player's own label
// wider than that in the large letters is written in the medium ones.
constexpr int PLATE_LABEL_WIDTH = 208;

void draw_category_plate(int rows)
{
    draw_sprite(sheet::CATEGORY_PLATE.top(rows), 291, 7);
    const char *label = game.category_names[game.category_no].c_str();
    const bool wide =
        game.font_large && al_get_text_width(game.font_large, label) > PLATE_LABEL_WIDTH;
    draw_text(wide ? game.font_medium : game.font_large, al_map_rgb(250, 250, 50), 400,
              wide ? 10 : 8, ALLEGRO_ALIGN_CENTRE, "%s", label);
}

void draw_bare_category_plate() { draw_sprite(sheet::CATEGORY_PLATE.top(40), 291, 7); }

void draw_resting_wheel()
{
    draw_wheel(game.wheel_angle + 1);
    draw_pointer(false);
    for (int stage = 0; stage < std::min(game.stage_no, STAGE_COUNT); ++stage)
        draw_sprite(sheet::STAGE_PIP, 132 + 16 * stage, 392);
}

void draw_meter_label()
{
    draw_text(game.font_small, al_map_rgb(0, 122, 122), 461, 390, ALLEGRO_ALIGN_CENTRE, "%s",
              METER_LABEL);
}

void draw_sound_mark()
{
    const sheet::Region &mark =
        game.sound_off || !audio_available ? sheet::SOUND_OFF : sheet::SOUND_ON;
    restore_background(8, 6, mark.w, mark.h);
    if (audio_available)
        draw_sprite(mark, 8, 6);
    else
        draw_sprite_tinted(al_map_rgba_f(0.45f, 0.45f, 0.45f, 1), mark, 8, 6);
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
    draw_resting_wheel();
}
