// The end of the game: the empty board with the caption "KONIEC GRY!"
// (eleven glyphs of the sheet's caption row, over the second row of cells),
// the plate above it bare, the keys with neither hint nor turn marker (no
// one is to move), the way to a new game, and the winner in the message
// line.
#include "screens/screens.h"

#include "board/board.h"
#include "board/table_areas.h"
#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "record/game_state.h"
#include "rules/rules.h"
#include "wheel/wheel.h"

namespace {

const char *const NEW_GAME = "Enter - to nowa gra";

}  // namespace

void draw_game_over()
{
    draw_bare_category_plate();
    draw_board(false);
    for (int n = 1; n <= 11; ++n)
        draw_sprite(sheet::caption_glyph(n), game.cell_x[n] + 6, game.cell_y[14] + 7);
    draw_keys_and_hint();
    restore_background(TURN_MARKER_AREA);
    draw_sprite(sheet::PANEL_END, 240, 214);
    draw_text(game.font_large, al_map_rgb(220, 220, 120), 400, 217, ALLEGRO_ALIGN_CENTRE, "%s",
              NEW_GAME);
    show_winner();
}
