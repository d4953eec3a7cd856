// Trim that many sprites share: gold, soft shadows, bulbs and framed plates.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace art {

// Returns a paint with three vertical stops, the middle one 45% of the way down: for y0 = 100 and
// y1 = 200 the plain gold sits at 145.
Paint gold_sheen(float y0, float y1)
{
    return vertical({{y0, palette::GOLD_LIGHT},
                     {y0 + (y1 - y0) * 0.45f, palette::GOLD},
                     {y1, palette::GOLD_DARK}});
}

// Call this before painting the shape itself: the blurred silhouette is filled whole, so it would
// darken a shape already there.
void drop_shadow(Canvas &c, const Sdf &s, float dx, float dy, float soft, float alpha)
{
    // Sampling s at (x - dx, y - dy) moves the shadow by (+dx, +dy).
    Field f = shape(c.w, c.h, [&](float x, float y) { return s(x - dx, y - dy); });
    fill(c, blur(f, soft), solid(rgb(0, 0, 0, alpha)));
}

void bulbs(Canvas &c, float cx, float cy, float r, int n, float size)
{
    // Signed distance to the closest bulb, negative inside; a positive shift moves the bulbs up
    // and left. With n = 0 it stays at 1e9.
    auto nearest = [=](float x, float y, float shift, float radius) {
        float best = 1e9f;
        for (int i = 0; i < n; i++) {
            // The half step leaves the top between two bulbs: n = 4 puts them at -45, 45, 135 and
            // 225 degrees.
            float a = -PI / 2 + (i + 0.5f) * 2 * PI / n;
            best = std::min(best, std::hypot(x - cx - r * std::cos(a) + shift,
                                             y - cy - r * std::sin(a) + shift) -
                                      radius);
        }
        return best;
    };
    Field cores = shape(c.w, c.h, [&](float x, float y) { return nearest(x, y, 0, size); });
    glow(c, blur(cores, size * 1.6f), rgb(255, 210, 120), 0.9f);
    fill(c, cores,
         radial(cx, cy, {{r - size, rgb(255, 250, 220)}, {r + size, rgb(255, 208, 110)}}));
    fill(
        c, [&](float x, float y) { return nearest(x, y, size * 0.3f, size * 0.4f); },
        solid(rgb(255, 255, 255, 0.9f)));
}

void framed(Canvas &c, const Sdf &outer, float rim, const Paint &rim_paint, const Paint &face)
{
    fill(c, outer, bevelled(outer, rim_paint, rim, 1.1f));
    // The face covers all but a border of width rim, which stays visible from the fill before.
    Sdf inner = inset(outer, rim);
    fill(c, inner, bevelled(inner, face, 2, -0.7f));
}

Sdf spoke(float cx, float cy, float angle, float from, float to, float half_width)
{
    float ex = std::cos(angle), ey = std::sin(angle);
    return [=](float x, float y) {
        float dx = x - cx, dy = y - cy;
        float along = dx * ex + dy * ey, across = std::fabs(-dx * ey + dy * ex);
        // The largest of the three distances intersects the limits. For from = 30, to = 159,
        // half_width = 0.9, a point on the axis at 100 gives -0.9, inside; at 20 it gives 10,
        // outside.
        return std::max(across - half_width, std::max(from - along, along - to));
    };
}

// A five-pointed star about (cx, cy), its points at `outer`.
static Sdf star(float cx, float cy, float outer)
{
    std::vector<std::pair<float, float>> points;
    for (int i = 0; i < 10; i++) {
        // Even i are tips, odd i notches, 36 degrees apart from the top.
        float r = i % 2 ? outer * 0.42f : outer, a = -PI / 2 + i * PI / 5;
        points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(points);
}

// Layers go from back to front. Radius 30 gives a dome of 24, leaving 6 of gold ring.
void star_hub(Canvas &c, float cx, float cy, float radius)
{
    drop_shadow(c, circle(cx, cy, radius), 2, 3, radius / 12, 0.6f);
    Sdf ring = circle(cx, cy, radius);
    fill(c, ring, bevelled(ring, gold_sheen(cy - radius, cy + radius), radius / 8, 1.1f));
    float dome = radius * 0.8f;
    fill(c, circle(cx, cy, dome),
         radial(cx - dome * 0.3f, cy - dome * 0.35f,
                {{0, rgb(100, 80, 210)}, {dome * 1.3f, rgb(20, 14, 64)}}));
    Sdf s = star(cx, cy + dome * 0.05f, dome * 0.85f);
    drop_shadow(c, s, 1.5f, 2, 2, 0.6f);
    fill(c, s, bevelled(s, gold_sheen(cy - dome, cy + dome), dome / 7, 1.3f));
    // Painted last, so the soft highlight also lies over the star.
    fill(c,
         blur(shape(c.w, c.h,
                    ellipse(cx - dome * 0.3f, cy - dome * 0.5f, dome * 0.35f, dome * 0.15f)),
              2),
         solid(rgb(255, 255, 255, 0.35f)));
}

}  // namespace art
