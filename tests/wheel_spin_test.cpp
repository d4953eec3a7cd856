// The wheel spin in virtual time: the charge, the number of frames and the
// rests of the turning and the settling, where the wheel lands, the meter's
// drain, the spin readout, and the ways a spin is cut short.
#include "support/harness.h"
#include "support/wheel_pixels.h"

#include "drawing/screen.h"
#include "record/game_state.h"
#include "wheel/wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr int HELD = 1000;  // the button is never released during the charge

// The stage's table on the screen, as the frame loop shows it before any
// spin; a member after the TestGame.
struct TableShown {
    TableShown() { draw_table(); }
};

// Starts a spin as the frame loop does once it has seen the button down on
// the wheel. The button goes up at the charge's `charge`-th mouse capture,
// which ends the charge after `charge` frames; with 0 it was already up
// when the spin began. `extra` is the answer of the spin's rand().
void run_spin(TestGame &test, int charge, int extra)
{
    test.randoms = {extra};
    test.mouse(680, 500, charge > 0 ? 1 : 0);
    game.mouse_state = test.mouse_input;
    test.on_mouse_capture = [&test, charge](int captures) {
        if (captures >= charge)
            test.mouse_input.buttons = 0;
    };
    spin_wheel();
}

double sum(std::vector<double>::const_iterator from, std::vector<double>::const_iterator to)
{
    return std::accumulate(from, to, 0.0);
}

long hundredths(double seconds) { return std::lround(seconds * 100); }

// --- Frames, rests and landing for a table of spins from a wheel at rest at 0.

struct SpinRow {
    int charge, extra;
    int turning_frames;
    long turning_rests, settling_rests;  // in hundredths of a second
    int value, angle;                    // spin_value and wheel_angle after it
};

void PrintTo(const SpinRow &row, std::ostream *out)
{
    *out << "n " << row.charge << ", r " << row.extra;
}

class WheelSpinRests : public ::testing::TestWithParam<SpinRow> {
protected:
    TestGame test;
    TableShown table;
};

TEST_P(WheelSpinRests, TurnsRestsAndLandsAsScheduled)
{
    const SpinRow row = GetParam();
    game.consonant_count = 2;
    run_spin(test, row.charge, row.extra);

    const int settle = 5;
    ASSERT_EQ(test.rests.size(), size_t(row.charge + row.turning_frames + settle));
    EXPECT_EQ(test.presents, row.charge + row.turning_frames + settle);
    for (int i = 0; i < row.charge; ++i)
        EXPECT_DOUBLE_EQ(test.rests[i], 0.03) << "charge frame " << i + 1;
    const auto turning = test.rests.begin() + row.charge;
    EXPECT_EQ(hundredths(sum(turning, turning + row.turning_frames)), row.turning_rests);
    EXPECT_EQ(hundredths(sum(turning + row.turning_frames, test.rests.end())), row.settling_rests);

    EXPECT_EQ(game.spin_value, row.value);
    EXPECT_EQ(game.wheel_angle, row.angle);
    EXPECT_EQ(game.letter_phase, 1);
    EXPECT_EQ(game.wheel_locked, 1);
    EXPECT_EQ(game.consonant_count, 0);

    // A click as each of the n + 5 + r segments comes up, then a softer one
    // as the wheel swings back.
    const int clicks = row.charge + 5 + row.extra;
    ASSERT_EQ(test.sounds.size(), size_t(clicks + 1));
    for (const SoundPlayed &sound : test.sounds) {
        EXPECT_EQ(sound.sample, game.sample_wheel_click);
        EXPECT_FLOAT_EQ(sound.speed, 1.0f);
    }
    EXPECT_FLOAT_EQ(test.sounds[clicks - 1].gain, 1.0f);
    EXPECT_FLOAT_EQ(test.sounds[clicks].gain, 0.6f);
}

INSTANTIATE_TEST_SUITE_P(Spins, WheelSpinRests,
                         ::testing::Values(SpinRow{1, 0, 113, 196, 41, 100, 108},
                                           SpinRow{10, 2, 311, 395, 43, 400, 306},
                                           SpinRow{20, 2, 491, 754, 47, 250, 126},
                                           SpinRow{30, 2, 671, 1026, 49, 400, 306},
                                           SpinRow{41, 4, 905, 1114, 49, 400, 180}));

// --- The step delay of single frames.

struct FrameDelay {
    int frame;
    double delay;
};

struct DelayCase {
    int charge, extra;
    std::vector<FrameDelay> frames;
};

void PrintTo(const DelayCase &c, std::ostream *out)
{
    *out << "n " << c.charge << ", r " << c.extra;
}

class WheelSpinDelays : public ::testing::TestWithParam<DelayCase> {
protected:
    TestGame test;
    TableShown table;
};

