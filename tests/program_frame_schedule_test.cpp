// The animations keep their designed time when frames take time to draw:
// the title, the strongest spin, and a found letter that ends the stage
// (cells uncovered, letters shown, the board emptied), each played in
// virtual time with every present costing some time, against the same
// animation with presents that cost nothing.
#include "support/rules_support.h"

#include "screens/screens.h"
#include "wheel/wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

// The title: 1,998 frames of 2 ms.
void play_title(TestGame &) { play_intro(); }

// The strongest spin: the button held on the wheel through the whole
// charge, and the largest random addition.
void play_strongest_spin(TestGame &test)
{
    game.wheel_angle = 0;
    test.randoms = {4};
    test.mouse(680, 500, 1);
    game.mouse_state = test.mouse_input;
    spin_wheel();
}

// "B" found on a board where only it was hidden: three cells uncovered,
// three letters shown, then the fanfare and the board emptied.
void play_last_letter(TestGame &)
{
    load_board("BAB AB");
    tried_before("A");
    spun(100);
    game.stage_no = 1;
    game.puzzle_ready = 1;
    pointer_on(key_of_byte('B'), 1);
    handle_letter_pick();
}

struct Animation {
    const char *name;
    std::function<void(TestGame &)> play;
};

void PrintTo(const Animation &animation, std::ostream *out) { *out << animation.name; }

const Animation ANIMATIONS[] = {
    {"Title", play_title},
    {"StrongestSpin", play_strongest_spin},
    {"LastLetterFound", play_last_letter},
};

// What one playing took: virtual seconds in all, and frames shown.
struct Played {
    double seconds;
    int presents;
    int wheel_angle;
};

Played play(TestGame &test, const Animation &animation, double present_cost)
{
    test.seconds = 0;
    test.presents = 0;
    test.rests.clear();
    test.present_cost = present_cost;
    animation.play(test);
    return {test.seconds, test.presents, game.wheel_angle};
}

// Costs below the shortest rest of every animation (2 ms, the title's).
constexpr double PRESENT_COSTS[] = {0.0002, 0.0015};

class ProgramFrameSchedule : public ::testing::TestWithParam<Animation> {
protected:
    TestGame test;
};

TEST_P(ProgramFrameSchedule, DrawingTimeComesOutOfTheRests)
{
    const Played designed = play(test, GetParam(), 0);
    for (double cost : PRESENT_COSTS) {
        const Played slow = play(test, GetParam(), cost);
        EXPECT_EQ(slow.presents, designed.presents) << "every frame is still shown";
        EXPECT_EQ(slow.wheel_angle, designed.wheel_angle);
        // The frames keep to the schedule; only a present after the last
        // rest can add to it.
        EXPECT_GE(slow.seconds, designed.seconds - 1e-9) << cost;
        EXPECT_LE(slow.seconds, designed.seconds + cost + 1e-9) << cost;
    }
}

INSTANTIATE_TEST_SUITE_P(Animations, ProgramFrameSchedule, ::testing::ValuesIn(ANIMATIONS),
                         [](const auto &info) { return std::string(info.param.name); });

// Frames that each take longer than their rest are shown one after the
// other with no rest between them, as fast as they can be drawn.
TEST(ProgramFrameScheduleLate, FramesSlowerThanTheirRestsDoNotRest)
{
    TestGame test;
    test.present_cost = 0.003;
    play_intro();
    EXPECT_EQ(test.rests, std::vector<double>{0.002}) << "only the first frame, before any cost";
    EXPECT_NEAR(test.seconds, 0.002 + 1998 * 0.003, 1e-9);
}

// A stall of a whole second in the middle of a spin (the window dragged,
// the machine busy) is caught up for a quarter of a second at most: the
// wheel then turns on at its pace instead of racing.
TEST(ProgramFrameScheduleLate, AStallIsCaughtUpOnlyInPart)
{
    TestGame test;
    const Played designed = play(test, ANIMATIONS[1], 0);
    test.on_rest = [&test](double) {
        if (test.rests.size() == 60)
            test.seconds += 1.0;
    };
    const Played stalled = play(test, ANIMATIONS[1], 0);
    EXPECT_EQ(stalled.presents, designed.presents);
    EXPECT_NEAR(stalled.seconds, designed.seconds + 1.0 - 0.25, 1e-9);
}

}  // namespace
