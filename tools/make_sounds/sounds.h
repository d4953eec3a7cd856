// The recipes of the game's seven sound samples, one function per sample.
#pragma once

#include "synth.h"

Sound make_wheel_click();        // s0: a peg ticking against the pointer
Sound make_letter_found();       // take: a bright ding per occurrence
Sound make_lost_turn();          // s2: a falling "bwop" for STOP and misses
Sound make_letter_shown();       // s7: a soft blip as a letter appears
Sound make_stage_won();          // s5: a brass fanfare on a major chord
Sound make_bankrupt();           // s1: a sad trombone "wah wah wah waaah"
Sound make_consonant_refused();  // take1: a dull double buzz
