// Benchmark of the strongest wheel spin on a real display.
//
// The spin paces itself only by its rests, so every millisecond spent on
// drawing and presenting a frame makes it last longer than its rests. This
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
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/shell.h"
#include "wheel/wheel.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CHARGE_FRAMES = 41;

// What one spin took, measured from the end of its charge.
struct Measure {
    int rests;                // rests taken so far, the charge's included
    double rest_sum;          // seconds of rest asked for after the charge
    double rest_wall;         // seconds actually slept after the charge
    double present_wall;      // seconds spent presenting after the charge
    Clock::time_point start;  // the end of the charge's last rest
};

Measure measure;

double seconds_since(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void rest_timed(double seconds)
{
    const Clock::time_point before = Clock::now();
    REAL_PLATFORM.rest(seconds);
    if (++measure.rests == CHARGE_FRAMES) {
        measure.start = Clock::now();
    } else if (measure.rests > CHARGE_FRAMES) {
        measure.rest_sum += seconds;
        measure.rest_wall += seconds_since(before);
    }
}

void present_timed()
{
    const Clock::time_point before = Clock::now();
    REAL_PLATFORM.present();
    if (measure.rests >= CHARGE_FRAMES)
        measure.present_wall += seconds_since(before);
}

// The button stays down for the whole charge, so it ends at 41 frames.
void hold_button(ALLEGRO_MOUSE_STATE *state)
{
    *state = ALLEGRO_MOUSE_STATE{};
    state->x = 680;
    state->y = 500;
    state->buttons = 1;
}

void keys_up(ALLEGRO_KEYBOARD_STATE *state) { *state = ALLEGRO_KEYBOARD_STATE{}; }

int strongest_extra() { return 4; }

// One spin from the table's resting wheel, as the frame loop starts it.
void play_spin()
{
    measure = Measure{};
    game.mouse_state.buttons = 1;
    game.spin_done = 0;
    const Clock::time_point begin = Clock::now();
    spin_wheel();
    const double wall = seconds_since(measure.start);
    std::printf("spin: %.2f s in all; after the charge %.3f s over rests of %.3f s: %.3f\n",
                seconds_since(begin), wall, measure.rest_sum, wall / measure.rest_sum);
    std::printf("      slept %.3f s, the game's own work %.3f s, presented %.3f s\n",
                measure.rest_wall, wall - measure.rest_wall - measure.present_wall,
                measure.present_wall);
}

}  // namespace

int main(int argc, char **argv)
{
    const int spins = argc > 1 ? std::atoi(argv[1]) : 1;
    init_game();
    platform.rest = rest_timed;
    platform.present = present_timed;
    platform.capture_mouse = hold_button;
    platform.capture_keyboard = keys_up;
    platform.random = strongest_extra;
    layout_board();
    draw_table();
    present_frame();
    for (int i = 0; i < spins; ++i)
        play_spin();
    free_assets();
    return 0;
}
