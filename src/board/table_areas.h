// The places on the table that several parts of the game draw in or
// clear, as areas of the 800 x 600 picture.
#pragma once

#include "drawing/areas.h"

constexpr Area area_at(int x, int y, int width, int height)
{
    return {x, y, x + width, y + height};
}

// The message line left of the readout ("Nie ma takiej litery", "Masz za
// mało kasy"): texts centred at MESSAGE_X on the baseline row MESSAGE_Y.
// It reaches x = 390, past the right end of the longest message (382).
constexpr Area MESSAGE_AREA = area_at(150, 410, 240, 28);
constexpr int MESSAGE_X = 285;
constexpr int MESSAGE_Y = 412;

// The wheel's readout right of the message line: the prize under the
// pointer while the wheel turns; cleared as found letters are shown.
constexpr Area READOUT_AREA = area_at(385, 410, 120, 28);

// The turn marker right of the upper row of keys: an arrow to the wheel
// when it may be spun, one to the keys when a letter may be picked.
constexpr Area TURN_MARKER_AREA = area_at(500, 450, 35, 46);
