// Quick clicks: a press and its release that both fall between two
// captures of the pointer (a touchpad's tap) count as a click, seen as the
// button down for one capture where it was pressed. Each case plays the
// same moment with slow clicks (the button down for a whole pass) and with
// quick ones, and compares what the game did.
#include "support/play_outcome.h"
#include "support/rules_support.h"

#include "program/program.h"

#include <allegro5/allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Point = std::pair<int, int>;

Point key_point(char letter)
{
    const int key = key_of_byte(letter);
    return {game.key_x[key] + 14, game.key_y[key] + 17};
}

// The moment a case starts from.
void after_a_prize()
{
    game.puzzle_ready = 1;
    load_board("ALA MA KOTA");
    spun(300);
    game.player_cash[0] = 500;
}

void before_the_spin()
{
    game.puzzle_ready = 1;
    load_board("ALA MA KOTA");
    game.wheel_angle = 36;
}

struct ClickCase {
    const char *name;
    void (*start)();
    std::vector<char> letters;  // the keys clicked, in turn
    // A key held through the first `held_captures` captures while the
    // quick clicks come (a spin charged by Space, a help screen held by F1),
    // or 0; its slow clicks come once it is up, from pass 4.
    int held_key, held_captures;
};

void PrintTo(const ClickCase &c, std::ostream *out) { *out << c.name; }

// Plays a case over 16 passes: with slow clicks, each key's button down for
// one pass and up for two; with quick clicks, every click sent at once
// before the first pass, the mouse resting where the last was pressed.
Outcome play(const ClickCase &c, bool quick)
{
    TestGame test;
    c.start();
    test.randoms = {2};
    std::vector<Point> points;
    for (char letter : c.letters)
        points.push_back(key_point(letter));
    if (c.held_key != 0) {
        test.key(c.held_key, true);
        test.on_mouse_capture = [&](int count) {
            if (count > c.held_captures)
                test.key(c.held_key, false);
        };
    }
    if (quick) {
        test.mouse(points.back().first, points.back().second, 0);
        for (const Point &at : points)
            test.quick_click(at.first, at.second);
    }
    const int first_pass = c.held_key != 0 ? 4 : 0;
    if (!quick)
        test.mouse(points[0].first, points[0].second, 0);
    for (int pass = 0; pass < 16; ++pass) {
        if (!quick && pass >= first_pass) {
            const size_t click = (pass - first_pass) / 3;
            const Point at = points[std::min(click, points.size() - 1)];
            test.mouse(at.first, at.second,
                       click < points.size() && (pass - first_pass) % 3 == 0 ? 1 : 0);
        }
        EXPECT_TRUE(run_frame());
    }
    EXPECT_TRUE(test.clicks.empty()) << "every quick click was taken";
    return outcome(test);
}

const ClickCase CLICK_CASES[] = {
    {"OnAKeyAfterAPrize", after_a_prize, {'K'}, 0, 0},
    {"TwoOnTwoKeys", after_a_prize, {'A', 'K'}, 0, 0},
    {"OnAMissedLetter", after_a_prize, {'B'}, 0, 0},
    {"OnAKeyRefusedBeforeTheSpin", before_the_spin, {'K'}, 0, 0},
    {"DuringAHeldSpin", before_the_spin, {'K'}, ALLEGRO_KEY_SPACE, 20},
    {"DuringAHelpScreen", after_a_prize, {'K'}, ALLEGRO_KEY_F1, 20},
};

class PlatformQuickClick : public ::testing::TestWithParam<ClickCase> {};

TEST_P(PlatformQuickClick, DoesWhatASlowClickDoes)
{
    const Outcome slow = play(GetParam(), false);
    const Outcome quick = play(GetParam(), true);
    EXPECT_EQ(quick.keys_used, slow.keys_used);
    EXPECT_EQ(quick.cash, slow.cash);
    EXPECT_EQ(quick.current_player, slow.current_player);
    EXPECT_EQ(quick.last_pick, slow.last_pick);
    EXPECT_EQ(quick.wheel_angle, slow.wheel_angle);
    EXPECT_EQ(quick.faces, slow.faces);
    EXPECT_EQ(quick.sounds, slow.sounds);
}

INSTANTIATE_TEST_SUITE_P(Platform, PlatformQuickClick, ::testing::ValuesIn(CLICK_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// A quick click on "WYJŚCIE" ends the game.
TEST(PlatformQuickClickExit, EndsTheGame)
{
    TestGame test;
    after_a_prize();
    test.mouse(80, 583, 0);
    test.quick_click(80, 583);
    bool going = true;
    for (int pass = 0; pass < 3 && going; ++pass)
        going = run_frame();
    EXPECT_FALSE(going);
}

}  // namespace
