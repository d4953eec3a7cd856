// The table on a real display: what draw_table paints into the background
// and shows, the stage pips and the category plate.
#include "support/harness.h"
#include "support/wheel_pixels.h"

#include "drawing/screen.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"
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