TEST_P(WheelSpinDelays, FramesRestTheirScheduledDelay)
{
    const DelayCase &spin = GetParam();
    run_spin(test, spin.charge, spin.extra);
    for (const FrameDelay &expected : spin.frames)
        EXPECT_NEAR(test.rests[spin.charge + expected.frame - 1], expected.delay, 1e-7)
            << "frame " << expected.frame;
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, WheelSpinDelays,
    ::testing::Values(
        // T = 108: no row ever resets the delay, so each slow-down stays.
        DelayCase{1,
                  0,
                  {{9, 0.009},
                   {10, 0.009},
                   {11, 0.009},
                   {18, 0.010},
                   {19, 0.010},
                   {36, 0.011},
                   {68, 0.012},
                   {69, 0.0125},
                   {99, 0.0305},
                   {113, 0.0525}}},
        // T = 306: the rows of frames 11 and 19; a slow-down before frame 100
        // lasts a single frame.
        DelayCase{10, 2, {{10, 0.009}, {17, 0.007}, {19, 0.0065}, {54, 0.0075}, {55, 0.0065}}},
        // T = 486: the row of frame 17 comes after the row of frame 19, and the
        // row of frame 25 is for stronger spins.
        DelayCase{20, 2, {{16, 0.007}, {17, 0.006}, {19, 0.006}, {25, 0.006}}},
        // T = 900: from frame 100 on the delay only grows.
        DelayCase{41,
                  4,
                  {{37, 0.004},
                   {100, 0.004},
                   {161, 0.004},
                   {162, 0.005},
                   {288, 0.006},
                   {594, 0.013},
                   {860, 0.027},
                   {861, 0.0275},
                   {891, 0.0455},
                   {905, 0.0675}}}));

// --- Single spins.

class WheelSpin : public ::testing::Test {
protected:
    TestGame test;
    TableShown table;
};

TEST_F(WheelSpin, TenChargeFramesFromZeroLandOnBankrut)
{
    run_spin(test, 10, 0);
    EXPECT_EQ(game.spin_value, -1);
    EXPECT_EQ(game.wheel_angle, 270);
}

TEST_F(WheelSpin, FullTurnWrapsPast360AndComesBackToStop)
{
    std::vector<int> angles;
    test.on_rest = [&angles](double) { angles.push_back(game.wheel_angle); };
    run_spin(test, 15, 0);
    EXPECT_EQ(game.spin_value, 0);
    EXPECT_EQ(game.wheel_angle, 0);
    const auto at_360 = std::find(angles.begin(), angles.end(), 360);
    ASSERT_NE(at_360, angles.end());
    EXPECT_EQ(*(at_360 + 1), 1);
}

TEST_F(WheelSpin, ChargeEndsAfter41FramesWithTheButtonStillDown)
{
    run_spin(test, HELD, 0);
    EXPECT_EQ(test.mouse_captures, 42);
    EXPECT_EQ(game.mouse_state.buttons, 1);
    EXPECT_DOUBLE_EQ(test.rests[40], 0.03);
    EXPECT_FLOAT_EQ(test.rests[41], 0.009f);  // the first turning frame
    EXPECT_EQ(test.rests.size(), size_t(41 + 18 * 46 + 5 + 5));
}

TEST_F(WheelSpin, ClickShorterThanAFrameSpinsWeaklyAndDrawsNoMeter)
{
    ALLEGRO_BITMAP *before = scratch_copy(screen_bitmap());
    run_spin(test, 0, 2);
    EXPECT_EQ(test.mouse_captures, 0);
    EXPECT_EQ(test.rests.size(), size_t(18 * 7 + 5 + 5));
    EXPECT_FLOAT_EQ(test.rests[0], 0.009f);
    EXPECT_EQ(game.spin_value, 250);
    EXPECT_EQ(screen_differs_from(before, 390, 385, 170, 25), 0);
    al_destroy_bitmap(before);
}

// Escape during the charge: the wheel turns no more on the screen, and
// nothing more sounds or rests; the spin runs to its end unseen at once.
TEST_F(WheelSpin, AQuitDuringTheChargeEndsTheSpinUnseenAndUnheard)
{
    game.wheel_angle = 36;
    test.on_rest = [this](double) {
        if (test.rests.size() == 3)
            test.key(ALLEGRO_KEY_ESCAPE, true);
    };
    run_spin(test, 5, 3);

    EXPECT_EQ(test.presents, 3);  // the charge up to the quit
    EXPECT_EQ(test.rests, std::vector<double>(3, 0.03));
    EXPECT_TRUE(test.sounds.empty());
    EXPECT_EQ(game.quitting, 1);
    EXPECT_EQ(game.letter_phase, 1) << "the spin ran to its end";
}

// --- The pointer.

