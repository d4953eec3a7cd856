// Where the game's pictures lie: the sprite sheet's regions (the game's own
// table, drawing/sprite_sheet.h), the letters and caption painted on them,
// and the layout of the prize wheel under its pointer.
//
// The art generator paints each region at exactly its place from these
// tables, and the tests read the same tables to check the files it wrote.
#pragma once

#include "drawing/sprite_sheet.h"
#include "puzzle/puzzle.h"
#include "wheel/wheel.h"

#include <cmath>
#include <string>

namespace art {

using sheet::Region;
using namespace sheet;

// The letter of glyph and key n (from 1), as written, from the game's
// alphabet; and the end-of-game caption (its seventh glyph is the blank
// between the words).
inline const char *letter_written(int n) { return POLISH_LETTERS[n - 1].written; }
constexpr const char *CAPTION[11] = {"K", "O", "N", "I", "E", "C", "", "G", "R", "Y", "!"};

// The prize wheel: a square picture whose opaque part is a disc about its
// centre, which the game places at (703, 513) on the screen.
constexpr int WHEEL_SIZE = 340;
constexpr float WHEEL_RADIUS =
    165.5f;  // reaches under the pointer's tip, clear of the scoreboard strip
constexpr int WHEEL_SCREEN_X = 703;
constexpr int WHEEL_SCREEN_Y = 513;

// The screen pixel the resting pointer's tip touches (the pointer sprite is
// drawn at (579, 368)); the segment that lies there is the spin's result.
constexpr int POINTER_TIP_X = 604;
constexpr int POINTER_TIP_Y = 393;

// The fill of each value a field of the wheel carries: -1 BANKRUT, 0 STOP,
// otherwise the prize per consonant.
struct FieldFill {
    int value;
    unsigned char r, g, b;
};
constexpr FieldFill FIELD_FILLS[] = {
    {0, 244, 242, 236},  {-1, 16, 16, 22},    {50, 0, 156, 156},    {100, 250, 204, 32},
    {150, 122, 62, 198}, {200, 244, 124, 22}, {250, 44, 170, 70},   {300, 32, 92, 206},
    {400, 212, 30, 42},  {500, 236, 84, 150}, {1000, 58, 192, 236}, {1500, 222, 170, 40},
};

// Segment k of the wheel (0..19), in the order of the game's prize table:
// its label and fill.
struct Segment {
    std::string label;
    unsigned char r, g, b;
};
inline Segment wheel_segment(int k)
{
    const int value = prize_table[k];
    const std::string label = value < 0 ? "BANKRUT" : value == 0 ? "STOP" : std::to_string(value);
    for (const FieldFill &fill : FIELD_FILLS)
        if (fill.value == value)
            return {label, fill.r, fill.g, fill.b};
    return {label, 255, 0, 255};  // a value with no fill shows magenta
}

// The angle in radians at which the game draws the wheel turned by `units`
// degree units: 3.14 / 180 per unit, rounded to a float as the game does.
inline float wheel_radians(int units) { return float(units * 3.14 / 180); }

// Where segment k's centre lies on the wheel picture, as an angle in radians
// (0 along +x, growing clockwise as y grows downwards): the resting wheel,
// turned by 18k + 1 units, brings it under the pointer's tip.
inline double segment_centre(int k)
{
    double tip =
        std::atan2(POINTER_TIP_Y + 0.5 - WHEEL_SCREEN_Y, POINTER_TIP_X + 0.5 - WHEEL_SCREEN_X);
    return tip - wheel_radians(18 * k + 1);
}

}  // namespace art
