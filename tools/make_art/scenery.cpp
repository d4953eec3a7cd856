// The table's scenery on the sprite sheet: the emblem behind the board, the
// light columns, the wheel's backdrop with its housing, the wheel's pointer
// at rest and bent by a peg, and the turn marker.
#include "art.h"
#include "regions.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace art {

namespace {

using palette::GOLD;
using palette::GOLD_DARK;
using palette::GOLD_LIGHT;

// The emblem's wheel: twenty wedges in the wheel's colours, lit from the
// middle, with gold rays between them and glass over the upper half.
void emblem_wheel(Canvas &c, float m, float radius)
{
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            float dx = x + 0.5f - m, dy = y + 0.5f - m, d = std::hypot(dx, dy);
            if (d > radius + 1)
                continue;
            float a = std::atan2(dy, dx) + PI / 2 + PI / 20;
            int k = int(std::floor(a / (2 * PI / 20) + 40)) % 20;
            const Segment s = wheel_segment(k);
            Col f = std::string(s.label) == "BANKRUT" ? rgb(30, 28, 70) : rgb(s.r, s.g, s.b);
            float light = 0.72f + 0.28f * std::exp(-d / 90);
            Col col = mix(scaled(f, light), rgb(255, 250, 230), 0.25f * std::exp(-d / 40));
            Col &p = c.at(x, y);
            p = mix(p, col, std::clamp(radius + 0.5f - d, 0.0f, 1.0f));
        }
    Field rays(c.w, c.h);
    for (int k = 0; k < 20; k++)
        rays = either(rays, shape(c.w, c.h,
                                  spoke(m, m, -PI / 2 + PI / 20 + k * 2 * PI / 20, 40, radius, 1)));
    fill(c, rays, solid(rgb(255, 226, 140)));
    Sdf glass = intersect(circle(m, m, radius), ellipse(m, m - 52, 108, 72));
    fill(c, glass,
         vertical({{m - radius, rgb(255, 255, 255, 0.24f)}, {m + 10, rgb(255, 255, 255, 0.0f)}}));
}

// The emblem: a small prize wheel in a gold ring of bulbs, with a star hub.
void paint_emblem(Image &sheet, const Canvas &studio)
{
    const Region &r = EMBLEM;
    Canvas c(r.w, r.h);
    float m = r.w / 2.0f;
    fill(c, circle(m, m, m - 1), radial(m, m, {{0, rgb(40, 34, 110)}, {m, rgb(10, 10, 40)}}));
    emblem_wheel(c, m, 124);
    Sdf channel = subtract(circle(m, m, 138), circle(m, m, 124));
    fill(c, channel, bevelled(channel, solid(rgb(22, 18, 64)), 3, -0.9f));
    Sdf ring = subtract(circle(m, m, m - 1), circle(m, m, 138));
    fill(c, ring, bevelled(ring, gold_sheen(0, r.h), 5, 1.2f));
    fill(c, outline(circle(m, m, 138), 1.3f), solid(rgb(90, 56, 10)));
    bulbs(c, m, m, 146.5f, 28, 4.2f);
    star_hub(c, m, m, 48);
    place(sheet, c, r.x, r.y, on_picture(studio, 10, 10));
}

// A light column seen between the tiles: a glowing glass rod on a gold
// foot. Painted the way it stands on the screen, stored upside down.
void paint_column(Image &sheet)
{
    const Region &r = COLUMN_STRIP;
    Canvas c(r.w, r.h);
    float m = r.w / 2.0f;
    Sdf rod = round_rect(m - 2.5f, -4, m + 2.5f, r.h - 8, 2.5f);
    glow(c, blur(shape(c.w, c.h, rod), 3.5f), rgb(90, 200, 255), 0.9f);
    fill(c, rod,
         horizontal({{m - 2.5f, rgb(120, 200, 255)},
                     {m - 0.5f, rgb(235, 250, 255)},
                     {m + 2.5f, rgb(60, 140, 230)}}));
    Sdf foot = round_rect(1, r.h - 12, r.w - 1, r.h, 2);
    fill(c, foot, bevelled(foot, gold_sheen(r.h - 12, r.h), 2.5f, 1.2f));
    Sdf collar = round_rect(3, r.h - 16, r.w - 3, r.h - 11, 1.5f);
    fill(c, collar, bevelled(collar, gold_sheen(r.h - 16, r.h - 11), 1.5f, 1.0f));
    Canvas flipped(r.w, r.h);
    for (int y = 0; y < r.h; y++)
        for (int x = 0; x < r.w; x++)
            flipped.at(x, y) = c.at(x, r.h - 1 - y);
    place(sheet, flipped, r.x, r.y, on(rgb(22, 22, 66)));
}

