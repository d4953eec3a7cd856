// The screen reaches the window, in either way of presenting it.
//
// Composed: every area changed in the last three frames is copied from the
// off-screen screen to the back buffer before each flip, so a swap chain that
// hands back a buffer up to three frames old still shows the whole picture.
//
// Direct: the back buffer is the screen, and each present copies the areas
// changed in that frame to the window; a window uncovered meanwhile gets
// the whole picture, and the picture moves off the back buffer and back
// when the window changes its size.
#include "support/harness.h"

#include "drawing/screen.h"
#include "platform/present.h"
#include "platform/window.h"

#include "support/shown_window.h"

#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

#include <iterator>
#include <utility>
#include <vector>

namespace {

constexpr ALLEGRO_COLOR MAGENTA = {1, 0, 1, 1};

// Paints a rectangle straight onto the back buffer, bypassing the drawing
// helpers: a stale buffer of a swap chain, or a change the screen's record
// of changed areas does not know of.
void paint_back_buffer(int x, int y, int w, int h)
{
    al_set_target_backbuffer(window_display);
    al_draw_filled_rectangle(x, y, x + w, y + h, MAGENTA);
    target_screen();
}

using ScreenPixel = WindowPixel;

// Each bitmap is read while it is the target: reading the back buffer while
// the screen is the target reads the screen instead.
ScreenPixel back_buffer_pixel(int x, int y)
{
    ScreenPixel rgb;
    al_set_target_backbuffer(window_display);
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(window_display), x, y), &rgb.r, &rgb.g, &rgb.b);
    target_screen();
    return rgb;
}

ScreenPixel composed_pixel(int x, int y)
{
    ScreenPixel rgb;
    al_unmap_rgb(screen_pixel(x, y), &rgb.r, &rgb.g, &rgb.b);
    return rgb;
}

// --- Composed.

class DrawingScreenComposed : public ::testing::Test {
protected:
    void SetUp() override
    {
        destroy_screen();
        ASSERT_TRUE(create_screen(false));
        ASSERT_FALSE(presenting_directly());
        for (int frame = 0; frame < 4; ++frame)
            show_screen();  // the start-up's whole-screen copy is over
    }

    bool back_buffer_matches_screen(int x, int y)
    {
        return back_buffer_pixel(x, y) == composed_pixel(x, y);
    }

    TestGame test;
};

TEST_F(DrawingScreenComposed, AreasChangedInTheLastThreeFramesAreCopied)
{
    // A tile drawn in one frame, far from a restore drawn in the same frame.
    draw_sprite(52, 0, 50, 62, 100, 100);
    restore_background(600, 500, 40, 40);
    show_screen();
    // What a frame leaves on the back buffer is read after the copy and
    // before the flip (render_ahead), since a flip hands back another buffer.
    for (int later = 1; later <= 3; ++later) {
        paint_back_buffer(100, 100, 50, 62);
        paint_back_buffer(600, 500, 40, 40);
        paint_back_buffer(300, 300, 20, 20);
        render_ahead();
        if (later < 3) {
            EXPECT_TRUE(back_buffer_matches_screen(120, 130)) << "frame " << later;
            EXPECT_TRUE(back_buffer_matches_screen(620, 520)) << "frame " << later;
        } else {
            EXPECT_FALSE(back_buffer_matches_screen(120, 130))
                << "an area unchanged for three frames is no longer copied";
        }
        EXPECT_FALSE(back_buffer_matches_screen(310, 310)) << "nothing changed there";
        show_screen();
    }
}

TEST_F(DrawingScreenComposed, TextAndTheWheelAreCopiedWhole)
{
    paint_back_buffer(0, 0, 800, 600);
    draw_wheel(1);
    draw_text(game.font_large, al_map_rgb(255, 255, 255), 400, 300, ALLEGRO_ALIGN_CENTRE, "%s",
              "Żółć");
    render_ahead();
    int bx, by, bw, bh;
    al_get_text_dimensions(game.font_large, "Żółć", &bx, &by, &bw, &bh);
    const int left = 400 - al_get_text_width(game.font_large, "Żółć") / 2 + bx;
    for (int y = 300 + by; y < 300 + by + bh; ++y)
        for (int x = left; x < left + bw; ++x)
            ASSERT_TRUE(back_buffer_matches_screen(x, y)) << x << ", " << y;
    for (int y = 350; y < 600; y += 7)
        for (int x = 540; x < 800; x += 7)
            ASSERT_TRUE(back_buffer_matches_screen(x, y)) << x << ", " << y;
}

