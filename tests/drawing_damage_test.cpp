// The screen is drawn only where a batch of drawing changes it. What is
// left undrawn must be what drawing everything would have left: the same
// calls drawn in full on a mirror give the very same picture. Both are
// bitmaps of one kind (composed presenting): a rotated bitmap may come out
// a few pixels apart on the back buffer.
#include "support/harness.h"
#include "support/wheel_pixels.h"

#include "drawing/screen.h"
#include "program/program.h"
#include "wheel/wheel.h"

#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

namespace {

class DrawingDamage : public ::testing::Test {
protected:
    void SetUp() override
    {
        destroy_screen();
        ASSERT_TRUE(create_screen(false));
        mirror = al_create_bitmap(SCREEN_W, SCREEN_H);
        draw_into(mirror, [] { al_clear_to_color(al_map_rgb(0, 0, 0)); });
        mirror_screen(mirror);
        test.mouse(10, 10, 0);
    }

    void TearDown() override
    {
        mirror_screen(nullptr);
        al_destroy_bitmap(mirror);
    }

    // A pass of the frame loop, its drawing done as its present would.
    static void pass()
    {
        ASSERT_TRUE(run_frame());
        complete_drawing();
    }

    int differing_from_mirror()
    {
        return differing_pixels(screen_bitmap(), mirror, 0, 0, SCREEN_W, SCREEN_H);
    }

    TestGame test;
    ALLEGRO_BITMAP *mirror = nullptr;
};

// Before the first spin the hint "Zakręć kołem >>>" is written over itself
// on every pass, nothing under it redrawn: its soft edges darken pass after
// pass, so it must be drawn every time.
TEST_F(DrawingDamage, TextWrittenOverItselfIsDrawnEveryPass)
{
    for (int n = 1; n <= 6; ++n) {
        pass();
        ASSERT_EQ(differing_from_mirror(), 0) << "pass " << n;
    }
}

// A pass that changes nothing draws nothing: a mark made on the screen
// behind the helpers' backs stays. A letter shown on its tile is drawn.
TEST_F(DrawingDamage, OnlyWhatChangesIsDrawn)
{
    for (int n = 0; n < 3; ++n)
        pass();
    int cell = 1;
    while (game.cell_face[cell] != FACE_HIDDEN)
        ++cell;
    const int x = game.cell_x[cell] + 25, y = game.cell_y[cell] + 31;
    auto mark_tile = [&] {
        complete_drawing();
        al_draw_filled_rectangle(x - 2, y - 2, x + 2, y + 2, al_map_rgb(255, 0, 255));
    };
    auto marked = [&] {
        unsigned char r, g, b;
        al_unmap_rgb(screen_pixel(x, y), &r, &g, &b);
        return r == 255 && g == 0 && b == 255;
    };

    mark_tile();
    pass();
    EXPECT_TRUE(marked()) << "the tile was drawn again though it did not change";

    game.cell_face[cell] = FACE_SHOWN;
    game.cell_letter[cell] = 1;
    pass();
    EXPECT_FALSE(marked()) << "the tile changed but was not drawn";
    mark_tile();
    pass();
    EXPECT_TRUE(marked());
}

// A call that draws the same region of a bitmap as before must be drawn
// again once the bitmap changed: the table of a new stage is painted into
// the background, from which the screen is restored.
TEST_F(DrawingDamage, ACallFromAChangedBitmapIsDrawnAgain)
{
    pass();
    restore_background(291, 7, 220, 44);  // the category plate
    complete_drawing();
    al_set_target_bitmap(game.background);
    draw_sprite(52, 0, 50, 62, 300, 10);  // a tile over the plate's left end
    target_screen();
    restore_background(291, 7, 220, 44);
    EXPECT_EQ(differing_from_mirror(), 0);
}

// Two translucent strips drawn across each other leave a cross of changed
// cells, which merges into areas that may overlap where the strips cross.
// The crossing must still be drawn once: twice, it would darken twice.
TEST_F(DrawingDamage, WhereChangedAreasCrossEachCallIsDrawnOnce)
{
    pass();
    const ALLEGRO_COLOR shade = al_map_rgba(0, 0, 0, 128);
    restore_background_tinted(shade, 200, 100, 16, 160);  // down
    restore_background_tinted(shade, 40, 176, 336, 8);    // across
    restore_background_tinted(shade, 216, 168, 8, 24);    // beside the crossing
    EXPECT_EQ(differing_from_mirror(), 0);
}

}  // namespace
