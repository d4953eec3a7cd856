// The program: start-up and shutdown, and the frame loop.
#pragma once

// Brings up Allegro and its add-ons, seeds the random generator, opens the
// 800 x 600 display and loads every asset. A failure prints one line naming
// what failed to standard error and ends the program with status 1.
void init_game();

// Releases every asset; Allegro itself shuts down when the process exits.
void free_assets();

// One pass of the frame loop; returns false when the game is to end
// (Escape, a click on the exit area, or the window closed).
bool run_frame();

// The frame loop: passes until the game is to end.
void run_frame_loop();
