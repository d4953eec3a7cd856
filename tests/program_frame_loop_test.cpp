// The frame loop: when Escape and the exit area end it, how a stage is set
// up, when Enter or a press on the board starts a new game, when a pass
// hands on what is kept, and when a pass waits for input instead of
// resting.
#include "support/harness.h"
#include "support/wheel_pixels.h"

#include "drawing/screen.h"
#include "program/program.h"
#include "puzzle/saved_game.h"
#include "rules/rules.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgramFrameLoop, FirstPassSetsUpStageOne)
{
    TestGame test;
    EXPECT_EQ(game.stage_no, 1);
    EXPECT_EQ(game.puzzle_ready, 0);
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.puzzle_ready, 1);
    EXPECT_EQ(game.stage_no, 1);
    EXPECT_EQ(game.current_player, 0);
    EXPECT_EQ(test.presents, 1);
    EXPECT_EQ(test.rests, std::vector<double>{0.001});
}

TEST(ProgramFrameLoop, EscapeActsAtTheTopOfTheNextPass)
{
    TestGame test;
    ASSERT_TRUE(run_frame());
    test.key(ALLEGRO_KEY_ESCAPE, true);
    EXPECT_TRUE(run_frame()) << "the pass whose rest answers Escape still finishes";
    EXPECT_EQ(test.presents, 2);
    const int captures = test.mouse_captures;
    EXPECT_FALSE(run_frame());
    EXPECT_EQ(test.mouse_captures, captures) << "quits before polling the pointer";
    EXPECT_EQ(test.presents, 2);
}

// A quit asked for during a spin leaves the game as it stood before the
// spin, which is what the save keeps: no prize waiting for a letter.
TEST(ProgramFrameLoop, EscapeDuringASpinLeavesTheGameAsItWasBeforeIt)
{
    TestGame test;
    test.mouse(680, 500, 1);  // held on the wheel
    ASSERT_TRUE(run_frame());
    const std::string before = saved_game_text();
    test.on_rest = [&test](double seconds) {
        if (seconds == 0.03 && test.presents == 4)
            test.key(ALLEGRO_KEY_ESCAPE, true);
    };
    EXPECT_TRUE(run_frame()) << "the pass of the spin";
    EXPECT_EQ(test.presents, 4) << "the wheel's charge was drawn up to the quit";
    EXPECT_EQ(saved_game_text(), before);
    EXPECT_EQ(game.letter_phase, 0);
    EXPECT_FALSE(run_frame());
}

TEST(ProgramFrameLoop, ExitAreaQuitsWithoutAFinalPresent)
{
    TestGame test;
    test.mouse(80, 580, 1);
    EXPECT_TRUE(run_frame()) << "the click is seen one pass late";
    EXPECT_FALSE(run_frame());
    EXPECT_EQ(test.presents, 1);
}

TEST(ProgramFrameLoop, ExitNeedsTheFirstButton)
{
    TestGame test;
    test.mouse(80, 580, 2);
    EXPECT_TRUE(run_frame());
    EXPECT_TRUE(run_frame());
    test.mouse(80, 580, 4);
    EXPECT_TRUE(run_frame());
    EXPECT_TRUE(run_frame());
}

TEST(ProgramFrameLoop, EnterStartsANewGameOnlyOnceTheGameIsOver)
{
    TestGame test;
    ASSERT_TRUE(run_frame());
    test.key(ALLEGRO_KEY_ENTER, true);
    game.player_cash[0] = 500;
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.player_cash[0], 500) << "Enter during a stage does nothing";
    EXPECT_EQ(game.puzzle_ready, 1);

    // The game is over, with the turn at player 3.
    game.stage_no = 4;
    game.current_player = 2;
    game.player_cash[1] = 1200;
    game.solve_mode = 1;
    game.consonant_count = 1;
    game.key_used[3] = 1;
    game.spin_value = 250;
    game.wheel_angle = 90;
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.stage_no, 1);
    EXPECT_EQ(game.puzzle_ready, 0);
    EXPECT_EQ(game.player_cash[0], 0);
    EXPECT_EQ(game.player_cash[1], 0);
    EXPECT_EQ(game.solve_mode, 0);
    EXPECT_EQ(game.consonant_count, 0);
    EXPECT_EQ(game.key_used[3], 0);
    EXPECT_EQ(game.current_player, 2) << "the new game begins with the player whose turn it was";
    EXPECT_EQ(game.spin_value, 250);
    EXPECT_EQ(game.wheel_angle, 90);

    test.key(ALLEGRO_KEY_ENTER, false);
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.puzzle_ready, 1) << "the next pass sets up stage 1";
}

