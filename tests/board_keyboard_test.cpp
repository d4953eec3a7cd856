// Keyboard play: a typed letter does what a click on its key does, Space
// what the button held on the wheel does, F1 and F2 what the button held on
// "OPIS GRY" and "INFO" does. Each case plays the same moment twice, once
// with the mouse and once with the keyboard, and compares what the game did.
#include "support/play_outcome.h"
#include "support/rules_support.h"

#include "program/program.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

const char *const ALA = "ALA MA KOTA";

// A stage after a prize of 300, player 1 holding 500.
void prize_won()
{
    game.puzzle_ready = 1;
    load_board(ALA);
    spun(300);
    game.player_cash[0] = 500;
}

// A letter given as its byte of ALPHABET, clicked: the button down on its
// key for one pass, then up, the pointer staying there.
Outcome clicked(char letter, int passes)
{
    TestGame test;
    prize_won();
    const int key = key_of_byte(letter);
    for (int pass = 0; pass < passes; ++pass) {
        test.mouse(game.key_x[key] + 14, game.key_y[key] + 17, pass == 0 ? 1 : 0);
        run_frame();
    }
    return outcome(test);
}

// The same letter typed as a character, the mouse resting off the keys.
Outcome typed(char32_t character, int passes)
{
    TestGame test;
    prize_won();
    test.mouse(700, 100, 0);
    test.typed.push_back(static_cast<int>(character));
    for (int pass = 0; pass < passes; ++pass)
        run_frame();
    return outcome(test);
}

struct TypedCase {
    char32_t character;
    char letter;  // its key, as a byte of ALPHABET
};

TEST(BoardKeyboard, ATypedLetterDoesWhatAClickOnItsKeyDoes)
{
    // Found and missed consonants, vowels bought, Polish letters in both
    // cases (ALA holds A, L and K; ł, ż and ą are missing).
    const TypedCase cases[] = {
        {U'k', 'K'}, {U'K', 'K'}, {U'l', 'L'}, {U'a', 'A'}, {U'E', 'E'}, {U'ł', 'l'},
        {U'Ł', 'l'}, {U'ż', 'z'}, {U'Ż', 'z'}, {U'ą', 'a'}, {U'Ó', 'o'},
    };
    for (const TypedCase &c : cases)
        EXPECT_EQ(typed(c.character, 4), clicked(c.letter, 4)) << c.letter;
}

TEST(BoardKeyboard, CharactersWithNoKeyDoNothing)
{
    const Outcome untouched = typed(U' ', 4);
    EXPECT_EQ(untouched.last_pick, 0);
    for (char32_t character : {U'q', U'V', U'x', U'1', U'\r', U'ü', U'€'})
        EXPECT_EQ(typed(character, 4), untouched) << static_cast<int>(character);
}

// Two letters typed at once are two clicks, each with its own press.
TEST(BoardKeyboard, LettersTypedTogetherAreTakenInTurn)
{
    TestGame test;
    prize_won();
    test.mouse(700, 100, 0);
    test.typed = {'a', 'k'};
    for (int pass = 0; pass < 6; ++pass)
        run_frame();
    EXPECT_EQ(game.key_used[key_of_byte('A')], 1);
    EXPECT_EQ(game.key_used[key_of_byte('K')], 1);
    EXPECT_EQ(game.player_cash[0], 500 - 200 + 300);
}

// The pointer stays on the typed key, so its message stays, until the mouse
// moves.
TEST(BoardKeyboard, ThePointerStaysOnTheTypedKeyUntilTheMouseMoves)
{
    TestGame test;
    prize_won();
    test.mouse(700, 100, 0);
    test.typed.push_back('k');
    for (int pass = 0; pass < 4; ++pass)
        run_frame();
    EXPECT_EQ(game.hot_item, key_of_byte('K'));
    test.mouse(701, 100, 0);
    run_frame();
    run_frame();
    EXPECT_EQ(game.hot_item, HOT_NOTHING);
}

// After a typed letter, a press of the mouse's button acts where the mouse
// is, even if it has not moved: here a hold on the wheel spins it exactly as
// the same hold with no letter typed before.
TEST(BoardKeyboard, APressAfterATypedLetterActsWhereTheMouseIs)
{
    auto spin_after = [](bool letter_typed) {
        TestGame test;
        game.puzzle_ready = 1;
        load_board(ALA);
        game.wheel_angle = 36;
        test.randoms = {2};
        test.mouse(680, 485, 0);  // resting on the wheel
        if (letter_typed)
            test.typed.push_back('b');
        for (int pass = 0; pass < 4; ++pass)
            run_frame();
        test.mouse(680, 485, 1);
        test.on_mouse_capture = [&](int count) {
            if (count > 30)
                test.mouse(680, 485, 0);
        };
        for (int pass = 0; pass < 3; ++pass)
            run_frame();
        return std::array<int, 3>{game.wheel_angle, game.spin_value, game.letter_phase};
    };
    const std::array<int, 3> plain = spin_after(false);
    EXPECT_NE(plain[0], 36) << "the hold spun the wheel";
    EXPECT_EQ(spin_after(true), plain);
}

