// The message line left of the readout, played through the frame loop: a
// refused move says what to do instead, the player to move is named until
// they act, the end of a stage names who completed the phrase and the end
// of the game the winner; and every message fits the line.
#include "support/rules_support.h"

#include "program/program.h"
#include "rules/texts.h"
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>

namespace {

// Whether the message line shows what it should: the bare table, then the
// text centred in its colour.
::testing::AssertionResult line_shows(const std::string &text, ALLEGRO_COLOR colour)
{
    Scratch expected;
    expected.draw([&] {
        background_area(150, 410, 240, 28);
        al_draw_text(game.font_large, colour, 285, 412, ALLEGRO_ALIGN_CENTRE, text.c_str());
    });
    return area_matches(expected, 150, 410, 240, 28);
}

ALLEGRO_COLOR advice() { return al_map_rgb(200, 200, 40); }
ALLEGRO_COLOR turn() { return al_map_rgb(150, 200, 200); }

// A stage in play with the letter phase open after a prize of 100.
void stage_in_play()
{
    game.puzzle_ready = 1;
    load_board("ALA MA KOTA");
    spun(100);
    game.hidden_count = count_faces(FACE_HIDDEN);
}

// Two passes of the frame loop with the pointer at (x, y) and the button
// as given: the rules see a capture one pass after it is taken.
void pass_with_pointer(TestGame &test, int x, int y, int buttons)
{
    for (int pass = 0; pass < 2; ++pass) {
        test.mouse(x, y, buttons);
        ASSERT_TRUE(run_frame());
    }
}

void click_key(TestGame &test, char letter)
{
    const int key = key_of_byte(letter);
    pass_with_pointer(test, game.key_x[key] + 14, game.key_y[key] + 17, 1);
}

void click_solve_button(TestGame &test) { pass_with_pointer(test, 467, 585, 1); }

// --- Refused moves.

struct RefusalCase {
    const char *name;
    int letter_phase, consonant_count, cash;
    char letter;  // the key clicked, or 0 for the solve button
    const char *message;
};

void PrintTo(const RefusalCase &c, std::ostream *out) { *out << c.name; }

const RefusalCase REFUSAL_CASES[] = {
    {"ConsonantBeforeTheSpin", 0, 0, 500, 'K', MESSAGE_SPIN_FIRST},
    {"SecondConsonantAfterAFoundOne", 1, 1, 500, 'K', MESSAGE_SPIN_FIRST},
    {"VowelWhenTheNextSpinIsDue", 0, 0, 500, 'O', MESSAGE_SPIN_FIRST},
    {"VowelWithoutItsPrice", 1, 0, 150, 'O', MESSAGE_NO_CASH},
    {"GreyedSolveBeforeTheSpin", 0, 0, 500, 0, MESSAGE_SPIN_FIRST},
    {"GreyedSolveBeforeAConsonant", 1, 0, 500, 0, MESSAGE_CONSONANT_FIRST},
    {"GreyedSolveWithTooManyHidden", 1, 1, 500, 0, MESSAGE_TOO_MANY_HIDDEN},
};

class RulesRefusal : public ::testing::TestWithParam<RefusalCase> {
protected:
    TestGame test;
};

// The refused click changes nothing but the message line, which says what
// to do and keeps saying it while the pointer stays where it clicked.
TEST_P(RulesRefusal, SaysWhatToDo)
{
    const RefusalCase &c = GetParam();
    stage_in_play();
    game.letter_phase = c.letter_phase;
    game.consonant_count = c.consonant_count;
    game.player_cash[0] = c.cash;
    smear(150, 410, 240, 28);
    if (c.letter != 0)
        click_key(test, c.letter);
    else
        click_solve_button(test);
    EXPECT_TRUE(line_shows(c.message, advice()));
    EXPECT_EQ(game.player_cash[0], c.cash);
    EXPECT_EQ(game.current_player, 0);
    EXPECT_EQ(game.solve_mode, 0);
    EXPECT_EQ(count_faces(FACE_HIDDEN), 9);

    if (c.letter != 0)
        click_key(test, c.letter);
    else
        click_solve_button(test);
    EXPECT_TRUE(line_shows(c.message, advice())) << "while the pointer stays";
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesRefusal, ::testing::ValuesIn(REFUSAL_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// --- Whose turn.

// STOP passes the turn: the line names the next player, and goes on doing
// so while the pointer wanders, until that player clicks.
TEST(RulesTurnAnnouncement, NamesThePlayerToMoveUntilTheyAct)
{
    TestGame test;
    stage_in_play();
    smear(150, 410, 240, 28);
    spun(0);
    pass_with_pointer(test, 700, 200, 0);
    EXPECT_EQ(game.current_player, 1);
    EXPECT_TRUE(line_shows("Kolej gracza 2", turn()));

    pass_with_pointer(test, 300, 480, 0);  // over the keys
    EXPECT_TRUE(line_shows("Kolej gracza 2", turn())) << "after the pointer moved";

    click_key(test, 'K');
    EXPECT_TRUE(line_shows(MESSAGE_SPIN_FIRST, advice())) << "the player's own click";
    pass_with_pointer(test, 700, 200, 0);
    EXPECT_TRUE(line_shows("", turn())) << "gone once the pointer leaves the key";
}

// A miss replaces its own message with the next player's name once the
// turn passes, so it never stands beside the next spin's result.
TEST(RulesTurnAnnouncement, AMissGivesWayToTheNextPlayer)
{
    TestGame test;
    stage_in_play();
    click_key(test, 'B');
    EXPECT_EQ(game.current_player, 1);
    EXPECT_TRUE(line_shows("Kolej gracza 2", turn()));
}

// --- The end of a stage and of the game.

TEST(RulesStageEnd, NamesThePlayerWhoCompletedThePhrase)
{
    TestGame test;
    load_board("A  B");
    tried_before("B");
    spun(100);
    game.current_player = 2;
    game.player_cash[2] = 200;
    game.puzzle_ready = 1;
    pointer_on(key_of_byte('A'), 1);
    bool checked = false;
    test.on_rest = [&](double seconds) {
        if (seconds == 2.0) {
            EXPECT_TRUE(line_shows("Odgadł gracz 3", al_map_rgb(20, 240, 20)));
            checked = true;
        }
    };
    handle_letter_pick();
    EXPECT_TRUE(checked) << "no rest of 2 s";
}

struct WinnerCase {
    int cash[3];
    const char *message;
};

TEST(RulesGameOver, NamesTheWinnerOrThePlayersWhoTie)
{
    TestGame test;
    const WinnerCase cases[] = {
        {{700, 2100, 10100}, "Wygrywa gracz 3"},
        {{900, 0, 200}, "Wygrywa gracz 1"},
        {{500, 1500, 1500}, "Remis: gracze 2 i 3"},
        {{300, 0, 300}, "Remis: gracze 1 i 3"},
        {{0, 0, 0}, "Remis trzech graczy"},
    };
    for (const WinnerCase &c : cases) {
        std::copy(c.cash, c.cash + 3, game.player_cash);
        smear(150, 410, 240, 28);
        draw_game_over();
        EXPECT_TRUE(line_shows(c.message, al_map_rgb(220, 220, 120))) << c.message;
    }
}

// Every message, with the widest player numbers, stays inside the line:
// centred at x 285, between x 150 and 390; a notice, in the small face,
// centred in the line.
TEST(RulesMessageLine, EveryMessageFits)
{
    TestGame test;
    char tie[64];
    std::snprintf(tie, sizeof tie, MESSAGE_TIE_OF_TWO, 2, 3);
    const std::string texts[] = {MESSAGE_NO_CASH, MESSAGE_MISS, MESSAGE_SPIN_FIRST,
                                 MESSAGE_CONSONANT_FIRST, MESSAGE_TOO_MANY_HIDDEN,
                                 "Kolej gracza 3", "Odgadł gracz 3", "Wygrywa gracz 3", tie,
                                 MESSAGE_TIE_OF_THREE};
    // The notices, in the small face, with their widest levels.
    const std::string notices[] = {"Gracz 3: komputer, poziom trudny",
                                   "Gracz 3: komputer, poziom średni", "Poziom komputera: trudny",
                                   "Gracz 3: człowiek", NOTICE_NO_SOUND_DEVICE};
    const auto fits = [](const ALLEGRO_FONT *font, int centre, const std::string &text) {
        const int half = al_get_text_width(font, text.c_str()) / 2 + 1;
        EXPECT_GE(centre - half, 150) << text;
        EXPECT_LE(centre + half, 390) << text;
    };
    for (const std::string &text : texts)
        fits(game.font_large, 285, text);
    for (const std::string &text : notices)
        fits(game.font_small, 270, text);
}

}  // namespace
