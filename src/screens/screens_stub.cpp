#include "screens/screens.h"
void play_intro() {}
void show_rules() {}
void show_info() {}
