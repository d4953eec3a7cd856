// The frame loop: when Escape and the exit area end it, how a stage is set
// up, and when Enter starts a new game.
#include "support/harness.h"

#include "shell/shell.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellFrameLoop, FirstPassSetsUpStageOne)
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

TEST(ShellFrameLoop, EscapeActsAtTheTopOfTheNextPass)
{
    TestGame test;
    ASSERT_TRUE(run_frame());
    test.key(ALLEGRO_KEY_ESCAPE, true);
    EXPECT_TRUE(run_frame()) << "the pass whose capture sees Escape still finishes";
    EXPECT_EQ(test.presents, 2);
    const int captures = test.mouse_captures;
    EXPECT_FALSE(run_frame());
    EXPECT_EQ(test.mouse_captures, captures) << "quits before polling the pointer";
    EXPECT_EQ(test.presents, 2);
}

TEST(ShellFrameLoop, ExitAreaQuitsWithoutAFinalPresent)
{
    TestGame test;
    test.mouse(80, 580, 1);
    EXPECT_TRUE(run_frame()) << "the click is seen one pass late";
    EXPECT_FALSE(run_frame());
    EXPECT_EQ(test.presents, 1);
}

TEST(ShellFrameLoop, ExitNeedsThePrimaryButtonAlone)
{
    TestGame test;
    test.mouse(80, 580, 3);
    EXPECT_TRUE(run_frame());
    EXPECT_TRUE(run_frame());
    test.mouse(80, 580, 2);
    EXPECT_TRUE(run_frame());
    EXPECT_TRUE(run_frame());
}

TEST(ShellFrameLoop, EnterStartsANewGameOnlyOnceTheGameIsOver)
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

TEST(ShellFrameLoop, GameOverWaitsForEnter)
{
    TestGame test;
    ASSERT_TRUE(run_frame());
    game.stage_no = 4;
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.stage_no, 4);
    EXPECT_EQ(game.puzzle_ready, 1);
}

TEST(ShellFrameLoop, NoSpinWhileTheWheelIsNotFree)
{
    TestGame test;
    ASSERT_TRUE(run_frame());
    game.spin_done = 1;
    const int angle = game.wheel_angle;
    test.mouse(700, 500, 1);
    for (int pass = 0; pass < 3; ++pass)
        ASSERT_TRUE(run_frame());
    EXPECT_EQ(game.wheel_angle, angle);
    EXPECT_EQ(game.letter_phase, 0);
}
}  // namespace
