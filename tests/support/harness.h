// The test harness: the game's seams (platform.h) replaced by scripted input,
// virtual time, a fixed random sequence and a record of sounds and frames.
//
// Typical use, in a test run from the repository root under a display:
//
//     TestGame test;                 // real display and assets, virtual time
//     test.mouse(600, 400, 1);       // the pointer at (600, 400), left button down
//     test.randoms = {3};            // the next rand() returns 3
//     run_frame();                   // one pass of the game's own frame loop
//     EXPECT_EQ(test.seconds, ...);  // the rests it took, in virtual seconds
#pragma once

#include "shell/game_state.h"
#include "shell/platform.h"

#include <allegro5/allegro.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

struct SoundPlayed {
    ALLEGRO_SAMPLE *sample;
    float gain, speed;
};

struct TestGame {
    // Starts the game as main does (init_game with the real assets and a real
    // display) but with the seams replaced, then lays out the board. With
    // `with_display` false no display is opened and nothing is loaded: only
    // the seams are replaced (for pure logic tests).
    explicit TestGame(bool with_display = true);
    ~TestGame();

    // Scripted input: what the next mouse and keyboard captures return.
    void mouse(int x, int y, int buttons);
    void key(int keycode, bool down);

    // Called at every mouse capture, before the capture is answered, with the
    // number of mouse captures made so far: lets a test change the input as
    // the game's own loops poll (release the button after n frames, say).
    std::function<void(int captures)> on_mouse_capture;
    // Called at every rest, with the rest's length.
    std::function<void(double seconds)> on_rest;
    // Called at every wait for input, with its limit: input a test scripts
    // here arrives during the wait.
    std::function<void(double seconds)> on_wait;

    ALLEGRO_MOUSE_STATE mouse_input{};
    ALLEGRO_KEYBOARD_STATE keyboard_input{};
    std::deque<int> randoms;  // answers of the next rand() calls; 0 when empty
    std::deque<int> typed;    // characters typed, taken one by one (code points)

    // What the game did.
    double seconds = 0;           // virtual time: the sum of all rests
    std::vector<double> rests;    // every rest, in order
    // Every wait for input, in order, with the virtual seconds it lasted: its
    // whole limit, or none when input had come since the latest captures.
    std::vector<double> waits;
    std::vector<SoundPlayed> sounds;
    int mouse_captures = 0;
    int keyboard_captures = 0;
    int presents = 0;             // frames presented
    bool really_present = false;  // also show frames on the display (slower)

    bool has_display;
};

// The one TestGame alive, reached by the replaced seams.
extern TestGame *current_test;

// Reads one pixel of the composed screen.
ALLEGRO_COLOR screen_pixel(int x, int y);

// Saves the composed screen as a PNG (for looking at a test's picture).
void save_screen(const std::string &path);
