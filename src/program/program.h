// The program: start-up and shutdown, and the frame loop.
#pragma once

#include <string>

// Brings up Allegro and its add-ons, seeds the random generator, checks that
// every file the game reads is there and readable and that the puzzle files
// are fit to play, opens the 800 x 600 display and makes ready the art of
// the title sequence; the other assets are decoded meanwhile, on a thread of
// their own where there are threads. A failure prints one line naming what
// failed to standard error and ends the program with status 1.
void begin_start_up();

// Takes every asset the title sequence does not draw: waits for the pictures
// and sounds to be decoded, makes textures of the pictures and loads the
// fonts. An asset that does not decode ends the program as above.
void finish_start_up();

// Both halves at once: the whole start-up, for what does not play the title.
void init_game();

// A quit during the title: the decoding of the assets stops where it is,
// and what finish_start_up would have taken is let go.
void abandon_start_up();

// From now on every rest and wait answers the controls about the program
// (controls.cpp); begin_start_up calls it.
void listen_to_controls();

// With OBROTNIK_TIMING naming a file, appends a line to it: `moment`, then
// the time of the steady clock in seconds (on Linux the system's monotonic
// clock, which the launch benchmark reads too). Without it, does nothing.
void note_launch_moment(const char *moment);

// Releases every asset; Allegro itself shuts down when the process exits.
void free_assets();

// A new game: the board cleared, no cash, the first stage to be set up.
void start_new_game();

// What the frame loop does at the end of a pass that changed what the next
// run is to find (a move made, a stage set up, the sound or a seat
// switched): nothing unless the program sets it, as it does where it may end
// unannounced (files.h), to keep the game and the settings as they stand.
extern void (*keep_at_move_end)();

// One pass of the frame loop; returns false when the game is to end
// (Escape, a press on the exit button, or the window closed).
bool run_frame();

// The frame loop: passes until the game is to end. At the end of a game a
// press on the board starts a new one, as Enter does.
void run_frame_loop();

// Keeps the game in progress as the program ends (saved_game.h): a game
// over leaves no save, and a run quit before its first stage began leaves
// the old one.
void keep_game_in_progress();

// The game as an online table carries it: the saved game's text, then the
// resting wheel's angle.
std::string table_state();
