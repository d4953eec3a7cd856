#include "wheel/wheel.h"
void draw_table() {}
void draw_keys_and_hint() {}
void draw_turn_marker() {}
void spin_wheel() {}
