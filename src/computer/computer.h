// Computer players: any seat a person does not play is played by the
// computer, through the pointer as a person plays, and by what the table
// shows as a person reads it (the board, the keys tried, the category, the
// cash), never through the rules' own workings.
//
// Its hand is a second pointer, drawn over the table while it has the turn:
// before each move it thinks a moment (0.4 to 0.9 s), then glides to the
// wheel, a key or the solve button and presses there, holding the wheel as
// long as the strength it chose needs. Every rule, sound and animation is
// then exactly what a person's move gives. The people's clicks and typed
// letters do not play for it; Escape, the help screens, the bottom buttons,
// the seat boxes and the window stay theirs.
#pragma once

#include "record/game_state.h"

// The computer's levels of skill, as in GameState::computer_level.
constexpr int LEVEL_EASY = 0;
constexpr int LEVEL_NORMAL = 1;
constexpr int LEVEL_HARD = 2;

// Whether the computer plays the seat whose turn it is, in a stage.
bool computer_has_turn();

// The pointer at a capture while the computer has the turn: where its hand
// is and whether its button is down.
void move_computer_hand(PointerState &state);

// Seconds until the hand next moves, while the computer has the turn: the
// frame loop waits no longer than this.
double computer_hand_due();

// Shows the hand over the picture while the computer has the turn, and
// hides it when a person has. Called once a pass.
void show_computer_hand();

// A seat changes hands, from a person to the computer (at the level the
// others play) or back; and the level of every computer seat moves on,
// easy, normal, hard, easy again.
void toggle_computer_seat(int player);
void next_computer_level();

// The computer draws its choices from a generator of its own, seeded from
// the clock at start-up; tests seed it.
void seed_computer(unsigned seed);
