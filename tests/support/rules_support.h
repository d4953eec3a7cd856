// Helpers shared by the tests of the turn rules: a board set up as a load
// and earlier picks would leave it, clicks as the pointer poll leaves them,
// and comparisons of screen areas with pictures drawn in a scratch copy.
#pragma once

#include "support/harness.h"

#include "board/board.h"
#include "drawing/screen.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"
#include "rules/rules.h"
#include "support/wheel_pixels.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_primitives.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

// A stage's board as the loader leaves it: empty, no key tried, the
// puzzle's letters covered.
inline void load_board(const std::string &text)
{
    clear_board();
    game.puzzle_text = text;
    cover_puzzle_letters();
}

inline int count_faces(int face)
{
    int count = 0;
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        count += game.cell_face[cell] == face;
    return count;
}

// Letters tried earlier in the stage: their keys used, their cells shown.
inline void tried_before(const std::string &letters)
{
    for (char letter : letters) {
        const int key = key_of_byte(letter);
        game.key_used[key] = 1;
        for (int cell = 1; cell <= int(game.puzzle_text.size()) && cell <= CELL_COUNT; ++cell) {
            if (game.puzzle_text[cell - 1] == letter) {
                game.cell_face[cell] = FACE_SHOWN;
                game.cell_letter[cell] = key;
            }
        }
    }
    game.hidden_count = count_faces(FACE_HIDDEN);
}

// A spin has just ended with this result: the letter phase is open.
inline void spun(int value)
{
    game.spin_value = value;
    game.letter_phase = 1;
    game.wheel_locked = 1;
    game.consonant_count = 0;
}

// What poll_mouse leaves for a frame with the pointer on a hot item.
inline void pointer_on(int hot_item, int buttons)
{
    game.hot_item = hot_item;
    game.mouse_buttons = buttons;
}

// The board's faces for its first `cells` cells, one digit per cell.
inline std::string faces(int cells)
{
    std::string digits;
    for (int cell = 1; cell <= cells; ++cell)
        digits += char('0' + game.cell_face[cell]);
    return digits;
}

// A scratch copy of the screen on which a test draws what it expects.
struct Scratch {
    ALLEGRO_BITMAP *bitmap;
    Scratch() : bitmap(al_clone_bitmap(screen_bitmap())) {}
    ~Scratch()
    {
        target_screen();
        al_destroy_bitmap(bitmap);
    }
    // Runs `draw` with the copy as the target.
    void draw(const std::function<void()> &draw)
    {
        al_set_target_bitmap(bitmap);
        draw();
        target_screen();
    }
};

// Whether the screen's area (x, y, w, h) holds exactly the copy's pixels;
// the part of the area off the screen is left out.
inline ::testing::AssertionResult area_matches(const Scratch &expected, int x, int y, int w, int h)
{
    int first_x = -1, first_y = -1;
    const int wrong =
        differing_pixels(expected.bitmap, screen_bitmap(), x, y, std::min(w, SCREEN_W - x),
                         std::min(h, SCREEN_H - y), &first_x, &first_y);
    if (wrong == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << wrong << " pixels differ, the first at (" << first_x << ", " << first_y << ")";
}

// Fills an area of the screen with a colour no art uses, so a test can see
// that it is drawn over or restored.
inline void smear(int x, int y, int w, int h)
{
    target_screen();
    al_draw_filled_rectangle(x, y, x + w, y + h, al_map_rgb(255, 0, 128));
}

// Shadowed text as the game writes its lines: the shadow, then the face.
inline void shadowed_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR shadow, float sx, float sy,
                          ALLEGRO_COLOR face, float fx, float fy, const char *text)
{
    al_draw_text(font, shadow, sx, sy, ALLEGRO_ALIGN_CENTRE, text);
    al_draw_text(font, face, fx, fy, ALLEGRO_ALIGN_CENTRE, text);
}

inline void background_area(int x, int y, int w, int h)
{
    al_draw_bitmap_region(game.background, x, y, w, h, x, y, 0);
}

inline void sheet_area(int sx, int sy, int w, int h, int dx, int dy)
{
    al_draw_bitmap_region(game.sprites, sx, sy, w, h, dx, dy, 0);
}