TEST(ProgramFrameLoop, GameOverWaitsForEnter)
{
    TestGame test;
    ASSERT_TRUE(run_frame());
    game.stage_no = 4;
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.stage_no, 4);
    EXPECT_EQ(game.puzzle_ready, 1);
}

// At the end of the game a press on the board deals a new game, as Enter
// does (a touch screen has no Enter); a press anywhere else waits on.
TEST(ProgramFrameLoop, APressOnTheBoardStartsANewGameOnceTheGameIsOver)
{
    struct PressCase {
        int x, y;
        bool new_game;
    };
    constexpr PressCase PRESSES[] = {
        {400, 150, true},   // the panel "Enter - to nowa gra"
        {64, 42, true},     // the board's first cell
        {684, 294, true},   // its last
        {30, 150, false},   // beside the board
        {680, 485, false},  // the wheel
        {475, 468, false},  // a key
    };
    for (const PressCase &press : PRESSES) {
        TestGame test;
        ASSERT_TRUE(run_frame());
        game.stage_no = 4;
        ASSERT_TRUE(run_frame());
        test.mouse(press.x, press.y, 1);
        ASSERT_TRUE(run_frame());
        ASSERT_TRUE(run_frame());  // the press is seen one pass late
        EXPECT_EQ(game.stage_no == 1, press.new_game)
            << "a press at " << press.x << ", " << press.y;
    }
}

// Where the program may end unannounced, what the next run is to find is
// handed on at the end of every pass that changed it (the game a save
// holds, the sound, the seats), and at no other: not while the pointer
// only moves.
int passes_kept;
TEST(ProgramFrameLoop, WhatIsKeptIsHandedOnAtTheEndOfEveryMoveThatChangedIt)
{
    TestGame test;
    passes_kept = 0;
    keep_at_move_end = [] { ++passes_kept; };
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(passes_kept, 1) << "the stage set up";
    test.mouse(30, 150, 0);
    ASSERT_TRUE(run_frame());
    test.mouse(40, 160, 0);
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(passes_kept, 1) << "the pointer moved";
    game.player_cash[1] = 300;
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(passes_kept, 2) << "the cash changed";
    game.sound_off = 1;
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(passes_kept, 3) << "the sound switched";
    game.stage_no = 2;
    game.puzzle_ready = 0;
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(passes_kept, 4) << "the next stage set up";
    keep_at_move_end = nullptr;
}

TEST(ProgramFrameLoop, NoSpinWhileTheWheelIsNotFree)
{
    TestGame test;
    ASSERT_TRUE(run_frame());
    game.wheel_locked = 1;
    const int angle = game.wheel_angle;
    test.mouse(700, 500, 1);
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.wheel_angle, angle);
    EXPECT_EQ(game.letter_phase, 0);
}

// Runs passes with the input unchanged until one waits for input; returns
// how many passes that took, or 0 if none waited within `limit` passes.
int passes_until_a_wait(TestGame &test, int limit)
{
    for (int pass = 1; pass <= limit; ++pass) {
        const std::size_t waits = test.waits.size();
        if (!run_frame())
            return 0;
        if (test.waits.size() > waits)
            return pass;
    }
    return 0;
}

