// The title sequence: 999 frames up and 999 down, each a rest of 2 ms before
// its flip, the art's brightness following the frame, and no input read.
#include "support/harness.h"

#include "drawing/screen.h"
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// The area the emblem and the caption cover at half size.
constexpr int AREA_X = 320, AREA_Y = 220, AREA_W = 190, AREA_H = 158;

// The brightness of frame f (1..1998): 0.002 at the first frame, up by
// 0.001 a frame to 1.0 at frame 999, then down by 0.001 a frame.
double brightness(int frame)
{
    return frame <= 999 ? 0.001 + 0.001 * frame : 1.0 - 0.001 * (frame - 999);
}

// The title area's pixels, channel by channel.
std::vector<float> read_title_area()
{
    std::vector<float> channels;
    ALLEGRO_BITMAP *screen = screen_bitmap();
    al_lock_bitmap_region(screen, AREA_X, AREA_Y, AREA_W, AREA_H, ALLEGRO_PIXEL_FORMAT_ANY,
                          ALLEGRO_LOCK_READONLY);
    for (int y = AREA_Y; y < AREA_Y + AREA_H; ++y) {
        for (int x = AREA_X; x < AREA_X + AREA_W; ++x) {
            ALLEGRO_COLOR c = al_get_pixel(screen, x, y);
            channels.insert(channels.end(), {c.r, c.g, c.b});
        }
    }
    al_unlock_bitmap(screen);
    return channels;
}

// Held input is not read: only a new press or key (a control) skips it.
TEST(ScreensIntro, FadesInAndOutWithoutReadingInput)
{
    TestGame test;
    test.mouse_input.buttons = 1;
    al_set_target_bitmap(game.background);  // the sequence chooses its own target

    // The picture as each sampled frame left it, read at the frame's rest.
    const int SAMPLED[] = {1, 250, 500, 999, 1000, 1500, 1998};
    std::map<int, std::vector<float>> frames;
    int rests_before_present = 0;
    test.on_rest = [&](double) {
        const int frame = int(test.rests.size());
        if (test.presents == frame - 1)
            ++rests_before_present;
        if (std::find(std::begin(SAMPLED), std::end(SAMPLED), frame) != std::end(SAMPLED))
            frames[frame] = read_title_area();
    };
    play_intro();

    EXPECT_EQ(test.presents, 1998);
    EXPECT_EQ(test.rests, std::vector<double>(1998, 0.002));
    EXPECT_EQ(rests_before_present, 1998) << "each frame rests, then flips";
    EXPECT_EQ(test.mouse_captures, 0);
    EXPECT_EQ(test.keyboard_captures, 0);
    EXPECT_EQ(al_get_target_bitmap(), screen_bitmap());

    // Every pixel is the art's colour times the frame's brightness: the
    // brightest frame gives the art, transparent parts stay black.
    const std::vector<float> &art = frames[999];
    ASSERT_GT(*std::max_element(art.begin(), art.end()), 0.5f) << "the title is not drawn";
    for (const auto &[frame, channels] : frames) {
        SCOPED_TRACE(frame);
        for (size_t i = 0; i < channels.size(); ++i)
            ASSERT_NEAR(channels[i], art[i] * brightness(frame) / brightness(999), 2.0 / 255)
                << "pixel " << i / 3 % AREA_W << "," << i / 3 / AREA_W << " of the area";
    }

    // Nothing is drawn outside the emblem and the caption.
    for (int x : {0, 319, 511, 799})
        for (int y : {0, 219, 379, 599})
            EXPECT_EQ(screen_pixel(x, y).r + screen_pixel(x, y).g + screen_pixel(x, y).b, 0);
}

// A click, a quick click or a typed letter skips the title within one
// frame, and is not a move on the table: the held button is waited out,
// and the quick click and the letter are dropped.
TEST(ScreensIntro, AClickOrAKeySkipsItAndIsNotTakenByTheTable)
{
    struct Skip {
        const char *what;
        void (*send)(TestGame &test);
    };
    const Skip skips[] = {
        {"a held press", [](TestGame &test) { test.mouse(680, 500, 1); }},
        {"a quick click", [](TestGame &test) { test.quick_click(680, 500); }},
        {"a letter",
         [](TestGame &test) {
             test.key(ALLEGRO_KEY_K, true);
             test.typed.push_back('k');
         }},
    };
    for (const Skip &skip : skips) {
        SCOPED_TRACE(skip.what);
        TestGame test;
        test.on_rest = [&test, &skip](double) {
            if (test.rests.size() == 100)
                skip.send(test);
        };
        test.on_wait = [&test](double) {
            test.mouse_input.buttons = 0;
            test.key(ALLEGRO_KEY_K, false);
        };
        play_intro();
        EXPECT_EQ(test.rests.size(), 100u) << "no frame after the skip";
        EXPECT_EQ(game.title_showing, 0);
        EXPECT_TRUE(test.typed.empty());
        EXPECT_TRUE(test.clicks.empty());
        EXPECT_EQ(test.mouse_input.buttons, 0) << "the press was waited out";
    }
}

}  // namespace
