// The turn marker for each phase of a turn, and the letter keys with their
// panel, on a real display.
#include "support/harness.h"
#include "support/wheel_pixels.h"

#include "drawing/screen.h"
#include "record/game_state.h"
#include "rules/rules.h"
#include "wheel/wheel.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// --- The turn marker.

struct MarkerCase {
    int letter_phase, consonant_count;
    bool spin_marker, letter_marker;
};

void PrintTo(const MarkerCase &c, std::ostream *out)
{
    *out << "phase " << c.letter_phase << ", consonants " << c.consonant_count;
}

class RulesTurnMarker : public ::testing::TestWithParam<MarkerCase> {
protected:
    TestGame test;
};

// Whatever stood in the marker area goes; then the spin marker (mirrored,
// pointing at the wheel), the letter marker, or the letter marker drawn
// over the spin marker.
TEST_P(RulesTurnMarker, ShowsTheMarkerOfThePhase)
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

INSTANTIATE_TEST_SUITE_P(
    Phases, RulesTurnMarker,
    ::testing::Values(MarkerCase{0, 0, true, false}, MarkerCase{0, 1, true, false},
                      MarkerCase{1, 0, false, true}, MarkerCase{1, 1, true, true},
                      MarkerCase{1, 2, false, true}, MarkerCase{2, 1, false, false}));

// --- The letter keys and their panel.

class RulesKeys : public ::testing::TestWithParam<int> {
protected:
    TestGame test;
};

// Only a prize lays the panel afresh (wiping what was written over the keys);
// after STOP, BANKRUT or before any spin the keys go over the old picture.
// A used key is greyed by the shade over its face.
TEST_P(RulesKeys, RedrawsThePanelOnlyAfterAPrize)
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

INSTANTIATE_TEST_SUITE_P(SpinValues, RulesKeys, ::testing::Values(-1, 0, 50, 1500));

}  // namespace
