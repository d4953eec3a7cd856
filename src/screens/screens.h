// Screens: the title sequence, the offer of a saved game, the two help screens
// and the end of the game.
#pragma once

// The emblem and title fading in and out; runs once at start, until a click
// or a key skips it.
void play_intro();

// The game description, up while a mouse button is held.
void show_rules();

// The information screen, up while a mouse button is held.
void show_info();

// The end of the game, drawn in every pass once the third stage is over.
void draw_game_over();

// What the player answered to the offer of a saved game.
constexpr int ANSWER_QUIT = -1;     // Escape, the exit button or the close box: the end
constexpr int ANSWER_NEW_GAME = 0;  // N: a new game
constexpr int ANSWER_CONTINUE = 1;  // T: the saved game goes on

// Shows the saved game, already in the record, on the table and asks
// "Kontynuować zapisaną grę? (T/N)" until it is answered.
int ask_to_continue();
