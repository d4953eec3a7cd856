// The end of the game: the empty board with the caption "KONIEC GRY!"
// (eleven glyphs of the sheet's caption row, over the second row of cells),
// the keys, and the way to a new game.
#include "screens/screens.h"

#include "board/board.h"
#include "drawing/screen.h"
#include "record/game_state.h"
#include "rules/rules.h"

namespace {

const char *const NEW_GAME = "Enter - to nowa gra";

}  // namespace

void draw_game_over()
{
    draw_board(false);
    for (int n = 1; n <= 11; ++n)
        draw_sprite((n - 1) * 34, 550, 34, 48, game.cell_x[n] + 6, game.cell_y[14] + 7);
    draw_keys_and_hint();
    draw_sprite(730, 140, 330, 33, 240, 214);
    draw_text(game.font_large, al_map_rgb(220, 220, 120), 400, 217, ALLEGRO_ALIGN_CENTRE, "%s",
              NEW_GAME);
}