// The pointer's pivot on the wheel's housing, and the length of its blade
// to the tip, on the screen.
constexpr float TIP_X = POINTER_TIP_X + 0.5f, TIP_Y = POINTER_TIP_Y + 0.5f;
constexpr float BLADE = 21;

// One pointer sprite drawn at (ox, 368): a red blade from a gold pivot to
// the tip, turned by `bend` radians. The pivot lies outside the wheel, so
// it stays in place when a peg bends the blade; only the blade moves, over
// the wheel, which the game redraws under it in every frame.
void paint_pointer(Image &sheet, const Region &r, float ox, float bend, const Canvas &studio)
{
    Canvas c(r.w, r.h);
    const float oy = 368;
    float ux = TIP_X - WHEEL_SCREEN_X, uy = TIP_Y - WHEEL_SCREEN_Y;
    float len = std::hypot(ux, uy);
    ux /= -len, uy /= -len;  // from the pivot towards the wheel's centre
    float mx = TIP_X - BLADE * ux - ox, my = TIP_Y - BLADE * uy - oy;
    float cb = std::cos(bend), sb = std::sin(bend);
    float vx = ux * cb - uy * sb, vy = ux * sb + uy * cb;
    float tx = mx + BLADE * vx, ty = my + BLADE * vy;
    float nx = -vy, ny = vx;
    Sdf blade = polygon({{mx + 6 * nx - 2 * vx, my + 6 * ny - 2 * vy},
                         {mx + 5 * nx + 8 * vx, my + 5 * ny + 8 * vy},
                         {tx + 0.6f * nx, ty + 0.6f * ny},
                         {tx + 0.5f * vx, ty + 0.5f * vy},
                         {tx - 0.6f * nx, ty - 0.6f * ny},
                         {mx - 5 * nx + 8 * vx, my - 5 * ny + 8 * vy},
                         {mx - 6 * nx - 2 * vx, my - 6 * ny - 2 * vy}});
    drop_shadow(c, blade, 1.5f, 2, 1.5f, 0.55f);
    fill(c, grow(shape(c.w, c.h, blade), 0.8f), solid(rgb(60, 0, 6)));
    Paint red = [=](float x, float y) {
        float across = (x - mx) * nx + (y - my) * ny;
        return across < 0 ? rgb(255, 70, 60) : rgb(190, 16, 26);
    };
    fill(c, blade, bevelled(blade, red, 2, 1.0f));
    Sdf cap = circle(mx, my, 6);
    drop_shadow(c, cap, 1, 1.5f, 1.5f, 0.6f);
    fill(c, cap,
         bevelled(cap, radial(mx - 2.5f, my - 2.5f, {{0, GOLD_LIGHT}, {4, GOLD}, {9, GOLD_DARK}}),
                  3, 1.2f));
    fill(c, circle(mx - 2, my - 2.2f, 1.5f), solid(rgb(255, 255, 240, 0.9f)));
    place(sheet, c, r.x, r.y, on_picture(studio, int(ox), int(oy)));
}

// The turn marker: a gold arrow pointing left, towards the letter keys.
void paint_marker(Image &sheet, const Canvas &studio)
{
    const Region &r = TURN_MARKER;
    Canvas c(r.w, r.h);
    Sdf arrow =
        polygon({{1.5f, 14}, {13, 2.5f}, {13, 9}, {23.5f, 9}, {23.5f, 19}, {13, 19}, {13, 25.5f}});
    drop_shadow(c, arrow, 1, 1.5f, 1.2f, 0.7f);
    fill(c, grow(shape(c.w, c.h, arrow), 0.9f), solid(rgb(70, 40, 0)));
    fill(c, arrow, bevelled(arrow, gold_sheen(2, 26), 3, 1.3f));
    place(sheet, c, r.x, r.y, on_picture(studio, 500, 470));
}

