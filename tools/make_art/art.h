// The art generator's parts: the studio background, the prize wheel and the
// sprite sheet's groups of regions, painted in one palette.
#pragma once

#include "paint.h"

#include <numbers>
#include <string>

namespace art {

inline constexpr float PI = std::numbers::pi_v<float>;

// The game's palette: a night-blue studio, gold trim, teal light.
namespace palette {
inline const Col NIGHT = rgb(6, 8, 26);
inline const Col NAVY = rgb(16, 22, 62);
inline const Col INDIGO = rgb(38, 30, 96);
inline const Col VIOLET = rgb(84, 40, 128);
inline const Col GOLD_LIGHT = rgb(255, 238, 170);
inline const Col GOLD = rgb(232, 178, 58);
inline const Col GOLD_DARK = rgb(122, 78, 14);
inline const Col TEAL = rgb(0, 122, 122);
inline const Col TEAL_LIGHT = rgb(120, 220, 226);
inline const Col IVORY = rgb(252, 248, 234);
inline const Col INK = rgb(14, 20, 58);
inline const Col WHITE = rgb(255, 255, 255);
inline const Col BLACK = rgb(0, 0, 0);
}  // namespace palette

// Trim shared by the sprites.
// Metallic gold running down a shape from y0 to y1.
Paint gold_sheen(float y0, float y1);
// A soft shadow of a shape, offset by (dx, dy).
void drop_shadow(Canvas &c, const Sdf &s, float dx, float dy, float soft, float alpha);
// A ring of n light bulbs of radius `size` at radius r about (cx, cy).
void bulbs(Canvas &c, float cx, float cy, float r, int n, float size);
// A straight spoke from radius `from` to `to` about (cx, cy) at `angle`.
Sdf spoke(float cx, float cy, float angle, float from, float to, float half_width);
// A domed hub with a gold star in a gold ring of the given radius.
void star_hub(Canvas &c, float cx, float cy, float radius);
// A framed plate: a rim of `rim` pixels of `rim_paint` round a face.
void framed(Canvas &c, const Sdf &outer, float rim, const Paint &rim_paint, const Paint &face);

// The studio behind the table: 800 x 600, opaque.
Canvas paint_studio();
// The prize wheel picture, magenta outside its disc.
Image paint_wheel();

// The groups of sheet regions; each paints its regions at their places.
// `studio` is the background the sprites are shown on in the game.
void paint_board_art(Image &sheet, const Canvas &studio);
void paint_fittings(Image &sheet, const Canvas &studio);
void paint_scenery(Image &sheet, const Canvas &studio);

// Writes the preview pictures into `dir` from the files in `media_dir`.
bool write_previews(const std::string &media_dir, const std::string &font_path,
                    const std::string &dir);

}  // namespace art
