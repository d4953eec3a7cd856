// The bottom buttons and the solve attempt: how the row is drawn and lit,
// the looks of the solve button, when a click on it starts an attempt, the
// wait for the release, and the ways an attempt ends.
#include "support/rules_support.h"

#include "program/program.h"
#include "rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <ostream>

namespace {

const char *const PUZZLE = "ALA MA KOTA";

// The letter phase right after the consonant K was found, with `hidden`
// letter cells still covered.
void consonant_found(int hidden)
{
    load_board(PUZZLE);
    tried_before("K");
    spun(200);
    game.consonant_count = 1;
    game.wheel_locked = 0;       // the click on K freed the wheel
    game.hidden_count = hidden;  // only the count matters to the button
}

// One button of the row as drawn: its sheet region, its label's shadow and
// its face in the given colour.
void expected_button(int sheet_y, int x, int label_x, const char *label, ALLEGRO_COLOR face)
{
    sheet_area(890, sheet_y, 175, 30, x, 571);
    al_draw_text(game.font_medium, al_map_rgb(50, 50, 0), label_x + 1, 578, ALLEGRO_ALIGN_CENTRE,
                 label);
    al_draw_text(game.font_medium, face, label_x, 577, ALLEGRO_ALIGN_CENTRE, label);
}

enum class Look { normal, lit, greyed, pressed };

void expected_solve_button(Look look)
{
    const char *label = "Odgaduję hasło";
    if (look == Look::pressed) {
        expected_button(311, 387, 467, label, al_map_rgb(30, 160, 200));
        expected_button(341, 387, 467, label, al_map_rgb(120, 220, 220));
        return;
    }
    expected_button(311, 387, 467, label, al_map_rgb(30, 160, 200));
    if (look == Look::lit)
        al_draw_text(game.font_medium, al_map_rgb(120, 220, 220), 467, 577, ALLEGRO_ALIGN_CENTRE,
                     label);
    if (look == Look::greyed)
        al_draw_tinted_bitmap_region(game.sprites, al_map_rgba(120, 120, 120, 150), 890, 311, 160,
                                     29, 387, 572, 0);
}

struct LookCase {
    const char *name;
    int hot_item, consonant_count, hidden, solve_mode;
    Look look;
};

void PrintTo(const LookCase &c, std::ostream *out) { *out << c.name; }

const LookCase LOOK_CASES[] = {
    {"GreyedAtTheStartOfATurn", HOT_NOTHING, 0, 3, 0, Look::greyed},
    {"GreyedWithSixHidden", HOT_NOTHING, 1, 6, 0, Look::greyed},
    {"HoveredWhileGreyedLightsNothing", HOT_SOLVE, 1, 6, 0, Look::greyed},
    {"HoveredWithNoConsonantLightsNothing", HOT_SOLVE, 0, 2, 0, Look::greyed},
    {"NormalWithFiveHidden", HOT_NOTHING, 1, 5, 0, Look::normal},
    {"LitUnderThePointer", HOT_SOLVE, 1, 5, 0, Look::lit},
    {"LitWithOneHidden", HOT_SOLVE, 1, 1, 0, Look::lit},
    {"PressedWhileSolving", HOT_NOTHING, 1, 3, 1, Look::pressed},
    {"PressedWhileSolvingUnderThePointer", HOT_SOLVE, 1, 3, 1, Look::pressed},
};

class RulesSolveButtonLook : public ::testing::TestWithParam<LookCase> {
protected:
    TestGame test;
};

TEST_P(RulesSolveButtonLook, DrawnAsItsStateSays)
{
    const LookCase &c = GetParam();
    load_board(PUZZLE);
    game.consonant_count = c.consonant_count;
    game.hidden_count = c.hidden;
    game.solve_mode = c.solve_mode;
    game.letter_phase = 1;
    pointer_on(c.hot_item, 0);
    smear(380, 565, 200, 35);
    Scratch expected;
    expected.draw([&] { expected_solve_button(c.look); });
    handle_buttons();
    EXPECT_TRUE(area_matches(expected, 387, 571, 175, 30));
    EXPECT_EQ(game.solve_mode, c.solve_mode);
    EXPECT_EQ(test.presents, 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesSolveButtonLook, ::testing::ValuesIn(LOOK_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// The label under the pointer lights up: the pass changes the button under
// the pointer, and leaves every other one as drawn with the pointer
// elsewhere.
TEST(RulesButtonRow, LabelUnderThePointerLightsUp)
{
    TestGame test;
    const int row[] = {HOT_EXIT, HOT_RULES, HOT_INFO, HOT_SOLVE};
    pointer_on(HOT_NOTHING, 0);
    handle_buttons();
    const Scratch unlit;
    for (int item : {HOT_EXIT, HOT_RULES, HOT_INFO}) {
        pointer_on(item, 0);
        handle_buttons();
        int on_button = 0, on_others = 0;
        for_each_differing_pixel(unlit.bitmap, screen_bitmap(), 0, 0, SCREEN_W, SCREEN_H,
                                 [&](int x, int y) {
                                     const int under = hot_item_at(x, y);
                                     on_button += under == item;
                                     on_others +=
                                         under != item && std::find(std::begin(row), std::end(row),
                                                                    under) != std::end(row);
                                 });
        EXPECT_GT(on_button, 0) << "hot item " << item;
        EXPECT_EQ(on_others, 0) << "hot item " << item;
    }
}

struct ClickCase {
    const char *name;
    int letter_phase, consonant_count, hidden, buttons;
    bool starts;
};

void PrintTo(const ClickCase &c, std::ostream *out) { *out << c.name; }

const ClickCase CLICK_CASES[] = {
    {"UsableButtonStartsAnAttempt", 1, 1, 5, 1, true},
    {"GreyedWithSixHiddenDoesNothing", 1, 1, 6, 1, false},
    {"GreyedBeforeAConsonantDoesNothing", 1, 0, 3, 1, false},
    {"OutsideTheLetterPhaseDoesNothing", 0, 1, 3, 1, false},
    {"SecondaryButtonDoesNothing", 1, 1, 3, 2, false},
    {"BothButtonsDoNothing", 1, 1, 3, 3, false},
};

class RulesSolveClick : public ::testing::TestWithParam<ClickCase> {
protected:
    TestGame test;
};

TEST_P(RulesSolveClick, StartsOnlyWhenUsable)
{
    const ClickCase &c = GetParam();
    consonant_found(c.hidden);
    game.letter_phase = c.letter_phase;
    game.consonant_count = c.consonant_count;
    pointer_on(HOT_SOLVE, c.buttons);
    handle_buttons();
    EXPECT_EQ(game.solve_mode, c.starts ? 1 : 0);
    EXPECT_EQ(game.wheel_locked, c.starts ? 1 : 0);
    EXPECT_EQ(test.presents, c.starts ? 1 : 0) << "only a click that starts shows its frame";
    EXPECT_EQ(test.mouse_captures, 0) << "the button was already up";
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesSolveClick, ::testing::ValuesIn(CLICK_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// Once no consonant is hidden, no pick can pay for the vowels: after any
// prize the solve button opens, however many letters are hidden, so that the
// stage can always end. Without a prize, or with a consonant still hidden,
// the usual rule holds.
struct VowelsLeftCase {
    const char *name;
    const char *tried;  // letters uncovered before
    int letter_phase, spin_value, consonant_count;
    bool usable;
};

void PrintTo(const VowelsLeftCase &c, std::ostream *out) { *out << c.name; }

const VowelsLeftCase VOWELS_LEFT_CASES[] = {
    {"OnlyVowelsAfterAPrizeOpensIt", "LWMJT", 1, 200, 0, true},
    {"OnlyVowelsAfterTheConsonantOpensIt", "LWMJT", 1, 200, 1, true},
    {"OnlyVowelsAfterStopKeepsItShut", "LWMJT", 1, 0, 0, false},
    {"OnlyVowelsAfterBankruptKeepsItShut", "LWMJT", 1, -1, 0, false},
    {"OnlyVowelsBeforeTheSpinKeepsItShut", "LWMJT", 0, 200, 0, false},
    {"AConsonantHiddenKeepsItShut", "LWMJ", 1, 200, 0, false},
    {"AConsonantHiddenAfterTheConsonantKeepsItShut", "LWMJ", 1, 200, 1, false},
};

class RulesVowelsLeft : public ::testing::TestWithParam<VowelsLeftCase> {
protected:
    TestGame test;
};

TEST_P(RulesVowelsLeft, SolveButtonOpensAfterAPrize)
{
    const VowelsLeftCase &c = GetParam();
    load_board("ALA I EWA MAJA AUTO");
    tried_before(c.tried);
    game.letter_phase = c.letter_phase;
    game.spin_value = c.spin_value;
    game.consonant_count = c.consonant_count;
    game.hidden_count = count_faces(FACE_HIDDEN);
    ASSERT_GT(game.hidden_count, 5);

    pointer_on(HOT_NOTHING, 0);
    smear(380, 565, 200, 35);
    Scratch expected;
    expected.draw([&] { expected_solve_button(c.usable ? Look::normal : Look::greyed); });
    handle_buttons();
    EXPECT_TRUE(area_matches(expected, 387, 571, 175, 30));

    pointer_on(HOT_SOLVE, 1);
    handle_buttons();
    EXPECT_EQ(game.solve_mode, c.usable ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rules, RulesVowelsLeft, ::testing::ValuesIn(VOWELS_LEFT_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// Holding the button on the solve button shows it pressed and waits; the
// attempt begins only when every mouse button is up.
TEST(RulesSolveAttempt, StartsOnlyOnRelease)
{
    TestGame test;
    consonant_found(5);
    pointer_on(HOT_SOLVE, 1);
    game.mouse_state.buttons = 1;  // still held at the latest capture
    test.mouse(460, 580, 1);
    Scratch pressed;
    pressed.draw([] {
        sheet_area(890, 341, 175, 30, 387, 571);
        al_draw_text(game.font_medium, al_map_rgb(50, 50, 0), 468, 578, ALLEGRO_ALIGN_CENTRE,
                     "Odgaduję hasło");
        al_draw_text(game.font_medium, al_map_rgb(100, 220, 220), 467, 577, ALLEGRO_ALIGN_CENTRE,
                     "Odgaduję hasło");
    });
    test.on_mouse_capture = [&](int captures) {
        EXPECT_EQ(game.solve_mode, 0) << "started before the release";
        EXPECT_EQ(test.presents, 1) << "the pressed button is shown before the wait";
        if (captures == 1) {
            EXPECT_TRUE(area_matches(pressed, 387, 571, 175, 30));
        }
        if (captures == 2)
            test.mouse(460, 580, 2);  // another button keeps the wait going
        if (captures == 4)
            test.mouse(460, 580, 0);
    };
    test.on_rest = [](double) { ADD_FAILURE() << "the wait does not pause"; };
    handle_buttons();
    EXPECT_EQ(test.mouse_captures, 4);
    EXPECT_EQ(test.waits.size(), 4u) << "sleeps until input comes before each look";
    EXPECT_EQ(game.mouse_state.buttons, 0);
    EXPECT_EQ(game.solve_mode, 1);
    EXPECT_EQ(game.wheel_locked, 1);
}

// Every frame of an attempt: its own line in place of the prompt, no turn
// marker, no message, the button held down, the wheel locked.
TEST(RulesSolveAttempt, FrameOfAnAttempt)
{
    TestGame test;
    consonant_found(5);
    smear(30, 400, 520, 200);
    handle_buttons();
    const Scratch before;  // the row as a pass outside an attempt draws it
    game.solve_mode = 1;
    smear(30, 400, 520, 200);
    Scratch expected;
    expected.draw([] {
        background_area(40, 520, 450, 28);
        shadowed_text(game.font_medium, al_map_rgb(0, 88, 88), 265, 523, al_map_rgb(150, 220, 220),
                      263, 522, "Wstaw literki hasła");
        background_area(500, 450, 35, 46);
        background_area(150, 410, 230, 28);
        expected_solve_button(Look::pressed);
    });
    handle_buttons();
    EXPECT_TRUE(area_matches(expected, 40, 520, 450, 28)) << "the attempt's line";
    EXPECT_TRUE(area_matches(expected, 500, 450, 35, 46)) << "the turn marker is gone";
    EXPECT_TRUE(area_matches(expected, 150, 410, 230, 28)) << "the message area";
    EXPECT_TRUE(area_matches(expected, 387, 571, 175, 30)) << "the solve button pressed";
    EXPECT_TRUE(area_matches(before, 30, 571, 357, 30)) << "the other buttons as before";
    EXPECT_EQ(game.wheel_locked, 1);
}

TEST(RulesSolveAttempt, ClickDuringAnAttemptWaitsAndGoesOn)
{
    TestGame test;
    consonant_found(3);
    game.solve_mode = 1;
    pointer_on(HOT_SOLVE, 1);
    game.mouse_state.buttons = 1;
    test.mouse(460, 580, 1);
    test.on_mouse_capture = [&](int captures) {
        if (captures == 2)
            test.mouse(460, 580, 0);
    };
    handle_buttons();
    EXPECT_EQ(test.mouse_captures, 2);
    EXPECT_EQ(game.solve_mode, 1);
    EXPECT_EQ(test.presents, 1);
}

// The whole road through the frame loop: the consonant, the press, the
// release, free letters, the wheel locked, and the two ways out.
class RulesSolveRoad : public ::testing::Test {
protected:
    TestGame test;

    void frame(int x, int y, int buttons)
    {
        test.mouse(x, y, buttons);
        ASSERT_TRUE(run_frame());
    }
    // A click: the button goes down in one frame and up in the next, which
    // is the frame that sees the click.
    void click_at(int x, int y)
    {
        frame(x, y, 1);
        frame(x, y, 0);
    }
    void click_key(char letter)
    {
        const int key = key_of_byte(letter);
        click_at(game.key_x[key] + 14, game.key_y[key] + 17);
    }
    // Press the solve button and hold it: the frame that sees the press
    // waits until the next capture finds it released.
    void press_solve()
    {
        frame(460, 580, 1);
        const int held_until = test.mouse_captures + 3;
        test.on_mouse_capture = [this, held_until](int captures) {
            if (captures >= held_until)
                test.mouse(460, 580, 0);
        };
        frame(460, 580, 1);
        test.on_mouse_capture = nullptr;
    }
    void SetUp() override
    {
        game.puzzle_ready = 1;
        load_board("KOT MA LAS");
        spun(300);
        game.player_cash[0] = 100;
        click_key('T');
        click_key('A');
        ASSERT_EQ(game.hidden_count, 5);  // K O M L S
        ASSERT_EQ(game.player_cash[0], 200);
        press_solve();
        ASSERT_EQ(game.solve_mode, 1);
    }
};

TEST_F(RulesSolveRoad, CompletingTheBoardEndsTheStage)
{
    const int sounds_before = int(test.sounds.size());
    for (char letter : {'K', 'O', 'M', 'L'}) {
        click_key(letter);
        EXPECT_EQ(game.solve_mode, 1) << letter;
        EXPECT_EQ(game.player_cash[0], 200) << "no money moves while solving";
    }
    // The wheel stays locked: a click on it spins nothing.
    click_at(650, 500);
    for (size_t i = sounds_before; i < test.sounds.size(); ++i)
        EXPECT_NE(test.sounds[i].sample, game.sample_wheel_click) << "the wheel turned";
    click_key('S');
    EXPECT_EQ(game.solve_mode, 0);
    EXPECT_EQ(game.stage_no, 2);
    EXPECT_EQ(game.current_player, 0);
    EXPECT_EQ(game.player_cash[0], 200);
}

TEST_F(RulesSolveRoad, AMissEndsTheAttemptAndPassesTheTurn)
{
    click_key('K');
    click_key('B');
    EXPECT_EQ(game.solve_mode, 0);
    EXPECT_EQ(game.current_player, 1);
    EXPECT_EQ(game.letter_phase, 0);
    EXPECT_EQ(game.wheel_locked, 0);
    EXPECT_EQ(game.player_cash[0], 200);
    EXPECT_EQ(game.hidden_count, 4);
}

}  // namespace
