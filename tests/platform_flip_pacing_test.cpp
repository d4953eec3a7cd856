// The web page's flips: at most one per display refresh, and a present held
// back is flipped before the game rests a refresh or more, so the last frame
// of an animation is never lost.
#include "platform/platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr double REFRESH = FlipPacing::DISPLAY_FRAME_SECONDS;

// A step of the game: a present ('p') or a rest ('r', of `seconds`), at `at`
// seconds.
struct Step {
    char what;
    double at;
    double seconds;
};

struct FlipCase {
    const char *name;
    std::vector<Step> steps;
    std::string flips;  // per step: 'F' flipped (a present, or the held one before a rest), '.' not
};

void PrintTo(const FlipCase &c, std::ostream *out) { *out << c.name; }

const FlipCase CASES[] = {
    {"FirstPresentFlips", {{'p', 0, 0}}, "F"},
    {"OnePerRefresh",
     {{'p', 0, 0}, {'p', 0.004, 0}, {'p', 0.010, 0}, {'p', REFRESH, 0}, {'p', REFRESH + 0.002, 0}},
     "F..F."},
    {"ShortRestKeepsHeld", {{'p', 0, 0}, {'p', 0.002, 0}, {'r', 0.002, 0.002}}, "F.."},
    {"LongRestFlipsHeld",
     {{'p', 0, 0}, {'p', 0.002, 0}, {'r', 0.002, 0.5}, {'r', 0.6, 0.5}},
     "F.F."},
    {"RestWithNothingHeld", {{'p', 0, 0}, {'r', 0.001, 1.0}}, "F."},
    {"HeldFlipStartsARefresh",
     {{'p', 0, 0}, {'p', 0.010, 0}, {'r', 0.010, REFRESH}, {'p', 0.020, 0}, {'p', 0.027, 0}},
     "F.F.F"},
};

class PlatformFlipPacing : public ::testing::TestWithParam<FlipCase> {};

TEST_P(PlatformFlipPacing, FlipsAsTheDisplayShows)
{
    FlipPacing pacing;
    std::string flips;
    for (const Step &step : GetParam().steps) {
        const bool flipped = step.what == 'p' ? pacing.flip_present(step.at)
                                              : pacing.flip_held_before(step.seconds, step.at);
        flips += flipped ? 'F' : '.';
    }
    EXPECT_EQ(flips, GetParam().flips);
}

INSTANTIATE_TEST_SUITE_P(Steps, PlatformFlipPacing, ::testing::ValuesIn(CASES),
                         [](const auto &info) { return std::string(info.param.name); });

}  // namespace
