// The scoreboard and the texts of the letter phase as they land on the
// screen: each area is compared with the same sheet regions, background and
// texts drawn by the test into a scratch copy.
#include "rules_support.h"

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

// The prompt line under the keys, for each state of the letter phase: it is
// restored from the background first, and a solve attempt leaves it to the
// buttons.
struct PromptCase {
    int consonant_count, hidden, solve_mode;
    const char *text;  // nullptr: only the restored line
};

TEST(RulesLetterPhaseTexts, PromptForEachState)
{
    TestGame test;
    const PromptCase cases[] = {
        {0, 0, 0, "Wybierz spółgłoskę lub kup samogłoskę"},
        {0, 3, 0, "Wybierz spółgłoskę lub kup samogłoskę"},
        {1, 6, 0, "Kup samogłoskę lub zakręć kołem "},
        {1, 5, 0, "Kup samogłoskę, zakręć kołem lub odgadnij hasło"},
        {1, 2, 1, nullptr},
    };
    for (const PromptCase &c : cases) {
        load_board("ALA MA KOTA");
        spun(100);
        game.consonant_count = c.consonant_count;
        game.hidden_count = c.hidden;
        game.solve_mode = c.solve_mode;
        pointer_on(HOT_NOTHING, 0);
        smear(30, 515, 470, 40);
        Scratch expected;
        expected.draw([&] {
            background_area(40, 520, 450, 28);
            if (c.text)
                shadowed_text(game.font_medium, al_map_rgb(0, 88, 88), 265, 523,
                              al_map_rgb(150, 200, 200), 263, 522, c.text);
        });
        handle_letter_pick();
        EXPECT_TRUE(area_matches(expected, 40, 520, 450, 28))
            << (c.text ? c.text : "solving") << " / hidden " << c.hidden;
    }
}

// The glow falls on an untried key while it may be picked for money.
TEST(RulesLetterPhaseTexts, KeyGlowsWhileItMayBePicked)
{
    TestGame test;
    struct GlowCase {
        char letter;
        int consonant_count, used;
        bool glows;
    };
    const GlowCase cases[] = {
        {'K', 0, 0, true}, {'A', 0, 0, true}, {'A', 1, 0, true},
        {'K', 1, 0, false}, {'A', 0, 1, false},
    };
    for (const GlowCase &c : cases) {
        load_board("ALA MA KOTA");
        spun(100);
        game.consonant_count = c.consonant_count;
        game.hidden_count = 9;
        const int key = key_of_byte(c.letter);
        game.key_used[key] = c.used;
        pointer_on(key, 0);
        Scratch expected;
        expected.draw([&] {
            if (c.glows)
                al_draw_tinted_bitmap_region(game.sprites, al_map_rgba_f(0.2f, 0.2f, 0.2f, 0.0f),
                                             225, 0, 32, 38, game.key_x[key] - 1,
                                             game.key_y[key] - 1, 0);
        });
        handle_letter_pick();
        EXPECT_TRUE(area_matches(expected, game.key_x[key] - 1, game.key_y[key] - 1, 32, 38))
            << c.letter << " after " << c.consonant_count << " consonants, used " << c.used;
    }
}

// The two messages of a pick: the cash refusal over a restored message area,
// and the miss, which the frame that follows shows.
TEST(RulesLetterPhaseTexts, MessagesOfAPick)
{
    TestGame test;
    load_board("ALA MA KOTA");
    spun(100);
    game.player_cash[0] = 150;
    smear(140, 405, 250, 35);
    Scratch refusal;
    refusal.draw([] {
        background_area(150, 410, 230, 28);
        al_draw_text(game.font_large, al_map_rgb(200, 200, 40), 285, 412, ALLEGRO_ALIGN_CENTRE,
                     "Masz za mało kasy");
    });
    pointer_on(key_of_byte('O'), 1);
    handle_letter_pick();
    EXPECT_TRUE(area_matches(refusal, 150, 410, 230, 28));

    Scratch miss;
    miss.draw([] {
        al_draw_text(game.font_large, al_map_rgb(250, 50, 0), 285, 412, ALLEGRO_ALIGN_CENTRE,
                     "Nie ma takiej litery");
    });
    pointer_on(key_of_byte('B'), 1);
    bool seen = false;
    test.on_rest = [&](double) {
        if (!seen) {
            EXPECT_TRUE(area_matches(miss, 150, 410, 230, 28));
        }
        seen = true;
    };
    handle_letter_pick();
    EXPECT_TRUE(seen);
}

// While the letters are uncovered the current player's cash is rewritten
// over the cash area of the lit box, and each letter lands on its tile.
TEST(RulesLetterPhaseTexts, CashAndLettersDuringTheUncovering)
{
    TestGame test;
    load_board("ALA MA KOTA");
    spun(400);
    game.current_player = 1;
    game.player_cash[1] = 250;
    draw_scoreboard();
    Scratch expected;
    expected.draw([] {
        sheet_area(770, 290, 104, 36, 200 + 163, 303);
        al_draw_text(game.font_large, al_map_rgb(0, 0, 0), 298 + 163, 309, ALLEGRO_ALIGN_RIGHT,
                     " 650");
        sheet_area(104, 0, 50, 62, game.cell_x[8], game.cell_y[8]);
        sheet_area(34 * (key_of_byte('K') - 1), 500, 34, 48, game.cell_x[8] + 7, game.cell_y[8] + 6);
        background_area(385, 410, 120, 28);
    });
    pointer_on(key_of_byte('K'), 1);
    handle_letter_pick();
    EXPECT_TRUE(area_matches(expected, 160 + 163, 303, 154, 36)) << "the cash in the box";
    EXPECT_TRUE(area_matches(expected, game.cell_x[8], game.cell_y[8], 50, 62)) << "cell 8";
    EXPECT_TRUE(area_matches(expected, 385, 410, 120, 28)) << "the spin readout is wiped";
}

}  // namespace
