// Turn rules: letter picks and scoring, the buttons and the solve attempt,
// the scoreboard.
#pragma once

// The letter key panel, behind the two rows of keys: painted with the table.
void draw_key_panel();

// The 32 letter keys, the tried ones greyed, and the spin hint; after a
// prize the panel is laid first, which wipes whatever was written over it.
void draw_keys_and_hint();

// The marker telling the player to spin or to pick a letter.
void draw_turn_marker();

// Applies the spin's result and, in the letter phase, the pick of a letter.
void handle_letter_pick();

// Before the spin: a click on an untried key is refused with a word.
void refuse_pick_before_spin();

// The message line in every pass of a stage: whose turn it is while that is
// announced, else the last message while the pointer rests where it was
// clicked, else nothing.
void draw_message_line();

// A notice about the program rather than the move (a seat that changed
// hands, the computer's level, no sound device), on the message line over
// whatever it says, for NOTICE_SECONDS on the game's clock.
constexpr double NOTICE_SECONDS = 2.0;
void post_notice(const char *text);

// The notice while it lasts; once it is over, the line is cleared once for
// what it says next. Drawn last in every pass, and where it was posted.
void draw_notice();

// Seconds until the notice is over, or a negative number when there is
// none: a pass that waits for input waits no longer.
double notice_left();

// The player to move has acted (spun, picked, clicked): the message line no
// longer names them.
void end_turn_announcement();

// The end of the game: the message line names the winner, or the players
// who share the most cash.
void show_winner();

// The four buttons along the bottom, and the start of a solve attempt.
void handle_buttons();

// The left edge of player's box; the boxes stand 163 pixels apart.
int box_x(int player);

// The three player boxes with their cash, the current player marked.
void draw_scoreboard();
