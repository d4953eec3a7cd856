// Hit-testing: which element the pointer is on, at the edges of every area,
// and the one-poll lag of what the game acts on.
#include "support/harness.h"

#include "board/board.h"

#include <gtest/gtest.h>

namespace {

// Puts the pointer at (x, y) and polls twice: the second poll reports the
// capture of the first.
int hot_item_at(TestGame &test, int x, int y, int buttons = 0)
{
    test.mouse(x, y, buttons);
    poll_mouse();
    poll_mouse();
    return game.hot_item;
}

struct HitCase {
    int x, y, item;
};

TEST(BoardPointer, AreaEdges)
{
    TestGame test(false);
    const HitCase cases[] = {
        {0, 0, 0},
        // The exit button and its neighbours.
        {32, 580, 0},
        {33, 580, HOT_EXIT},
        {141, 580, HOT_EXIT},
        {142, 580, 0},
        {33, 570, 0},
        {33, 571, HOT_EXIT},
        {33, 595, HOT_EXIT},
        {33, 596, 0},
        // Description and information.
        {150, 580, 0},
        {151, 580, HOT_RULES},
        {259, 580, HOT_RULES},
        {260, 580, 0},
        {268, 580, 0},
        {269, 580, HOT_INFO},
        {377, 580, HOT_INFO},
        {378, 580, 0},
        // Solve.
        {386, 580, 0},
        {387, 580, HOT_SOLVE},
        {535, 580, HOT_SOLVE},
        {536, 580, 0},
        // The wheel.
        {561, 371, HOT_WHEEL},
        {560, 371, 0},
        {561, 370, 0},
        {799, 599, HOT_WHEEL},
        {800, 500, 0},
        // Keys: the first of each row, the last, the gaps between rows.
        {40, 451, 0},
        {41, 451, 1},
        {68, 484, 1},
        {69, 485, 18},
        {41, 450, 0},
        {460 + 28, 484, 16},
        {489, 484, 0},
        {41, 518, 17},
        {41, 519, 0},
        {488, 518, 32},
        {461, 485, 32},
        {460, 485, 31},
    };
    for (const HitCase &c : cases)
        EXPECT_EQ(hot_item_at(test, c.x, c.y), c.item) << "at (" << c.x << ", " << c.y << ")";
}

TEST(BoardPointer, EveryKeyAreaNamesItsKey)
{
    TestGame test(false);
    for (int key = 1; key <= KEY_COUNT; ++key) {
        EXPECT_EQ(hot_item_at(test, game.key_x[key] + 1, game.key_y[key] + 1), key);
        EXPECT_EQ(hot_item_at(test, game.key_x[key] + 28, game.key_y[key] + 34), key);
    }
}

TEST(BoardPointer, ReportsThePreviousCapture)
{
    TestGame test(false);
    test.mouse(100, 580, 1);
    poll_mouse();
    EXPECT_EQ(game.hot_item, HOT_NOTHING) << "the very first poll copies an all-zero state";
    EXPECT_EQ(game.mouse_buttons, 0);

    test.mouse(600, 400, 0);
    poll_mouse();
    EXPECT_EQ(game.hot_item, HOT_EXIT);
    EXPECT_EQ(game.mouse_buttons, 1);
    EXPECT_EQ(game.mouse_picture_x, 100);
    EXPECT_EQ(game.mouse_state.x, 600) << "mouse_state holds the newest capture";

    poll_mouse();
    EXPECT_EQ(game.hot_item, HOT_WHEEL);
    EXPECT_EQ(game.mouse_buttons, 0);
}
}  // namespace
