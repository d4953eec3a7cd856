// Benchmark of the strongest wheel spin on a real display.
//
// The spin's frames keep to a schedule of its rests: the time spent on
// drawing and presenting a frame comes out of the rest after it, so the
// spin lasts its rests unless frames take longer than their rests. This
// plays the strongest spin (41 charge frames, random addition 4: 905
// turning frames and 5 settle frames) with the real rests and the real
// present, the button held by a scripted mouse, and prints the wall time of
// the turning and settling over the sum of their rests (11.14 s + 0.49 s),
// with where the time went: rests as slept, the game's own work on its
// frames (its rules, and its drawing calls, which are only kept), and the
// presents (drawing what the calls change, and showing it).
//
// Run from the repository root under a display:
//     build/bench/spin_bench [spins]
#include "board/board.h"
#include "program/program.h"
#include "record/game_state.h"
#include "scripted_platform.h"
#include "wheel/wheel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CHARGE_FRAMES = 41;

// Real rests and presents, both timed; the button held on the wheel for the
// whole charge, so it ends at 41 frames; every random addition 4.
ScriptedPlatform script;

// The script's record as the charge ended: what came after is the spin's
// turning and settling.
struct Charged {
    double asked;          // seconds of rest asked for so far
    double slept;          // seconds slept so far
    double presented;      // seconds spent presenting so far
    Clock::time_point at;  // the end of the charge's last rest
};

Charged charged;

double seconds_since(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// The seconds of rest the turning and settling are designed to take: the
// same spin played first in virtual time, where nothing but the rests takes
// time, so each rest is as designed.
double designed_seconds;

// One spin from the table's resting wheel, as the frame loop starts it;
// returns the script's seconds after the charge's last rest.
double play_spin()
{
    game.mouse_state.buttons = 1;
    game.wheel_locked = 0;
    const size_t rests_before = script.rests.size();
    script.on_rest = [rests_before](double) {
        if (script.rests.size() - rests_before == CHARGE_FRAMES)
            charged = {script.seconds, script.slept_seconds, script.present_seconds, Clock::now()};
    };
    spin_wheel();
    return script.seconds - charged.asked;
}

// One spin in real time, with its report.
void time_spin()
{
    const Clock::time_point begin = Clock::now();
    play_spin();
    const double wall = seconds_since(charged.at);
    const double rest_wall = script.slept_seconds - charged.slept;
    const double present_wall = script.present_seconds - charged.presented;
    std::printf("spin: %.2f s in all; after the charge %.3f s over rests of %.3f s: %.3f\n",
                seconds_since(begin), wall, designed_seconds, wall / designed_seconds);
    std::printf("      slept %.3f s, the game's own work %.3f s, presented %.3f s\n", rest_wall,
                wall - rest_wall - present_wall, present_wall);
}

}  // namespace

int main(int argc, char **argv)
{
    const int spins = argc > 1 ? std::atoi(argv[1]) : 1;
    init_game();
    script.mouse(680, 500, 1);
    script.random_default = 4;
    use_scripted_platform(script);
    layout_board();
    draw_table();
    designed_seconds = play_spin();
    script.real_time = true;
    script.really_present = true;
    draw_table();
    present_frame();
    for (int i = 0; i < spins; ++i)
        time_spin();
    free_assets();
    return 0;
}
