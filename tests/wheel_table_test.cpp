// The table on a real display: what draw_table paints into the background
// and shows, the turn marker for each phase of a turn, and the letter keys
// with their panel.
#include "support/harness.h"
#include "wheel_pixels.h"

#include "puzzle/puzzle.h"
#include "rules/rules.h"
#include "shell/game_state.h"
#include "shell/screen.h"
#include "wheel/wheel.h"

#include <gtest/gtest.h>

namespace {

class WheelTable : public ::testing::Test {
protected:
    TestGame test;
};

// --- Stage pips.

class WheelTablePips : public ::testing::TestWithParam<int> {
protected:
    TestGame test;
};

// One pip per stage reached, on the screen only: the background keeps the
// bare stage box, from which the next stage's table starts.
TEST_P(WheelTablePips, ShowsOnePipPerStageReached)
{
    game.stage_no = GetParam();
    draw_table();
    ALLEGRO_BITMAP *expected = scratch_copy(game.background);
    draw_into(expected, [] {
        for (int stage = 0; stage < game.stage_no; ++stage)
            draw_sprite(330, 420, 13, 13, 132 + 16 * stage, 392);
    });
    EXPECT_EQ(screen_differs_from(expected, 0, 0, 524, 600), 0);
    for (int stage = 0; stage < 3; ++stage) {
        const bool shown = stage < game.stage_no;
        EXPECT_EQ(differing_pixels(game.background, screen_bitmap(), 132 + 16 * stage, 392, 13,
                                   13) > 0,
                  shown)
            << "pip " << stage + 1;
    }
    al_destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(Stages, WheelTablePips, ::testing::Values(1, 2, 3));

// --- The resting wheel.

// The spin leaves the wheel drawn one unit ahead of wheel_angle, and the
// table shows it the same way, under the pointer at rest.
TEST_F(WheelTable, ShowsTheWheelOneUnitAheadOfItsAngle)
{
    game.wheel_angle = 108;
    draw_table();
    ALLEGRO_BITMAP *shown = scratch_copy(screen_bitmap());
    // The expected pictures are drawn on the screen itself: a rotated bitmap
    // may come out a few pixels apart on a bitmap of another kind.
    for (auto [units, same] : {std::pair{109, true}, std::pair{108, false}}) {
        restore_background(0, 0, SCREEN_W, SCREEN_H);
        draw_wheel(units);
        draw_sprite(270, 30, 27, 27, 579, 368);
        EXPECT_EQ(screen_differs_from(shown, 400, 0, 400, 600) == 0, same) << units;
    }
    al_destroy_bitmap(shown);
}

// --- The category label painted with the table.

// The label painted into the background is the category of the puzzle
// before the stage's own is chosen: none at the first stage, the previous
// stage's later. Both paints start from the background as loaded.
TEST_F(WheelTable, PaintsTheLabelOfTheCategoryAtHand)
{
    ALLEGRO_BITMAP *as_loaded = scratch_copy(game.background);
    draw_table();
    ALLEGRO_BITMAP *unlabelled = scratch_copy(game.background);

    draw_into(game.background, [as_loaded] { al_draw_bitmap(as_loaded, 0, 0, 0); });
    game.category_names[3] = "Przysłowia";
    game.category_no = 3;
    draw_table();

    ALLEGRO_BITMAP *expected = scratch_copy(unlabelled);
    draw_into(expected, [] {
        draw_text(game.font_large, al_map_rgb(250, 250, 50), 400, 8, ALLEGRO_ALIGN_CENTRE,
                  "Przysłowia");
    });
    EXPECT_GT(differing_pixels(game.background, unlabelled, 291, 7, 220, 44), 0);
    EXPECT_EQ(differing_pixels(game.background, expected, 0, 0, 800, 600), 0);
    EXPECT_EQ(screen_differs_from(expected, 0, 0, 800, 330), 0);
    for (ALLEGRO_BITMAP *bitmap : {as_loaded, unlabelled, expected})
        al_destroy_bitmap(bitmap);
}

// --- The turn marker.

struct MarkerCase {
    int letter_phase, consonant_count;
    bool spin_marker, letter_marker;
};

void PrintTo(const MarkerCase &c, std::ostream *out)
{
    *out << "phase " << c.letter_phase << ", consonants " << c.consonant_count;
}

class WheelTableMarker : public ::testing::TestWithParam<MarkerCase> {
protected:
    TestGame test;
};

// Whatever stood in the marker area goes; then the spin marker (mirrored,
// pointing at the wheel), the letter marker, or the letter marker drawn
// over the spin marker.
TEST_P(WheelTableMarker, ShowsTheMarkerOfThePhase)
{
    const MarkerCase &turn = GetParam();
    draw_table();
    draw_line(495, 460, 540, 460, al_map_rgb(255, 255, 255), 30);  // an old picture
    game.letter_phase = turn.letter_phase;
    game.consonant_count = turn.consonant_count;
    ALLEGRO_BITMAP *expected = scratch_copy(screen_bitmap());
    draw_into(expected, [&turn] {
        restore_background(500, 450, 35, 46);
        if (turn.letter_marker)
            draw_sprite(260, 0, 25, 28, 500, 470);
        if (turn.spin_marker)
            draw_sprite(260, 0, 25, 28, 508, 450, ALLEGRO_FLIP_HORIZONTAL);
        if (turn.letter_marker)
            draw_sprite(260, 0, 25, 28, 500, 470);
    });
    draw_turn_marker();
    EXPECT_EQ(screen_differs_from(expected, 490, 440, 60, 65), 0);
    al_destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(Phases, WheelTableMarker,
                         ::testing::Values(MarkerCase{0, 0, true, false},
                                           MarkerCase{0, 1, true, false},
                                           MarkerCase{1, 0, false, true},
                                           MarkerCase{1, 1, true, true},
                                           MarkerCase{1, 2, false, true},
                                           MarkerCase{2, 1, false, false}));

// --- The letter keys and their panel.

class WheelTableKeys : public ::testing::TestWithParam<int> {
protected:
    TestGame test;
};

// Only a prize lays the panel afresh (wiping what was written over the keys);
// after STOP, BANKRUT or before any spin the keys go over the old picture.
// A used key is greyed by the shade over its face.
TEST_P(WheelTableKeys, RedrawsThePanelOnlyAfterAPrize)
{
    const bool prize = GetParam() > 1;
    game.spin_value = GetParam();
    draw_table();
    draw_line(30, 444, 500, 444, al_map_rgb(255, 255, 255), 6);  // over the panel's top
    ALLEGRO_BITMAP *old = scratch_copy(screen_bitmap());
    ALLEGRO_BITMAP *expected = scratch_copy(screen_bitmap());
    if (prize)
        draw_into(expected, [] { draw_sprite(350, 340, 470, 110, 30, 440); });
    game.key_used[5] = 1;
    draw_keys_and_hint();
    EXPECT_EQ(screen_differs_from(expected, 30, 440, 470, 10), 0);
    EXPECT_EQ(screen_differs_from(old, 30, 440, 470, 10) > 0, prize);

    draw_into(expected, [] {
        draw_sprite(28 * 3, 600, 29, 36, game.key_x[4], game.key_y[4]);
        draw_sprite(28 * 4, 600, 29, 36, game.key_x[5], game.key_y[5]);
        draw_sprite_tinted(al_map_rgba_f(0.2, 0.3, 0.2, 0.5), 150, 100, 28, 35, game.key_x[5],
                           game.key_y[5]);
    });
    EXPECT_EQ(screen_differs_from(expected, game.key_x[4] + 1, game.key_y[4], 55, 34), 0);
    al_destroy_bitmap(old);
    al_destroy_bitmap(expected);
}

INSTANTIATE_TEST_SUITE_P(SpinValues, WheelTableKeys, ::testing::Values(-1, 0, 50, 1500));

// Once the puzzle is chosen, the plate and its category's name, in yellow,
// centred on x 400 at the top of the screen.
TEST(WheelTableCategory, LabelOfTheChosenPuzzleIsCentredAboveTheBoard)
{
    TestGame test;
    test.randoms = {4, 0};
    choose_puzzle();
    ASSERT_EQ(game.category_no, 4);
    draw_category_plate(40);
    int left = SCREEN_W, right = -1;
    for (int y = 8; y < 32; ++y)
        for (int x = 291; x < 511; ++x) {
            unsigned char r, g, b;
            al_unmap_rgb(screen_pixel(x, y), &r, &g, &b);
            if (r >= 240 && g >= 240 && b <= 70) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    const int width = al_get_text_width(game.font_large, "Postać");
    ASSERT_GE(right, left) << "no yellow label drawn";
    EXPECT_NEAR((left + right) / 2.0, 400, 2);
    EXPECT_NEAR(right - left + 1, width, 4);
}

}  // namespace
