// Turn rules: letter picks and scoring, the buttons and the solve attempt,
// the scoreboard.
#pragma once

// Applies the spin's result and, in the letter phase, the pick of a letter.
void handle_letter_pick();

// The four buttons along the bottom, and the start of a solve attempt.
void handle_buttons();

// The three player boxes with their cash, the current player marked.
void draw_scoreboard();