// The speaker mark in the table's top-left corner, which switches all
// sound: a gold speaker, with two waves in front of it while sound plays,
// and a red cross in their place while it is off.
void paint_sound_mark(Image &sheet, const Region &r, bool on, const Canvas &studio)
{
    Canvas c(r.w, r.h);
    Sdf speaker = polygon({{2.5f, 8}, {7, 8}, {13, 2.5f}, {13, 19.5f}, {7, 14}, {2.5f, 14}});
    drop_shadow(c, speaker, 1, 1.5f, 1.2f, 0.7f);
    fill(c, grow(shape(c.w, c.h, speaker), 0.8f), solid(rgb(70, 40, 0)));
    fill(c, speaker, bevelled(speaker, gold_sheen(2, 20), 2, 1.2f));
    if (on) {
        for (float radius : {5.5f, 9.5f}) {
            Sdf wave = intersect(outline(circle(12, 11, radius), 1.8f),
                                 polygon({{12, 11}, {26, -3}, {26, 25}}));
            fill(c, wave, solid(rgb(120, 220, 226)));
        }
    } else {
        Sdf cross = unite(spoke(20, 11, PI / 4, -5.5f, 5.5f, 1.4f),
                          spoke(20, 11, -PI / 4, -5.5f, 5.5f, 1.4f));
        fill(c, grow(shape(c.w, c.h, cross), 0.8f), solid(rgb(60, 0, 6)));
        fill(c, cross, solid(rgb(236, 48, 40)));
    }
    place(sheet, c, r.x, r.y, on_picture(studio, 8, 6));
}

// The wheel's backdrop: a housing ring with small lamps round the wheel and
// a halo of light. Inside, where the wheel always covers it, it holds the
// flat grey that shades used keys.
void paint_backdrop(Image &sheet, const Canvas &studio)
{
    const Region &r = WHEEL_BACKDROP;
    Canvas c(r.w, r.h);
    const float cx = 179, cy = 179, R = WHEEL_RADIUS;
    // A halo of light round the housing, fading out before the region's
    // top and left edges, which the screen shows.
    fill(c, shape(c.w, c.h, circle(cx, cy, 260)), [=](float x, float y) {
        float d = std::hypot(x - cx, y - cy);
        float edge = std::min(1.0f, x / 30) * std::min(1.0f, y / 30);
        return rgb(150, 120, 255, 0.55f * std::exp(-std::max(0.0f, d - R) / 22) * edge * edge);
    });
    drop_shadow(c, circle(cx, cy, R + 9), 2, 3, 3, 0.7f);
    Sdf housing = subtract(circle(cx, cy, R + 11), circle(cx, cy, R - 3));
    fill(c, housing,
         bevelled(housing,
                  vertical(
                      {{0, rgb(120, 112, 160)}, {180, rgb(44, 40, 76)}, {350, rgb(20, 18, 40)}}),
                  4, 1.2f));
    fill(c, outline(circle(cx, cy, R + 11), 1.4f), solid(rgb(250, 210, 110)));
    fill(c, outline(circle(cx, cy, R + 1), 1.6f), solid(rgb(40, 26, 8)));
    // Small lamps along the housing.
    bulbs(c, cx, cy, R + 6, 36, 2.0f);
    fill(c, circle(cx, cy, R - 2), solid(rgb(40, 26, 8)));
    Sdf shade = round_rect(USED_KEY_SHADE.x - r.x, USED_KEY_SHADE.y - r.y,
                           USED_KEY_SHADE.x - r.x + USED_KEY_SHADE.w,
                           USED_KEY_SHADE.y - r.y + USED_KEY_SHADE.h, 0);
    fill(c, inset(shade, -2), solid(rgb(112, 112, 112)));
    place(sheet, c, r.x, r.y, on_picture(studio, 524, 334));
}

}  // namespace

void paint_scenery(Image &sheet, const Canvas &studio)
{
    paint_emblem(sheet, studio);
    paint_column(sheet);
    paint_backdrop(sheet, studio);
    paint_pointer(sheet, POINTER_REST, 579, 0, studio);
    paint_pointer(sheet, POINTER_DEFLECTED, 580, -0.14f, studio);
    paint_marker(sheet, studio);
    paint_sound_mark(sheet, SOUND_ON, true, studio);
    paint_sound_mark(sheet, SOUND_OFF, false, studio);
}

}  // namespace art
