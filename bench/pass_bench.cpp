// Benchmark of one pass of the frame loop on a real display, and of the
// start-up.
//
// The start-up is timed from the program's start to the first frame shown:
// init_game (Allegro, the display, every asset, the puzzle files' check),
// the board layout and the first pass, which deals a stage; the title
// sequence is left out. Then a stage in full play is set up: letters shown
// on the board, used keys, a prize won so the key panel is redrawn, the
// solve button usable and the pointer glowing on a key. Every pass of the
// game draws the board, keys, scoreboard and buttons and presents; the
// passes are timed with the rest (or the wait for input) after each one
// made a no-op, and the median is printed, with the peak resident memory of
// the process. The time of a pass is split into the game's own work (its
// rules, its drawing calls, and the drawing of what they change, which the
// pass does before its present to know whether the frame changed anything)
// and the present, which shows it.
//
// With --fullscreen the game fills the screen, and every present scales
// what changed into the picture's place (1440 x 1080 on a 1920 x 1080
// screen).
//
// Run from the repository root under a display:
//     build/bench/pass_bench [passes] [--fullscreen]
#include "board/board.h"
#include "platform/window.h"
#include "program/program.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"
#include "scripted_platform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// Rests and waits take no time, the pointer stays where it is put and no
// key is down; every frame is shown on the display, and its showing timed.
// Every random answer 1 deals "KTO RANO WSTAJE TEMU PAN BÓG DAJE":
// category 1, its second puzzle.
ScriptedPlatform script;

double ms_since(Clock::time_point from)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
}

double median(std::vector<double> &values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Shows every occurrence of the letters of `shown` and marks the keys of
// `used` tried, as the picks of a stage would have.
void play_to_mid_stage(const char *shown, const char *used)
{
    for (const char *letter = used; *letter; ++letter)
        game.key_used[key_of_byte(*letter)] = 1;
    game.hidden_count = 0;
    for (int cell = 1; cell <= CELL_COUNT && cell <= int(game.puzzle_text.size()); ++cell) {
        if (game.cell_face[cell] != FACE_HIDDEN)
            continue;
        if (std::strchr(shown, game.puzzle_text[cell - 1])) {
            game.cell_face[cell] = FACE_SHOWN;
            game.cell_letter[cell] = key_of_byte(game.puzzle_text[cell - 1]);
        } else {
            ++game.hidden_count;
        }
    }
    game.player_cash[0] = 700;
    game.player_cash[1] = 2100;
    game.player_cash[2] = 2050;
    game.current_player = 2;
    game.spin_value = 300;
    game.letter_phase = 1;
    game.consonant_count = 1;
    game.wheel_locked = 0;
}

double peak_megabytes()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main(int argc, char **argv)
{
    const Clock::time_point start = Clock::now();
    int passes = 2000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--fullscreen") == 0)
            use_window_settings({.fullscreen = true});
        else
            passes = std::max(1, std::atoi(argv[i]));
    }
    init_game();
    script.really_present = true;
    script.random_default = 1;
    use_scripted_platform(script);
    layout_board();
    run_frame();
    const double startup = std::chrono::duration<double>(Clock::now() - start).count();

    play_to_mid_stage("KTORANWSJEMP", "AJKNRSTWYCEMOP");
    const int u = key_of_byte('U');
    script.mouse(game.key_x[u] + 14, game.key_y[u] + 17, 0);  // the pointer on the key of U
    std::vector<double> times, own, presents;
    for (int i = 0; i < passes; ++i) {
        const double presented = script.present_seconds;
        const Clock::time_point before = Clock::now();
        run_frame();
        times.push_back(ms_since(before));
        presents.push_back((script.present_seconds - presented) * 1000);
        own.push_back(times.back() - presents.back());
    }
    const double middle = median(times);
    std::printf("window: %d x %d, the picture %d x %d in it\n",
                al_get_display_width(window_display), al_get_display_height(window_display),
                picture_place.w, picture_place.h);
    std::printf("start-up to the first frame: %.3f s\n", startup);
    std::printf(
        "frame-loop pass: median %.3f ms, fastest %.3f ms, 90th percentile %.3f ms"
        " over %d passes\n",
        middle, times.front(), times[passes * 9 / 10], passes);
    std::printf(
        "  medians: the game's own work and drawing what changed %.3f ms,"
        " showing it %.3f ms\n",
        median(own), median(presents));
    std::printf("peak resident memory: %.1f MB\n", peak_megabytes());
    free_assets();
    return 0;
}