// --- Direct.

class DrawingScreenDirect : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!presenting_directly())
            GTEST_SKIP() << "the driver cannot copy a region of the back buffer to the window";
        // The window's first expose may arrive at any present; one of our
        // own, answered, comes after it, so none is left to spoil a check of
        // what a present copies.
        show_screen();  // the start-up's whole-screen copy
        paint_back_buffer(0, 0, 4, 4);
        ASSERT_TRUE(shown_whole_after_expose());
        restore_background(0, 0, 4, 4);
        show_screen();
    }

    bool window_matches_screen(int x, int y) { return window.pixel(x, y) == composed_pixel(x, y); }

    // Reports the window uncovered and presents until the back buffer's
    // pixel (1, 1), unknown to the helpers, reaches the window: the expose
    // travels through Allegro's event thread to the game's real present.
    bool shown_whole_after_expose()
    {
        window.expose();
        for (int tries = 0; tries < 400; ++tries) {
            REAL_PLATFORM.present();
            if (window_matches_screen(1, 1))
                return true;
            al_rest(0.005);
        }
        return false;
    }

    TestGame test;
    ShownWindow window;
};

TEST_F(DrawingScreenDirect, OnlyWhatChangedInTheFrameReachesTheWindow)
{
    draw_sprite(52, 0, 50, 62, 100, 100);
    restore_background(600, 500, 40, 40);
    draw_text(game.font_large, al_map_rgb(255, 255, 255), 400, 200, ALLEGRO_ALIGN_CENTRE, "%s",
              "Żółć");
    paint_back_buffer(300, 300, 20, 20);
    show_screen();
    for (auto [x, y] : {std::pair{120, 130}, {149, 161}, {620, 520}, {400, 210}})
        EXPECT_TRUE(window_matches_screen(x, y)) << x << ", " << y;
    EXPECT_NE(window.pixel(310, 310), (ScreenPixel{255, 0, 255})) << "nothing known changed there";

    // The next frame changes nothing: the window keeps the picture.
    show_screen();
    EXPECT_TRUE(window_matches_screen(120, 130));
}

TEST_F(DrawingScreenDirect, AnUncoveredWindowIsShownWhole)
{
    paint_back_buffer(0, 0, 4, 4);
    paint_back_buffer(300, 300, 20, 20);
    ASSERT_TRUE(shown_whole_after_expose());
    EXPECT_TRUE(window_matches_screen(310, 310));
    EXPECT_TRUE(window_matches_screen(799, 599));
}

// Before the window changes its size the picture leaves the back buffer for
// an off-screen bitmap, and back at 800 x 600 it returns: nothing drawn is
// lost either way, and the window shows it whole afterwards.
TEST_F(DrawingScreenDirect, ThePictureSurvivesLeavingAndRegainingTheBackBuffer)
{
    draw_sprite(52, 0, 50, 62, 100, 100);
    draw_text(game.font_large, al_map_rgb(255, 255, 255), 400, 200, ALLEGRO_ALIGN_CENTRE, "%s",
              "Żółć");
    const std::pair<int, int> points[] = {{120, 130}, {149, 161}, {400, 210}, {700, 500}};
    std::vector<ScreenPixel> before;
    for (auto [x, y] : points)
        before.push_back(composed_pixel(x, y));

    keep_picture_off_window();
    ASSERT_FALSE(presenting_directly());
    for (size_t i = 0; i < std::size(points); ++i)
        EXPECT_EQ(composed_pixel(points[i].first, points[i].second), before[i]) << i;

    draw_sprite(52, 0, 50, 62, 300, 300);  // drawn while off the back buffer
    const ScreenPixel added = composed_pixel(320, 330);
    fit_picture_to_window();
    ASSERT_TRUE(presenting_directly());
    for (size_t i = 0; i < std::size(points); ++i)
        EXPECT_EQ(composed_pixel(points[i].first, points[i].second), before[i]) << i;
    EXPECT_EQ(composed_pixel(320, 330), added);

    REAL_PLATFORM.present();
    for (auto [x, y] : points)
        EXPECT_TRUE(window_matches_screen(x, y)) << x << ", " << y;
    EXPECT_TRUE(window_matches_screen(320, 330));
}

}  // namespace