// Whether the screen shows the sheet's sprite (sx, 30) at (dx, 368) on top:
// drawing it once more there changes nothing.
bool shows_pointer(int sx, int dx)
{
    ALLEGRO_BITMAP *again = scratch_copy(screen_bitmap());
    draw_into(again, [=] { draw_sprite(sx, 30, 27, 27, dx, 368); });
    const bool shown = screen_differs_from(again, dx, 368, 27, 27) == 0;
    al_destroy_bitmap(again);
    return shown;
}

TEST_F(WheelSpin, PointerIsBentForElevenFramesThenWhileAPegPassesIt)
{
    std::vector<char> bent, at_rest;  // one per rest
    test.on_rest = [&](double) {
        if (bent.size() <= 50) {
            bent.push_back(shows_pointer(298, 580));
            at_rest.push_back(shows_pointer(270, 579));
        }
    };
    run_spin(test, 1, 0);
    for (int frame = 1; frame <= 50; ++frame) {
        const bool expected =
            frame <= 11 || (frame >= 25 && frame <= 29) || (frame >= 43 && frame <= 47);
        EXPECT_EQ(bent[frame], expected) << "turning frame " << frame;
        EXPECT_EQ(at_rest[frame], !expected) << "turning frame " << frame;
    }
}

// --- The power meter on the screen.

// Length in pixels of the bar at the meter's middle row, counted from x 398:
// the bar's first piece has the colour rgb(0, 100, 100).
int bar_length()
{
    unsigned char r, g, b;
    int length = 0;
    for (int x = 398; x < 530; ++x, ++length) {
        al_unmap_rgb(screen_pixel(x, 398), &r, &g, &b);
        if (r != 0 || g != 100 || b != 100)
            break;
    }
    return length;
}

TEST_F(WheelSpin, WeakSpinDrainsEvery36FramesAndLeavesTheBarsFirstColumn)
{
    // n = 1, r = 0: P = 3, T = 108, D = 36. Drain steps on frames 36 (taking
    // nothing), 72 and 108; the step that would empty the bar never comes.
    std::vector<int> lengths;
    test.on_rest = [&lengths](double) { lengths.push_back(bar_length()); };
    run_spin(test, 1, 0);
    ASSERT_EQ(lengths.size(), size_t(1 + 113 + 5));
    for (int frame = 1; frame <= 118; ++frame) {
        const int expected = frame < 72 ? 3 : frame < 108 ? 2 : 1;
        ASSERT_EQ(lengths[frame], expected) << "turning frame " << frame;
    }
}

TEST_F(WheelSpin, FullBarDrainsCompletelyIncludingItsColumnsOverTheFrame)
{
    run_spin(test, HELD, 4);
    ALLEGRO_BITMAP *expected = scratch_copy(game.background);
    draw_into(expected, [] {
        draw_sprite(6, 420, 120, 25, 398, 385);  // the meter emptied
        draw_meter_label();
    });
    EXPECT_EQ(screen_differs_from(expected, 390, 385, 134, 25), 0);
    al_destroy_bitmap(expected);
}

// --- The spin readout.

struct ReadoutCase {
    int charge;
    const char *text;
    unsigned char r, g, b;
};

void PrintTo(const ReadoutCase &c, std::ostream *out)
{
    *out << "n " << c.charge << ", " << c.text;
}

class WheelSpinReadout : public ::testing::TestWithParam<ReadoutCase> {
protected:
    TestGame test;
    TableShown table;
};

// The readout keeps the previous label through frame 9 and names the
// segment under the pointer from frame 10 on; the last label stays.
TEST_P(WheelSpinReadout, NamesTheSegmentFromFrameTen)
{
    const ReadoutCase &spin = GetParam();
    draw_line(385, 424, 505, 424, al_map_rgb(255, 255, 255), 28);  // a previous label
    ALLEGRO_BITMAP *previous = scratch_copy(screen_bitmap());
    std::vector<int> unchanged;
    test.on_rest = [&](double) {
        unchanged.push_back(screen_differs_from(previous, 385, 410, 120, 28) == 0);
    };
    run_spin(test, spin.charge, 0);
    EXPECT_EQ(unchanged[spin.charge + 8], 1);
    EXPECT_EQ(unchanged[spin.charge + 9], 0);

    ALLEGRO_BITMAP *expected = scratch_copy(game.background);
    draw_into(expected, [&] {
        draw_text(game.font_large, al_map_rgb(spin.r, spin.g, spin.b), 495, 412,
                  ALLEGRO_ALIGN_RIGHT, "%s", spin.text);
    });
    EXPECT_EQ(screen_differs_from(expected, 385, 410, 120, 28), 0);
    al_destroy_bitmap(previous);
    al_destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(Labels, WheelSpinReadout,
                         ::testing::Values(ReadoutCase{1, " 100", 200, 200, 0},
                                           ReadoutCase{10, "BANKRUT", 250, 50, 0},
                                           ReadoutCase{15, "STOP", 200, 200, 250}));

}  // namespace
