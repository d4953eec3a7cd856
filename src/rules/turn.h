// What the files of the turn rules share among themselves.
#pragma once

#include <allegro5/allegro.h>

#include <string>

// The cash text of one player's box, right-aligned at the box's column 138.
void draw_cash(int player);

// A message in the message line, in place of whatever stood there.
void show_message(const char *text, ALLEGRO_COLOR colour);

// A refused move: the message line says what to do instead, and keeps it
// while the pointer rests where it was clicked.
void refuse_move(const char *what_to_do);

// A letter was picked: whatever the message line said before, a refusal or
// whose turn it was, is no longer true and goes.
void clear_message_line();

// The turn has passed: the message line names the player to move until
// that player acts.
void announce_turn();

// The message line names the player who completed the phrase.
void announce_solver();

// The prompt line under the keys, back to the bare table.
void restore_prompt_line();

// A line of the prompt under the keys, over its dark shadow.
void draw_prompt(const char *text, ALLEGRO_COLOR face);

// A line of texts.h about the computer, with the number of the seat it
// plays now.
std::string computer_line(const char *format);
