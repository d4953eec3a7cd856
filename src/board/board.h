// The board and the pointer: the places of the board's cells and keys, the
// tiles drawn on them, and the pointer the game reads, with the element of
// the table under it.
#pragma once

#include "platform/platform.h"
#include "record/game_state.h"

// Who moves for the seat whose turn it is: a hand. The person at this
// screen (the mouse or a finger, the keyboard's stand-ins, quick clicks and
// typed letters) or the computer. Every kind meets the rules only through
// the pointer it moves, so the rules and the frame loop never ask which
// kind plays: a new kind of hand is a new row of pointer.cpp's HANDS.
struct Hand {
    // Moves the pointer at a capture: `state` comes as the mouse was
    // captured, and leaves as the hand has the pointer; `button_was_up`
    // tells whether the capture before showed no button down.
    void (*move_pointer)(PointerState &state, bool button_was_up);
    // Seconds until the hand moves by itself, or a negative number when it
    // moves only with input: a pass that waits for input waits no longer.
    double (*moves_in)();
    // Shows the hand's own look over the table (the computer's gold hand),
    // or none. Once a pass.
    void (*show)();
};

// The hand that plays the seat whose turn it is.
const Hand &hand_to_move();

// An online table (table_hand.cpp). Whether a move from the table is being
// played or is due now: it is played before anything else, whoever plays
// the seat here.
bool table_move_due();
// Whether the seat whose turn it is is played at another screen.
bool seat_played_elsewhere();
// The pointer at a capture while the table's hand moves: where the move is
// made and whether the button is down.
void move_table_hand(PointerState &state);
// Seconds until the table's hand moves, or a negative number at a game of
// one screen: while another screen has the turn, the game looks for its
// moves now and then.
double table_hand_due();
// A snapshot from the host to take now, once the moves it holds were
// played: true with it. The moves it holds are no longer played.
bool table_snapshot_due(TableSnapshot *snapshot);
// The number of the newest move from the table the game holds.
int table_moves_played();
// Forgets the table's moves and snapshot: a game of one screen again.
void leave_table_hand();

// Tells the table of a move the rules took, when this screen's own hand made
// it (the person's, or the computer's at the screen that runs the game);
// nothing at a game of one screen, or for a move the table sent.
void report_move(TableMove::Kind kind, int value);

// Captures the pointer into game.mouse_state: the mouse, in picture pixels,
// as the hand to move has it (see pointer.cpp).
void capture_pointer();

// Waits until every mouse button is up (the keyboard's stand-ins too),
// capturing the pointer each time input comes. The first test uses the
// latest capture, so a click already released ends it at once. The game
// sleeps meanwhile: nothing on the screen changes while a button is held.
void wait_for_release();

// The element of the table at picture pixel (x, y): a key 1..32, a HOT_
// item, or HOT_NOTHING.
int hot_item_at(int x, int y);

// Reads the mouse and names the element under the pointer in hot_item. The
// position and buttons it reports are those of the previous capture.
void poll_mouse();

// Places the 48 board cells and the 32 letter keys, all empty.
void layout_board();

// The 48 tiles, with the glyphs of the shown letters unless `with_letters`
// is false (the end of the game shows the empty board).
void draw_board(bool with_letters);

// The glyph of cell's letter on its tile.
void draw_letter_on_tile(int cell);

// Empties the board and the keys and ends the turn's letter phase.
void clear_board();
