// A scripted outside world behind the game's seams (platform/platform.h), for
// the programs that play the game's own code with no player at the
// controls: the tests, the benchmarks and the screenshot program. The mouse
// and the keyboard answer what the script set, the random generator a fixed
// sequence; rests and waits take no time (virtual time) or their real time;
// and the script records what the game did through the seams: its rests and
// waits, sounds, captures and presents, with the wall time of real rests and
// presents for the benchmarks.
//
// Typical use, once init_game has opened the display and loaded the assets:
//
//     ScriptedPlatform script;
//     script.mouse(680, 500, 1);      // the pointer on the wheel, left button down
//     script.randoms = {4};           // the next rand() returns 4
//     use_scripted_platform(script);  // every seam now answers from `script`
//     spin_wheel();                   // the game's own code, in virtual time
//     use_real_platform();
//
// Each seam's scripted answer is one function in scripted_platform.cpp,
// named in its table SCRIPTED_PLATFORM: a new seam of platform.h gets its
// answer there, with a field here for what a script sets or reads.
#pragma once

#include "platform/platform.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

#include <deque>
#include <utility>
#include <functional>
#include <vector>

struct SoundPlayed {
    ALLEGRO_SAMPLE *sample;
    float gain, speed;
};

struct ScriptedPlatform {
    // How the seams behave.
    bool real_time = false;       // rests and waits really sleep; else they take no time
    bool really_present = false;  // also show frames on the display (slower)
    bool really_play = true;      // also play sounds (silent without a sound device)
    // Virtual seconds each present takes, standing for the time a frame
    // takes to draw and show on a slow renderer; none by default.
    double present_cost = 0;

    // Scripted input: what the next mouse and keyboard captures return. A
    // press of the first button, or a key going down, also queues the
    // control the window's events would give (in `controls`).
    void mouse(int x, int y, int buttons);
    void key(int keycode, bool down);
    // A click too quick for any capture: a quick click and its press; a
    // tap when made by a finger.
    void quick_click(int x, int y, bool touch = false);
    // A finger on the touch screen at (x, y), or lifted there.
    void finger(int x, int y, bool down);
    PointerState mouse_input{};
    KeysHeld keyboard_input{};
    std::deque<int> randoms;  // answers of the next rand() calls
    std::deque<int> typed;    // characters typed, taken one by one (code points)
    // Clicks too quick for a capture to see (press and release between two
    // captures), at picture pixels, taken one by one.
    std::deque<PointerState> clicks;
    std::deque<Control> controls;  // controls, taken one by one
    // An online table: the moves and snapshots it sends, taken one by one
    // (of the snapshots waiting, the newest), and what the game sent it.
    std::deque<TableMove> table_moves;
    std::deque<TableSnapshot> table_snapshots;
    std::vector<TableMove> moves_sent;
    std::vector<TableSnapshot> snapshots_sent;
    int random_default = 0;  // the answer of rand() once `randoms` is empty

    // Hooks; each is called through a copy of itself, so it may replace or
    // clear itself.
    // At every mouse capture, before it is answered, with the number of
    // mouse captures made so far: lets a script change the input as the
    // game's own loops poll (release the button after n frames, say).
    std::function<void(int captures)> on_mouse_capture;
    // At every rest, after it, with the rest's length.
    std::function<void(double seconds)> on_rest;
    // At every wait for input, before it, with its limit: input a script
    // sets here arrives during the wait.
    std::function<void(double seconds)> on_wait;

    // What the game did.
    // Its clock: the sum of every rest, of what every wait lasted and of the
    // presents' cost.
    double seconds = 0;
    std::vector<double> rests;  // every rest, in order
    // Every wait for input, in order, with the seconds it lasted: its whole
    // limit, or none when input had come since the latest captures.
    std::vector<double> waits;
    std::vector<SoundPlayed> sounds;
    int mouse_captures = 0;
    int keyboard_captures = 0;
    int presents = 0;            // frames presented
    int window_switches = 0;     // switches between the window and the full screen
    double slept_seconds = 0;    // wall time of the rests and waits, in real time
    double present_seconds = 0;  // wall time of the real presents
};

// Puts `script` behind the game's seams: from now on every seam answers
// from it and records into it, until use_real_platform.
void use_scripted_platform(ScriptedPlatform &script);

// Puts the real outside world back behind the seams.
void use_real_platform();
