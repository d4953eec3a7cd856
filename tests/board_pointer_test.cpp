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

// A fingertip is wider than a key: a finger (held, lifted or tapped) that
// lands near one key and clearly nearer it than any other is on that key;
// the mouse is never moved, and a finger between two keys or far from all
// stays where it is. Places are from the keys' own layout: K in the top row
// (the 14th key), the first key, and the first of the bottom row.
struct FingerCase {
    const char *what;
    int key;     // the key whose middle the place is taken from
    int dx, dy;  // from that middle
    enum Hand { FINGER, LIFTED, TAP, MOUSE } hand;
    int item;  // what the game finds there: the key's number if the key
};

TEST(BoardPointer, AFingerNearAKeyIsOnIt)
{
    constexpr int K = 14, FIRST = 1, BOTTOM_FIRST = 17;
    const FingerCase cases[] = {
        {"on K", K, 0, 0, FingerCase::FINGER, K},
        {"8 px above K", K, 0, -25, FingerCase::FINGER, K},
        {"8 px above K, lifted", K, 0, -25, FingerCase::LIFTED, K},
        {"8 px above K, tapped", K, 0, -25, FingerCase::TAP, K},
        {"8 px above K, the mouse", K, 0, -25, FingerCase::MOUSE, HOT_NOTHING},
        {"above the edge between K and L", K, 14, -25, FingerCase::FINGER, HOT_NOTHING},
        {"25 px above K", K, 0, -42, FingerCase::FINGER, HOT_NOTHING},
        {"8 px left of the first key", FIRST, -21, 0, FingerCase::FINGER, FIRST},
        {"8 px below the bottom row", BOTTOM_FIRST, 0, 25, FingerCase::TAP, BOTTOM_FIRST},
    };
    for (const FingerCase &c : cases) {
        SCOPED_TRACE(c.what);
        TestGame test(false);
        const int x = game.key_x[c.key] + 14 + c.dx, y = game.key_y[c.key] + 17 + c.dy;
        ASSERT_EQ(hot_item_at(test, x, y), c.item == c.key && c.dx == 0 && c.dy == 0 ? c.key : 0)
            << "the place itself is off every key";
        test.mouse(0, 0, 0);
        poll_mouse();
        switch (c.hand) {
        case FingerCase::FINGER: test.finger(x, y, true); break;
        case FingerCase::LIFTED: test.finger(x, y, false); break;
        case FingerCase::TAP: test.quick_click(x, y, true); break;
        case FingerCase::MOUSE: test.mouse(x, y, 1); break;
        }
        poll_mouse();
        poll_mouse();
        EXPECT_EQ(game.hot_item, c.item);
    }
}
}  // namespace
