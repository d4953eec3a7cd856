// Screens: the title sequence, the two help screens and the end of the game.
#pragma once

// The emblem and title fading in and out; runs once at start.
void play_intro();

// The game description, up while a mouse button is held.
void show_rules();

// The information screen, up while a mouse button is held.
void show_info();

// The end of the game, drawn in every pass once the third stage is over.
void draw_game_over();
