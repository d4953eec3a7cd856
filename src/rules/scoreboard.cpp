// The scoreboard: three player boxes across the middle of the table, each
// with the player's number (and the computer's mark on its seats) and cash,
// the current player's box lit and marked underneath.
#include "rules/rules.h"
#include "rules/turn.h"

#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "record/game_state.h"

int box_x(int player) { return 160 + 163 * player; }

void draw_cash(int player)
{
    draw_text(game.font_large, al_map_rgb(0, 0, 0), box_x(player) + 138, 309, ALLEGRO_ALIGN_RIGHT,
              " %d", game.player_cash[player]);
}

// The tint of the computer's mark by its level: green easy, amber normal,
// red hard.
static const unsigned char LEVEL_TINTS[][3] = {{140, 255, 140}, {255, 225, 110}, {255, 120, 100}};

// The level is told by more than its tint: three bars of rising height
// beside the mark, one lit for easy, two for normal, three for hard, as a
// signal meter reads. Each bar is 3 pixels wide inside a dark edge of one
// pixel, 5 pixels from the next, standing on the mark's bottom row; the
// edge keeps a pale tint apart from the pale cash box behind it.
static void draw_level_bars(int player, ALLEGRO_COLOR lit)
{
    constexpr int HEIGHTS[] = {5, 8, 11};
    constexpr float BOTTOM = 328;
    const int level = game.computer_level[player] % 3;
    for (int bar = 0; bar < 3; ++bar) {
        const float x = box_x(player) + 39.5f + 5 * bar;
        const ALLEGRO_COLOR colour = bar <= level ? lit : al_map_rgb(150, 150, 140);
        draw_line(x, BOTTOM - HEIGHTS[bar] - 1, x, BOTTOM + 1, al_map_rgb(40, 45, 40), 5);
        draw_line(x, BOTTOM - HEIGHTS[bar], x, BOTTOM, colour, 3);
    }
}

// The player's number, shown from 1, in the box's top-left corner; a seat
// the computer plays has the number moved left and the computer's mark
// beside it, tinted by its level, and the level's bars.
static void draw_player_number(int player, ALLEGRO_COLOR color)
{
    const bool computer = game.computer_seat[player] == 1;
    draw_text(game.font_large, color, box_x(player) + (computer ? 6 : 14), 308, ALLEGRO_ALIGN_LEFT,
              "%d", player + 1);
    if (computer) {
        const unsigned char *tint = LEVEL_TINTS[game.computer_level[player] % 3];
        const ALLEGRO_COLOR lit = al_map_rgb(tint[0], tint[1], tint[2]);
        draw_sprite_tinted(lit, sheet::COMPUTER_MARK, box_x(player) + 17, 313);
        draw_level_bars(player, lit);
    }
}

// Every box is drawn plain first, so the highlight follows the turn in the
// first frame after it passes; the strip under the boxes is wiped before the
// current player's mark is drawn into it.
void draw_scoreboard()
{
    const int current = game.current_player;
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        draw_sprite(sheet::BOX_NORMAL, box_x(player), 303);
        draw_player_number(player, al_map_rgb(0, 60, 20));
    }
    restore_background(100, 338, 530, 25);
    draw_sprite(sheet::BOX_CURRENT, box_x(current), 303);
    draw_player_number(current, al_map_rgb(20, 240, 20));
    draw_sprite(sheet::player_mark(current), box_x(current), 333);
    for (int player = 0; player < PLAYER_COUNT; ++player)
        draw_cash(player);
}