// A letter typed while a button is held waits until it is released: here
// the mouse button held on the board through a few passes.
TEST(BoardKeyboard, ALetterWaitsWhileAButtonIsHeld)
{
    TestGame test;
    prize_won();
    test.mouse(400, 100, 1);
    run_frame();
    test.typed.push_back('k');
    for (int pass = 0; pass < 3; ++pass)
        run_frame();
    EXPECT_EQ(game.key_used[key_of_byte('K')], 0);
    test.mouse(400, 100, 0);
    for (int pass = 0; pass < 4; ++pass)
        run_frame();
    EXPECT_EQ(game.key_used[key_of_byte('K')], 1);
}

// A hold of `captures` pointer captures, by the mouse on (x, y) or by a key,
// with `character` typed at its second capture if not 0, over `passes`
// passes of the frame loop.
Outcome held(int keycode, int x, int y, int captures, char32_t character = 0, int passes = 5)
{
    TestGame test;
    game.puzzle_ready = 1;
    load_board(ALA);
    game.wheel_angle = 36;
    test.randoms = {2};
    test.mouse(keycode ? 10 : x, keycode ? 10 : y, keycode ? 0 : 1);
    if (keycode)
        test.key(keycode, true);
    test.on_mouse_capture = [&](int count) {
        if (count == 2 && character)
            test.typed.push_back(static_cast<int>(character));
        if (count > captures) {
            test.mouse(10, 10, 0);
            if (keycode)
                test.key(keycode, false);
        }
    };
    for (int pass = 0; pass < passes; ++pass)
        run_frame();
    return outcome(test);
}

struct HoldCase {
    int keycode, x, y, captures;
};

TEST(BoardKeyboard, HeldKeysDoWhatTheButtonHeldOnTheirElementDoes)
{
    const HoldCase cases[] = {
        {ALLEGRO_KEY_SPACE, 680, 485, 3},   // a weak spin
        {ALLEGRO_KEY_SPACE, 680, 485, 60},  // the strongest
        {ALLEGRO_KEY_F1, 205, 583, 40},     // the rules
        {ALLEGRO_KEY_F2, 323, 583, 40},     // the information
    };
    for (const HoldCase &c : cases) {
        const Outcome by_mouse = held(0, c.x, c.y, c.captures);
        EXPECT_EQ(held(c.keycode, c.x, c.y, c.captures), by_mouse) << c.keycode;
        EXPECT_GT(by_mouse.presents, 3) << c.keycode << ": the hold did something";
    }
}

// A letter typed while Space charges the wheel neither lengthens the charge
// nor is lost: the spin is the same, and the letter is taken after it.
TEST(BoardKeyboard, ALetterTypedDuringASpinWaitsForIt)
{
    const Outcome plain = held(ALLEGRO_KEY_SPACE, 680, 485, 5, 0, 2);  // press, spin
    const Outcome with_letter = held(ALLEGRO_KEY_SPACE, 680, 485, 5, U'k');
    EXPECT_EQ(with_letter.wheel_angle, plain.wheel_angle);
    EXPECT_EQ(with_letter.spin_value, plain.spin_value);
    ASSERT_GE(with_letter.rests.size(), plain.rests.size());
    EXPECT_TRUE(std::equal(plain.rests.begin(), plain.rests.end(), with_letter.rests.begin()));
    EXPECT_EQ(with_letter.last_pick, key_of_byte('K'));
}

// Stand-in keys pressed and released at any moment of a spin leave nothing
// behind: once every key is up, passes with no input never start a spin,
// pick a letter or open a screen. Space charges a spin from the first
// capture for 60 captures; another stand-in (or Space again) goes down at
// capture `down` and up `held` captures later, with a letter typed too.
TEST(BoardKeyboard, NoStandInOutlivesItsKey)
{
    const int stand_ins[] = {ALLEGRO_KEY_F1, ALLEGRO_KEY_F2, ALLEGRO_KEY_SPACE};
    for (int keycode : stand_ins) {
        for (int down : {2, 30, 59, 61, 90, 200}) {
            for (int held : {1, 8, 120}) {
                TestGame test;
                game.puzzle_ready = 1;
                load_board(ALA);
                test.randoms = {2, 3, 1, 4};
                test.mouse(10, 10, 0);
                test.key(ALLEGRO_KEY_SPACE, true);
                test.on_mouse_capture = [&](int count) {
                    if (count == 60)
                        test.key(ALLEGRO_KEY_SPACE, false);
                    if (count == down) {
                        test.key(keycode, true);
                        test.typed.push_back('k');
                    }
                    if (count == down + held)
                        test.key(keycode, false);
                };
                for (int pass = 0; pass < 40; ++pass)
                    run_frame();
                test.on_mouse_capture = nullptr;
                test.key(ALLEGRO_KEY_SPACE, false);
                test.key(keycode, false);
                for (int pass = 0; pass < 5; ++pass)
                    run_frame();  // whatever was due is done

                const Outcome settled = outcome(test);
                for (int pass = 0; pass < 60; ++pass)
                    run_frame();
                Outcome idle = outcome(test);
                EXPECT_EQ(game.mouse_buttons, 0);
                // Idle passes present and rest; nothing else may differ.
                idle.presents = settled.presents;
                idle.rests = settled.rests;
                EXPECT_EQ(idle, settled)
                    << "key " << keycode << " down at capture " << down << " for " << held;
            }
        }
    }
}

}  // namespace
