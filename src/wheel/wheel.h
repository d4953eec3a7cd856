// The wheel: its spin and the table drawn around the board.
#pragma once

#include "puzzle/open_rules.h"  // prize_table, the wheel's fields

// Paints the stage's scenery into the background and shows it with the
// resting wheel, its pointer and the stage pips.
void draw_table();

// Charges the power meter while the button is held, then turns the wheel to
// a prize, STOP or BANKRUT and leaves the result in spin_value.
void spin_wheel();

// The wheel at rest, one unit ahead of wheel_angle (where the spin's
// swing-back left it), with its pointer and one pip per stage reached, three
// at most.
void draw_resting_wheel();

// The pointer above the wheel, at rest or bent one pixel to the right by a
// passing peg.
void draw_pointer(bool deflected);

// The category plate above the board with the label of category_no: its
// top `rows` rows (44 with the table, 40 over it once the puzzle is chosen).
void draw_category_plate(int rows);

// The plate with no label, once the game is over and no category is played.
void draw_bare_category_plate();

// The power meter's label "SIŁA RUCHU": painted with the table and written
// again by the spin over each bar piece and drain step.
void draw_meter_label();

// The speaker mark in the table's top-left corner: with waves while the
// game sounds, crossed out while it is muted, crossed out and dimmed where
// no sound device was found.
void draw_sound_mark();
