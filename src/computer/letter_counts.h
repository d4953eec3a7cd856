// How often each letter occurs in the game's own puzzles, all categories
// together, by key: the computer players' guess of what a phrase holds.
// Written by `puzzles frequencies` from media/h/; a test checks it still
// agrees.
#pragma once

#include "record/game_state.h"

inline constexpr int LETTER_COUNTS[KEY_COUNT + 1] = {
    0,   1501, 62, 239, 457, 87,  439, 992, 110, 63,  219, 131, 1121, 245, 835, 400, 223,
    388, 696,  36, 969, 111, 360, 713, 639, 98,  479, 328, 551, 404,  681, 15,  61,
};
