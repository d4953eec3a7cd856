// Screens: the title sequence and the two help screens.
#pragma once

// The emblem and title fading in and out; runs once at start.
void play_intro();

// The game description, up while a mouse button is held.
void show_rules();

// The information screen, up while a mouse button is held.
void show_info();
