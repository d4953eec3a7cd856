// The composed screen reaches the back buffer: every area changed in the last
// three frames is copied before each flip, so a swap chain that hands back a
// buffer up to three frames old still shows the whole picture.
#include "support/harness.h"

#include "shell/screen.h"

#include <allegro5/allegro_primitives.h>

#include <gtest/gtest.h>

namespace {

// Paints a rectangle straight onto the back buffer, as a stale buffer of a
// swap chain would hold it, bypassing the screen.
void spoil_back_buffer(int x, int y, int w, int h)
{
    al_set_target_backbuffer(game.display);
    al_draw_filled_rectangle(x, y, x + w, y + h, al_map_rgb(255, 0, 255));
    target_screen();
}

// Each bitmap is read while it is the target: reading the back buffer while
// the screen is the target reads the screen instead.
bool back_buffer_matches_screen(int x, int y)
{
    unsigned char br, bg, bb, sr, sg, sb;
    al_set_target_backbuffer(game.display);
    al_unmap_rgb(al_get_pixel(al_get_backbuffer(game.display), x, y), &br, &bg, &bb);
    target_screen();
    al_unmap_rgb(screen_pixel(x, y), &sr, &sg, &sb);
    return br == sr && bg == sg && bb == sb;
}

TEST(ShellScreen, AreasChangedInTheLastThreeFramesAreCopied)
{
    TestGame test;
    for (int frame = 0; frame < 4; ++frame)
        show_screen();  // the start-up's whole-screen copy is over

    // A tile drawn in one frame, far from a restore drawn in the same frame.
    draw_sprite(52, 0, 50, 62, 100, 100);
    restore_background(600, 500, 40, 40);
    show_screen();
    // What a frame leaves on the back buffer is read after the copy and
    // before the flip (stage_screen), since a flip hands back another buffer.
    for (int later = 1; later <= 3; ++later) {
        spoil_back_buffer(100, 100, 50, 62);
        spoil_back_buffer(600, 500, 40, 40);
        spoil_back_buffer(300, 300, 20, 20);
        stage_screen();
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

TEST(ShellScreen, TextAndTheWheelAreCopiedWhole)
{
    TestGame test;
    for (int frame = 0; frame < 4; ++frame)
        show_screen();
    spoil_back_buffer(0, 0, 800, 600);
    draw_wheel(1);
    draw_text(game.font_large, al_map_rgb(255, 255, 255), 400, 300, ALLEGRO_ALIGN_CENTRE,
              "%s", "Żółć");
    stage_screen();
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
}  // namespace
