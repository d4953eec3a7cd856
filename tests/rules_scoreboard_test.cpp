// The scoreboard as it lands on the screen: each area is compared with the
// same sheet regions, background and texts drawn by the test into a scratch
// copy.
#include "support/rules_support.h"

#include "rules/rules.h"

#include <gtest/gtest.h>

namespace {

// The scoreboard as it should look with player `current` to move.
void expected_scoreboard(int current)
{
    for (int player = 0; player < 3; ++player) {
        sheet_area(730, 250, 154, 36, 160 + 163 * player, 303);
        al_draw_textf(game.font_large, al_map_rgb(0, 60, 20), 174 + 163 * player, 308,
                      ALLEGRO_ALIGN_LEFT, "%d", player + 1);
    }
    background_area(100, 338, 530, 25);
    sheet_area(730, 290, 154, 36, 160 + 163 * current, 303);
    al_draw_textf(game.font_large, al_map_rgb(20, 240, 20), 174 + 163 * current, 308,
                  ALLEGRO_ALIGN_LEFT, "%d", current + 1);
    sheet_area(163 * current, 470, 163, 25, 160 + 163 * current, 333);
    for (int player = 0; player < 3; ++player)
        al_draw_textf(game.font_large, al_map_rgb(0, 0, 0), 298 + 163 * player, 309,
                      ALLEGRO_ALIGN_RIGHT, " %d", game.player_cash[player]);
}

TEST(RulesScoreboard, BoxesMarksAndCashForEachPlayer)
{
    TestGame test;
    game.player_cash[0] = 0;
    game.player_cash[1] = 1250;
    game.player_cash[2] = 104500;
    for (int current : {0, 1, 2, 0}) {
        game.current_player = current;
        Scratch expected;
        expected.draw([&] { expected_scoreboard(current); });
        draw_scoreboard();
        // The whole row of boxes with the marks' strip and the third mark's
        // reach past its box.
        EXPECT_TRUE(area_matches(expected, 100, 300, 560, 65)) << "player " << current + 1;
    }
}

// A turn passing: the old mark goes with the strip restored from the
// background, the old box goes back to its plain region.
TEST(RulesScoreboard, MarkFollowsTheTurn)
{
    TestGame test;
    game.current_player = 2;
    draw_scoreboard();
    game.current_player = 0;
    draw_scoreboard();
    Scratch plain;
    plain.draw([] {
        sheet_area(730, 250, 154, 36, 486, 303);
        background_area(100, 338, 530, 25);
    });
    EXPECT_TRUE(area_matches(plain, 500, 340, 129, 22)) << "the third player's mark is gone";
    EXPECT_TRUE(area_matches(plain, 486 + 144, 303, 10, 36)) << "the third box is plain again";
}

// A computer seat's level reads without its tint: the bars beside its mark
// lit one for easy, two for normal, three for hard, the others grey. A bar
// is lit where its middle column, two pixels above its foot, is not grey.
TEST(RulesScoreboard, TheComputersLevelShowsAsLitBars)
{
    TestGame test;
    draw_table();
    game.computer_seat[1] = 1;
    for (int level = 0; level < 3; ++level) {
        game.computer_level[1] = level;
        draw_scoreboard();
        complete_drawing();
        int lit = 0;
        for (int bar = 0; bar < 3; ++bar) {
            const ALLEGRO_COLOR pixel = screen_pixel(box_x(1) + 39 + 5 * bar, 326);
            unsigned char r, g, b;
            al_unmap_rgb(pixel, &r, &g, &b);
            lit += !(r == 150 && g == 150 && b == 140);
        }
        EXPECT_EQ(lit, level + 1) << "level " << level;
    }
}

}  // namespace