// Before the first spin the hint is written over itself on every pass, so
// the passes go on resting until its blending can change nothing more; then
// each pass waits for input with no time limit (nothing moves by itself),
// rests no more, and the picture it leaves is the one any number of further
// passes would leave. New input makes the next pass rest again.
TEST(ProgramFrameLoop, APassThatChangesNothingWaitsForInput)
{
    TestGame test;
    test.mouse(10, 10, 0);
    const int passes = passes_until_a_wait(test, 1000);
    ASSERT_GT(passes, 0);
    EXPECT_LT(passes, 256) << "the drawing layer sees the hint settle before any bound on repeats";
    EXPECT_EQ(test.waits, std::vector<double>{UNTIL_INPUT});
    const std::size_t rests = test.rests.size();
    ALLEGRO_BITMAP *settled = al_clone_bitmap(screen_bitmap());
    ASSERT_NE(settled, nullptr);

    for (int pass = 0; pass < 300; ++pass)
        ASSERT_TRUE(run_frame());
    EXPECT_EQ(test.rests.size(), rests) << "no pass spins on 1 ms rests";
    EXPECT_EQ(test.waits.size(), 301u);
    EXPECT_EQ(test.waits.back(), UNTIL_INPUT);
    EXPECT_EQ(differing_pixels(screen_bitmap(), settled, 0, 0, SCREEN_W, SCREEN_H), 0);
    al_destroy_bitmap(settled);

    test.mouse(11, 10, 0);
    ASSERT_TRUE(run_frame());
    EXPECT_EQ(test.waits.size(), 301u);
    EXPECT_EQ(test.rests.size(), rests + 1) << "a pass that captured new input rests";
}

// A notice ends by itself: a settled pass waits for its end and no longer,
// the pass after it clears the line, and then the table waits for input
// alone.
TEST(ProgramFrameLoop, ASettledPassWaitsUntilTheNoticeEnds)
{
    TestGame test;
    test.mouse(10, 10, 0);
    ASSERT_TRUE(run_frame());
    post_notice("Próba");
    const double ends = game.notice_until;
    ASSERT_GT(passes_until_a_wait(test, 1000), 0);
    EXPECT_GT(test.waits.back(), 0.0);
    EXPECT_NEAR(test.seconds, ends, 1e-9) << "the wait lasts until the notice ends";

    ASSERT_GT(passes_until_a_wait(test, 1000), 0);
    EXPECT_EQ(game.notice[0], 0);
    EXPECT_EQ(test.waits.back(), UNTIL_INPUT);
}

// A quit that comes during a wait ends it at once and is answered as it
// ends: the pass finishes without a present, and the next one quits at its
// very top, before the pointer is polled.
struct QuitCase {
    const char *name;
    void (*input)(TestGame &test);
};

const QuitCase QUIT_CASES[] = {
    {"Escape", [](TestGame &test) { test.key(ALLEGRO_KEY_ESCAPE, true); }},
    {"ExitArea", [](TestGame &test) { test.mouse(80, 580, 1); }},
};

class ProgramFrameLoopWake : public ::testing::TestWithParam<QuitCase> {};

TEST_P(ProgramFrameLoopWake, InputDuringAWaitIsHandledAsBetweenRests)
{
    TestGame test;
    test.mouse(10, 10, 0);
    const QuitCase quit = GetParam();
    test.on_wait = [&test, quit](double) {
        quit.input(test);
        test.on_wait = nullptr;
    };
    ASSERT_GT(passes_until_a_wait(test, 1000), 0);
    EXPECT_EQ(test.waits, std::vector<double>{0.0}) << "the input ends the wait at once";
    const int presents = test.presents;
    const int captures = test.mouse_captures;

    EXPECT_FALSE(run_frame());
    EXPECT_EQ(test.presents, presents) << "quits without a final present";
    EXPECT_EQ(test.mouse_captures, captures);
}

INSTANTIATE_TEST_SUITE_P(ProgramFrameLoop, ProgramFrameLoopWake, ::testing::ValuesIn(QUIT_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
