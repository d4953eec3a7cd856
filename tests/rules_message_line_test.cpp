// The message line left of the readout, played through the frame loop: a
// refused move says what to do instead, the player to move is named until
// they act, the end of a stage names who completed the phrase and the end
// of the game the winner; and every message fits the line. With the line
// under the keys, it says only what is true in each state of the game.
#include "support/rules_support.h"

#include "rules/turn.h"

#include "drawing/sprite_sheet.h"
#include "program/program.h"
#include "rules/texts.h"
#include "screens/screens.h"
#include "wheel/wheel.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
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
        {{700, 2100, 10100}, "Wygrywa gracz 3"},    {{900, 0, 200}, "Wygrywa gracz 1"},
        {{500, 1500, 1500}, "Remis: gracze 2 i 3"}, {{300, 0, 300}, "Remis: gracze 1 i 3"},
        {{0, 0, 0}, "Remis trzech graczy"},
    };
    for (const WinnerCase &c : cases) {
        std::copy(c.cash, c.cash + 3, game.player_cash);
        smear(150, 410, 240, 28);
        draw_game_over();
        EXPECT_TRUE(line_shows(c.message, al_map_rgb(220, 220, 120))) << c.message;
    }
}

// --- Each state of the game, and what the two lines say in it.

// What the line under the keys holds: nothing, the hint beside the wheel
// (right-aligned) or the prompt (centred), with its text. Its top two rows
// are left out: the glow of a key under the pointer reaches into them.
enum class Under { BARE, HINT, PROMPT, SOLVING };

::testing::AssertionResult keys_line_shows(Under kind, const std::string &text)
{
    const bool hint = kind == Under::HINT;
    const float x = hint ? 482 : 265;
    const int align = hint ? ALLEGRO_ALIGN_RIGHT : ALLEGRO_ALIGN_CENTRE;
    const ALLEGRO_COLOR face = hint                    ? al_map_rgb(200, 200, 122)
                               : kind == Under::PROMPT ? al_map_rgb(150, 200, 200)
                                                       : al_map_rgb(150, 220, 220);
    Scratch expected;
    expected.draw([&] {
        background_area(40, 522, 450, 26);
        if (kind == Under::BARE)
            return;
        al_draw_text(game.font_medium, al_map_rgb(0, 88, 88), x, 523, align, text.c_str());
        al_draw_text(game.font_medium, face, x - 2, 522, align, text.c_str());
    });
    return area_matches(expected, 40, 522, 450, 26);
}

// A stage as its first pass leaves it, "ALA MA KOTA" on the board, the
// table painted with the category on its plate: the person in seat 1 is to
// spin, the computer plays seat 2.
void stage_dealt()
{
    game.puzzle_ready = 1;
    game.category_no = 4;
    set_category_labels();
    load_board("ALA MA KOTA");
    game.hidden_count = count_faces(FACE_HIDDEN);
    game.computer_seat[1] = 1;
    draw_table();
    draw_category_plate(40);
}

// The turn passed to seat 2, the computer's, at the given moment of its
// turn; one pass shows it, before the computer's hand has moved.
void computer_to_move(int letter_phase, int consonant_count, int solve_mode)
{
    game.current_player = 1;
    game.turn_announced = 1;
    game.letter_phase = letter_phase;
    game.spin_value = letter_phase ? 300 : 0;
    game.consonant_count = consonant_count;
    game.solve_mode = solve_mode;
    if (consonant_count == 1)
        tried_before("K");
    ASSERT_TRUE(run_frame());
}

// Looks at the two lines; a state that shows only inside one of the game's
// own loops (the question) looks from there, else the test looks once the
// state is reached.
std::function<void()> look_at_lines;

struct StateCase {
    const char *name;
    void (*reach)(TestGame &test);  // brings the dealt stage to the state
    std::string message;            // the message line's text; "" for a bare line
    ALLEGRO_COLOR colour;
    Under under;
    std::string under_text;
};

