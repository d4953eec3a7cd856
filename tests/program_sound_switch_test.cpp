// Switching the sound off and on: the sound seam plays nothing while the
// game is muted, whatever the game is doing when it is switched, and a
// click on the speaker mark switches it once per click and shows the
// switch on the mark.
#include "support/harness.h"

#include "platform/platform.h"
#include "program/program.h"
#include "record/game_state.h"
#include "wheel/wheel.h"

#include <gtest/gtest.h>

namespace {

// A spin muted at its `muted_at`-th rest and switched on again at its
// `sounding_at`-th: the wheel's clicks stop while it is muted and come back
// after, in virtual time.
TEST(ProgramSoundSwitch, NothingPlaysWhileMutedInTheMiddleOfASpin)
{
    TestGame test;
    draw_table();
    const int muted_at = 25, sounding_at = 60;
    int rests = 0;
    std::vector<size_t> sounds_at_rest;  // sounds played before each rest ended
    test.on_rest = [&](double) {
        sounds_at_rest.push_back(test.sounds.size());
        ++rests;
        if (rests == muted_at || rests == sounding_at)
            toggle_sound();
    };
    test.randoms = {7};
    test.mouse(680, 500, 1);
    game.mouse_state = test.mouse_input;
    test.on_mouse_capture = [&test](int captures) {
        if (captures >= 10)
            test.mouse_input.buttons = 0;
    };
    spin_wheel();

    ASSERT_GT(rests, sounding_at + 10) << "the spin is long enough to switch twice";
    EXPECT_EQ(game.sound_off, 0);
    EXPECT_GT(sounds_at_rest[muted_at - 1], 0u) << "the wheel clicked before it was muted";
    EXPECT_EQ(sounds_at_rest[sounding_at - 1], sounds_at_rest[muted_at - 1])
        << "nothing played while muted";
    EXPECT_GT(test.sounds.size(), sounds_at_rest[sounding_at - 1])
        << "the wheel clicked again once the sound was back";
}

// The speaker mark's pixel where the off mark has its red cross.
bool cross_shown()
{
    complete_drawing();
    const ALLEGRO_COLOR pixel = screen_pixel(28, 17);
    return pixel.r > 0.7f && pixel.g < 0.4f && pixel.b < 0.4f;
}

// The same pixel where the mark is dimmed: a dark red.
bool dimmed_cross_shown()
{
    complete_drawing();
    const ALLEGRO_COLOR pixel = screen_pixel(28, 17);
    return pixel.r > 0.3f && pixel.r < 0.6f && pixel.g < 0.2f && pixel.b < 0.2f;
}

// A click on the mark is one switch, however long the button is held; the
// mark shows the sound as it is.
TEST(ProgramSoundSwitch, AClickOnTheSpeakerMarkSwitchesOnce)
{
    TestGame test;
    if (!audio_available)
        GTEST_SKIP() << "no sound device: the mark stays struck through";
    ASSERT_TRUE(run_frame());
    EXPECT_FALSE(cross_shown());
    for (int expected_off : {1, 0, 1}) {
        test.mouse(20, 16, 1);
        ASSERT_TRUE(run_frame());  // answers the press at its rest
        ASSERT_TRUE(run_frame());
        test.mouse(20, 16, 0);
        ASSERT_TRUE(run_frame());
        ASSERT_TRUE(run_frame());
        EXPECT_EQ(game.sound_off, expected_off);
        EXPECT_EQ(cross_shown(), expected_off == 1);
    }
    const size_t sounds = test.sounds.size();
    play_sound(game.sample_letter_found, 1.0f, 1.0f);
    EXPECT_EQ(test.sounds.size(), sounds) << "the muted game plays nothing";
}

// Where no sound device was found the mark is struck through from the
// start, and a click on it, or F3, says so instead of switching a sound
// that could not be heard.
TEST(ProgramSoundSwitch, WithoutASoundDeviceTheMarkSaysSo)
{
    TestGame test;
    const bool had_device = audio_available;
    audio_available = false;
    ASSERT_TRUE(run_frame());
    EXPECT_TRUE(dimmed_cross_shown());
    test.quick_click(20, 16);
    ASSERT_TRUE(run_frame());
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.sound_off, 0);
    EXPECT_STREQ(game.notice, "Brak urządzenia dźwiękowego");
    test.key(ALLEGRO_KEY_F3, true);
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.sound_off, 0);
    EXPECT_TRUE(dimmed_cross_shown());
    audio_available = had_device;
}

}  // namespace
