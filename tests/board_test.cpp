// The board and key layout, and what clear_board empties.
#include "support/harness.h"

#include "board/board.h"

#include <gtest/gtest.h>

namespace {

TEST(Board, CellPlaces)
{
    TestGame test(false);
    // The cases are the first and last cell of each row, so they fix where every row begins and
    // ends: 11, 13, 13 and 11 cells, with rows 64 apart.
    struct {
        int cell, x, y;
    } cases[] = {
        {1, 114, 40},  {11, 634, 40},  {12, 62, 104},  {24, 686, 104},
        {25, 62, 168}, {37, 686, 168}, {38, 114, 232}, {48, 634, 232},
    };
    for (auto c : cases) {
        EXPECT_EQ(game.cell_x[c.cell], c.x) << "cell " << c.cell;
        EXPECT_EQ(game.cell_y[c.cell], c.y) << "cell " << c.cell;
    }
    // Neighbouring cells of a row stand 52 apart.
    for (int cell = 2; cell <= CELL_COUNT; ++cell) {
        // Cells are numbered from 1 across the rows, so a change in y marks a row break. The step
        // from cell 11 to 12 goes from x 634 back to 62 and must be skipped.
        if (game.cell_y[cell] == game.cell_y[cell - 1]) {
            EXPECT_EQ(game.cell_x[cell] - game.cell_x[cell - 1], 52) << "cell " << cell;
        }
    }
}

TEST(Board, KeyPlaces)
{
    TestGame test(false);
    // Both ends of the two rows of 16 keys, plus key 2, which shows the step of 28: 40 + 15 * 28 =
    // 460.
    struct {
        int key, x, y;
    } cases[] = {
        {1, 40, 450}, {16, 460, 450}, {17, 40, 484}, {32, 460, 484}, {2, 68, 450},
    };
    for (auto c : cases) {
        EXPECT_EQ(game.key_x[c.key], c.x) << "key " << c.key;
        EXPECT_EQ(game.key_y[c.key], c.y) << "key " << c.key;
    }
}

TEST(Board, ClearBoardResetsTheBoardAndTheTurnOnly)
{
    TestGame test(false);
    // Everything is first given a value other than its cleared one, so that a field clear_board
    // missed would fail the checks below.
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        game.cell_face[cell] = FACE_SHOWN;
        game.cell_letter[cell] = 5;
        game.cell_new[cell] = cell;
    }
    for (int key = 1; key <= KEY_COUNT; ++key)
        game.key_used[key] = 1;
    game.letter_phase = game.wheel_locked = game.consonant_count = 1;
    // These values are nonzero too, for the opposite reason: a clear that reached too far would
    // show.
    game.player_cash[1] = 700;
    game.current_player = 2;
    game.stage_no = 3;
    game.puzzle_ready = 1;
    game.solve_mode = 1;
    game.hidden_count = 4;
    game.spin_value = 300;
    game.wheel_angle = 36;

    clear_board();

    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        EXPECT_EQ(game.cell_face[cell], FACE_BLANK);
        EXPECT_EQ(game.cell_letter[cell], 0);
        EXPECT_EQ(game.cell_new[cell], 0);
    }
    for (int key = 1; key <= KEY_COUNT; ++key)
        EXPECT_EQ(game.key_used[key], 0);
    EXPECT_EQ(game.letter_phase, 0);
    EXPECT_EQ(game.wheel_locked, 0);
    EXPECT_EQ(game.consonant_count, 0);
    // What its callers reset themselves, and what is never reset.
    EXPECT_EQ(game.player_cash[1], 700);
    EXPECT_EQ(game.current_player, 2);
    EXPECT_EQ(game.stage_no, 3);
    EXPECT_EQ(game.puzzle_ready, 1);
    EXPECT_EQ(game.solve_mode, 1);
    EXPECT_EQ(game.hidden_count, 4);
    EXPECT_EQ(game.spin_value, 300);
    EXPECT_EQ(game.wheel_angle, 36);
    // The layout must survive a clear as well; cell 12, the first of the second row, stands for it
    // here.
    EXPECT_EQ(game.cell_x[12], 62);
}
}  // namespace