const StateCase STATE_CASES[] = {
    {"the person to spin",
     [](TestGame &test) { pass_with_pointer(test, 700, 200, 0); },
     "",
     {},
     Under::HINT,
     HINT_SPIN},
    {"the person after a prize",
     [](TestGame &test) {
         spun(100);
         pass_with_pointer(test, 700, 200, 0);
     },
     "",
     {},
     Under::PROMPT,
     PROMPT_PICK},
    {"the person after a found consonant",
     [](TestGame &test) {
         spun(100);
         click_key(test, 'K');
         pass_with_pointer(test, 700, 200, 0);
     },
     "",
     {},
     Under::PROMPT,
     PROMPT_BUY_OR_SPIN},
    {"a vowel refused for want of cash",
     [](TestGame &test) {
         spun(100);
         click_key(test, 'O');
     },
     MESSAGE_NO_CASH, al_map_rgb(200, 200, 40), Under::PROMPT, PROMPT_PICK},
    {"a refusal, then a consonant found with the pointer still on its key",
     [](TestGame &test) {
         spun(100);
         click_key(test, 'O');
         click_key(test, 'K');
         const int k = key_of_byte('K');
         pass_with_pointer(test, game.key_x[k] + 14, game.key_y[k] + 17, 0);
     },
     "",
     {},
     Under::PROMPT,
     PROMPT_BUY_OR_SPIN},
    {"a miss passes the turn to the computer",
     [](TestGame &test) {
         spun(100);
         click_key(test, 'B');
         ASSERT_TRUE(run_frame());
     },
     "Kolej gracza 2", al_map_rgb(150, 200, 200), Under::HINT, "Gracz 2 (komputer) kręci kołem"},
    {"the person's solve attempt",
     [](TestGame &test) {
         spun(100);
         tried_before("KMLT");
         game.consonant_count = 1;
         game.solve_mode = 1;
         pass_with_pointer(test, 700, 200, 0);
     },
     "",
     {},
     Under::SOLVING,
     PROMPT_SOLVING},
    {"the computer to spin", [](TestGame &) { computer_to_move(0, 0, 0); }, "Kolej gracza 2",
     al_map_rgb(150, 200, 200), Under::HINT, "Gracz 2 (komputer) kręci kołem"},
    {"the computer after a prize", [](TestGame &) { computer_to_move(1, 0, 0); }, "Kolej gracza 2",
     al_map_rgb(150, 200, 200), Under::PROMPT, "Gracz 2 (komputer) wybiera literę"},
    {"the computer after a found consonant", [](TestGame &) { computer_to_move(1, 1, 0); },
     "Kolej gracza 2", al_map_rgb(150, 200, 200), Under::PROMPT,
     "Gracz 2 (komputer) decyduje, co dalej"},
    {"the computer's solve attempt",
     [](TestGame &) { computer_to_move(1, 1, 1); },
     "",
     {},
     Under::SOLVING,
     "Gracz 2 (komputer) odgaduje hasło"},
    {"the question of a saved game, the computer's turn in it",
     [](TestGame &test) {
         game.current_player = 1;
         game.turn_announced = 1;
         test.on_mouse_capture = [&test](int captures) {
             const int no = key_of_byte('N');
             if (captures == 1)
                 look_at_lines();
             test.mouse(game.key_x[no] + 14, game.key_y[no] + 17, captures == 1);
         };
         EXPECT_EQ(ask_to_continue(), ANSWER_NEW_GAME);
         test.on_mouse_capture = nullptr;
     },
     "Kontynuować zapisaną grę? (T/N)", al_map_rgb(200, 200, 40), Under::BARE, ""},
    {"the game over",
     [](TestGame &test) {
         game.player_cash[1] = 500;
         game.stage_no = 4;
         clear_board();
         pass_with_pointer(test, 700, 200, 0);
         Scratch bare_plate;
         bare_plate.draw([] {
             const sheet::Region plate = sheet::CATEGORY_PLATE.top(40);
             sheet_area(plate.x, plate.y, plate.w, plate.h, 291, 7);
         });
         EXPECT_TRUE(area_matches(bare_plate, 291, 7, 220, 26)) << "the plate names no category";
     },
     "Wygrywa gracz 2", al_map_rgb(220, 220, 120), Under::BARE, ""},
};

void PrintTo(const StateCase &c, std::ostream *out) { *out << c.name; }

class RulesTrueLines : public ::testing::TestWithParam<StateCase> {
protected:
    TestGame test;
};

// The message line and the line under the keys say what is true in the
// state reached, and nothing left from the states before it: a refusal
// gives way at the next pick, the computer's turn is named as its, and no
// one is asked to spin during the question or once the game is over.
TEST_P(RulesTrueLines, SayOnlyWhatIsTrueNow)
{
    const StateCase &c = GetParam();
    stage_dealt();
    int looks = 0;
    look_at_lines = [&] {
        ++looks;
        EXPECT_TRUE(line_shows(c.message, c.colour)) << "the message line";
        EXPECT_TRUE(keys_line_shows(c.under, c.under_text)) << "the line under the keys";
    };
    c.reach(test);
    if (looks == 0)
        look_at_lines();
    look_at_lines = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesTrueLines, ::testing::ValuesIn(STATE_CASES),
                         [](const auto &info) { return "State" + std::to_string(info.index); });

// Every message, with the widest player numbers, stays inside the line:
// centred at x 285, between x 150 and 390; a notice, in the small face,
// centred in the line.
TEST(RulesMessageLine, EveryMessageFits)
{
    TestGame test;
    char tie[64];
    std::snprintf(tie, sizeof tie, MESSAGE_TIE_OF_TWO, 2, 3);
    const std::string texts[] = {MESSAGE_NO_CASH,
                                 MESSAGE_MISS,
                                 MESSAGE_SPIN_FIRST,
                                 MESSAGE_CONSONANT_FIRST,
                                 MESSAGE_TOO_MANY_HIDDEN,
                                 "Kolej gracza 3",
                                 "Odgadł gracz 3",
                                 "Wygrywa gracz 3",
                                 tie,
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

// What the line under the keys says of the computer, in seat 3 (the widest
// number), stays inside it: the hint right-aligned at x 482, the prompts
// centred at x 265, between x 40 and 490.
TEST(RulesMessageLine, EveryLineOfTheComputerFits)
{
    TestGame test;
    game.current_player = 2;
    const std::string hint = computer_line(COMPUTER_SPINS);
    EXPECT_GE(482 - al_get_text_width(game.font_medium, hint.c_str()) - 2, 40) << hint;
    for (const char *format : {COMPUTER_PICKS, COMPUTER_CHOOSES, COMPUTER_SOLVES}) {
        const std::string text = computer_line(format);
        const int half = al_get_text_width(game.font_medium, text.c_str()) / 2 + 2;
        EXPECT_GE(265 - half, 40) << text;
        EXPECT_LE(265 + half, 490) << text;
    }
}

}  // namespace
