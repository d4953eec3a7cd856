// Pixel checks for the wheel's tests: the expected picture is drawn with the
// game's own screen helpers into a scratch bitmap and compared with the
// composed screen, so the checks hold whatever the art looks like.
#pragma once

#include "drawing/screen.h"
#include "record/game_state.h"

#include <allegro5/allegro.h>

#include <cstdint>
#include <cstring>

// A copy of `source` to draw an expected picture on; destroyed by its owner.
inline ALLEGRO_BITMAP *scratch_copy(ALLEGRO_BITMAP *source) { return al_clone_bitmap(source); }

// Runs `draw` with `target` as the drawing target, then makes the screen the
// target again.
template <class Draw>
void draw_into(ALLEGRO_BITMAP *target, Draw draw)
{
    complete_drawing();
    al_set_target_bitmap(target);
    draw();
    target_screen();
}

// Calls `each(x, y)` for every pixel of (x, y, w, h) in which two bitmaps
// differ, in reading order.
template <class Each>
void for_each_differing_pixel(ALLEGRO_BITMAP *a, ALLEGRO_BITMAP *b, int x, int y, int w, int h,
                              Each each)
{
    const int format = ALLEGRO_PIXEL_FORMAT_ABGR_8888;
    ALLEGRO_LOCKED_REGION *la = al_lock_bitmap_region(a, x, y, w, h, format, ALLEGRO_LOCK_READONLY);
    ALLEGRO_LOCKED_REGION *lb = al_lock_bitmap_region(b, x, y, w, h, format, ALLEGRO_LOCK_READONLY);
    for (int row = 0; row < h; ++row) {
        const auto *pa = static_cast<const char *>(la->data) + row * la->pitch;
        const auto *pb = static_cast<const char *>(lb->data) + row * lb->pitch;
        for (int column = 0; column < w; ++column) {
            std::uint32_t va, vb;
            std::memcpy(&va, pa + 4 * column, 4);
            std::memcpy(&vb, pb + 4 * column, 4);
            if (va != vb)
                each(x + column, y + row);
        }
    }
    al_unlock_bitmap(a);
    al_unlock_bitmap(b);
}

// The number of pixels in (x, y, w, h) in which two bitmaps differ, and
// the first of them in reading order (left as they were when none differs).
inline int differing_pixels(ALLEGRO_BITMAP *a, ALLEGRO_BITMAP *b, int x, int y, int w, int h,
                            int *first_x = nullptr, int *first_y = nullptr)
{
    int differing = 0;
    for_each_differing_pixel(a, b, x, y, w, h, [&](int px, int py) {
        if (differing++ == 0 && first_x && first_y) {
            *first_x = px;
            *first_y = py;
        }
    });
    return differing;
}

// The same between the composed screen and `expected`.
inline int screen_differs_from(ALLEGRO_BITMAP *expected, int x, int y, int w, int h)
{
    return differing_pixels(screen_bitmap(), expected, x, y, w, h);
}
