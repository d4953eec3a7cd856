// Benchmark of the title sequence on a real display.
//
// The sequence is 1,998 frames paced by rests of 2 ms, 3.996 s in all; the
// drawing and the present of each frame come out of those rests, as long as
// they take less. This plays it with the real rests and the real present
// and prints its wall time over 3.996 s, with where the time went: rests as
// slept, presents, and the rest (the tinted drawing of the emblem and the
// caption), and the processor time the process used meanwhile, all its
// threads together (the GL driver's among them). Run it without a sound
// device: on a null ALSA device the sound mixer never waits and its
// thread's time would swell the processor figure.
//
// Run from the repository root under a display:
//     build/intro_bench [runs]
#include "program/program.h"
#include "screens/screens.h"
#include "scripted_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double RESTS_SECONDS = 1998 * 0.002;

// Real rests and presents, both timed; no input.
ScriptedPlatform script;

// Seconds of processor time used by the whole process so far.
double process_seconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double seconds_since(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

}  // namespace

int main(int argc, char **argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    init_game();
    script.real_time = true;
    script.really_present = true;
    use_scripted_platform(script);
    for (int run = 1; run <= runs; ++run) {
        script.slept_seconds = script.present_seconds = 0;
        const double processor_before = process_seconds();
        const Clock::time_point start = Clock::now();
        play_intro();
        const double wall = seconds_since(start);
        const double processor = process_seconds() - processor_before;
        const double rest_wall = script.slept_seconds, present_wall = script.present_seconds;
        std::printf(
            "title sequence %d: %.3f s, %.3f of its %.3f s of rests\n"
            "  rests %.3f s, presents %.3f s (%.3f ms each), drawing %.3f s;"
            " processor %.3f s (%.3f ms a frame)\n",
            run, wall, wall / RESTS_SECONDS, RESTS_SECONDS, rest_wall, present_wall,
            present_wall / 1998 * 1000, wall - rest_wall - present_wall, processor,
            processor / 1998 * 1000);
    }
    free_assets();
    return 0;
}
