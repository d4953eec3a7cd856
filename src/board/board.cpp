// The board: the places of the 48 board cells and the 32 letter keys, the
// tiles drawn on the cells, and their emptying between stages and games.
//
// The board is a grid of 4 rows by 13 columns without its four corners;
// cells are numbered 1..48 row by row. Keys stand in two rows of 16.
#include "board/board.h"

#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "record/game_state.h"

void layout_board()
{
    int cell = 0;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 13; ++column) {
            const bool corner = (row == 0 || row == 3) && (column == 0 || column == 12);
            if (corner)
                continue;
            ++cell;
            game.cell_x[cell] = 62 + 52 * column;
            game.cell_y[cell] = 40 + 64 * row;
            game.cell_face[cell] = FACE_BLANK;
            game.cell_letter[cell] = 0;
        }
    }
    for (int key = 1; key <= KEY_COUNT; ++key) {
        game.key_x[key] = 40 + 28 * ((key - 1) % 16);
        game.key_y[key] = 450 + 34 * ((key - 1) / 16);
        game.key_used[key] = 0;
    }
}

void clear_board()
{
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        game.cell_face[cell] = FACE_BLANK;
        game.cell_letter[cell] = 0;
        game.cell_new[cell] = 0;
    }
    for (int key = 1; key <= KEY_COUNT; ++key)
        game.key_used[key] = 0;
    game.letter_phase = 0;
    game.wheel_locked = 0;
    game.consonant_count = 0;
}

// The 48 tiles (their face's column on the sheet), each with its letter's
// glyph once the letter is shown.
void draw_board(bool with_letters)
{
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        draw_sprite(sheet::tile(game.cell_face[cell]), game.cell_x[cell], game.cell_y[cell]);
        if (with_letters && game.cell_letter[cell] >= 1)
            draw_letter_on_tile(cell);
    }
}

void draw_letter_on_tile(int cell)
{
    draw_sprite(sheet::letter_glyph(game.cell_letter[cell]), game.cell_x[cell] + 7,
                game.cell_y[cell] + 6);
}
