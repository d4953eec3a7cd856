#include "rules/rules.h"
void handle_letter_pick() {}
void handle_buttons() {}
void draw_scoreboard() {}
