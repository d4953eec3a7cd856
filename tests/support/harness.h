// The test harness: the game started as main starts it, with its seams
// (platform.h) replaced by a scripted outside world (scripted_platform.h):
// scripted input, virtual time, a fixed random sequence and a record of
// sounds and frames.
//
// Typical use, in a test run from the repository root under a display:
//
//     TestGame test;                 // real display and assets, virtual time
//     test.mouse(600, 400, 1);       // the pointer at (600, 400), left button down
//     test.randoms = {3};            // the next rand() returns 3
//     run_frame();                   // one pass of the game's own frame loop
//     EXPECT_EQ(test.seconds, ...);  // the rests it took, in virtual seconds
#pragma once

#include "drawing/screen.h"
#include "record/game_state.h"
#include "scripted_platform.h"

#include <allegro5/allegro.h>

#include <string>

// The script of a test, and the game it plays: every field and hook of
// ScriptedPlatform is the test's to set and read.
struct TestGame : ScriptedPlatform {
    // Starts the game as main does (init_game with the real assets and a real
    // display) but with the seams replaced, then lays out the board. With
    // `with_display` false no display is opened and nothing is loaded: only
    // the seams are replaced (for pure logic tests).
    explicit TestGame(bool with_display = true);
    ~TestGame();

    bool has_display;
};

// Reads one pixel of the composed screen.
ALLEGRO_COLOR screen_pixel(int x, int y);

// Draws every call the drawing helpers kept for the screen, as a present
// would: a test that draws on the screen without the helpers does it after.
inline void complete_drawing() { screen_bitmap(); }
