// The studio background (t45.jpg): a dark television studio behind the game
// table, with a violet backdrop, light beams from the rig above, soft spots
// and a polished floor that mirrors them. Where the game writes texts the
// picture stays dark and calm. Everything is smooth gradients, which
// compress cleanly.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace art {

namespace {

constexpr int W = 800, H = 600;
constexpr float FLOOR_Y = 372;  // the horizon between backdrop and floor

float smooth(float a, float b, float x)
{
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// A beam of light from a lamp at (x, y) pointing at `angle` (radians from
// straight down, clockwise positive), `spread` its half width.
struct Beam {
    float x, y, angle, spread;
    Col light;
};

const Beam BEAMS[] = {
    {60, -40, -0.38f, 0.12f, rgb(120, 90, 255, 0.22f)},
    {190, -50, -0.12f, 0.09f, rgb(255, 190, 110, 0.12f)},
    {300, -80, 0.12f, 0.09f, rgb(90, 170, 255, 0.16f)},
    {500, -80, -0.12f, 0.09f, rgb(150, 110, 255, 0.16f)},
    {610, -50, 0.12f, 0.09f, rgb(255, 190, 110, 0.12f)},
    {740, -40, 0.38f, 0.12f, rgb(90, 150, 255, 0.22f)},
};

// Small lights twinkling on the backdrop, placed by a fixed-seed generator.
struct Sparkle {
    float x, y, size, strength;
};

std::vector<Sparkle> make_sparkles()
{
    std::vector<Sparkle> list;
    unsigned seed = 20240611;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) & 0xffff) / 65535.0f;
    };
    for (int i = 0; i < 70; i++) {
        float x = next() * W, y = next() * (FLOOR_Y - 20);
        list.push_back({x, y, 0.8f + 1.6f * next(), 0.25f + 0.5f * next()});
    }
    return list;
}

const std::vector<Sparkle> SPARKLES = make_sparkles();

float sparkle_at(float x, float y)
{
    float sum = 0;
    for (const Sparkle &s : SPARKLES) {
        float dx = x - s.x, dy = y - s.y;
        if (std::fabs(dx) > 12 || std::fabs(dy) > 12)
            continue;
        float d2 = (dx * dx + dy * dy) / (s.size * s.size);
        sum += s.strength * (std::exp(-d2) + 0.25f * std::exp(-d2 / 9));
    }
    return std::min(1.0f, sum);
}

float beam_at(const Beam &b, float x, float y)
{
    float dx = x - b.x, dy = y - b.y;
    float off = std::atan2(dx, dy) + b.angle;
    float across = 1 - smooth(b.spread * 0.35f, b.spread, std::fabs(off));
    float along = std::exp(-std::hypot(dx, dy) / 520.0f);
    return across * along;
}

// The backdrop: violet at the top fading to night blue at the horizon.
Col backdrop(float x, float y)
{
    Col top = rgb(40, 22, 78), middle = rgb(20, 20, 64), low = rgb(10, 14, 44);
    Col c = y < 200 ? mix(top, middle, y / 200) : mix(middle, low, (y - 200) / (FLOOR_Y - 200));
    // A wide soft glow in the middle of the backdrop, behind the board.
    float spot = std::exp(-(std::pow((x - 400) / 330, 2) + std::pow((y - 150) / 170, 2)));
    c = mix(c, rgb(70, 48, 140), 0.45f * spot);
    // Tall soft light panels of a video wall, brighter towards the top.
    float panel = 0.5f + 0.5f * std::cos((x - 50) / 100 * 2 * 3.14159f);
    c = mix(c, rgb(90, 60, 170), 0.12f * std::pow(panel, 6.0f) * (1 - y / FLOOR_Y));
    // Lamps of the rig along the top edge.
    for (const Beam &b : BEAMS) {
        float entry = b.x + std::tan(-b.angle) * -b.y;
        float lamp = std::exp(-(std::pow((x - entry) / 26, 2) + std::pow(y / 14, 2)));
        c = mix(c, rgb(255, 240, 220), 0.6f * lamp);
    }
    return mix(c, rgb(255, 236, 200), sparkle_at(x, y) * (1 - y / FLOOR_Y));
}

// The floor: dark, with the backdrop's light mirrored in long soft bands.
Col floor_at(float x, float y)
{
    float depth = (y - FLOOR_Y) / (H - FLOOR_Y);
    Col c = mix(rgb(16, 18, 54), rgb(5, 6, 20), std::pow(depth, 0.6f));
    float sheen = std::exp(-std::pow((y - FLOOR_Y - 14) / 16, 2)) *
                  (0.55f + 0.45f * std::exp(-std::pow((x - 400) / 260, 2)));
    c = mix(c, rgb(80, 70, 170), 0.35f * sheen);
    // Faint boards running towards a vanishing point above the horizon.
    float lane = (x - 400) / (y - FLOOR_Y + 60) * 3.2f;
    float seam = std::pow(std::fabs(std::cos(lane * 3.14159f)), 40.0f);
    return mix(c, rgb(60, 70, 150), 0.10f * seam * (1 - depth));
}

// Where the game writes texts over the background: those stay calm and dark.
struct Quiet {
    float x0, y0, x1, y1, depth;
};

const Quiet QUIET[] = {
    {150, 410, 390, 438, 0.55f},  // messages under the keys' row
    {385, 410, 505, 438, 0.55f},  // the spin readout
    {40, 520, 490, 548, 0.55f},   // the prompt line
    {100, 338, 630, 363, 0.35f},  // the strip under the player boxes
    {0, 565, 560, 600, 0.35f},    // the row of buttons
};

float quiet_at(float x, float y)
{
    float keep = 1;
    for (const Quiet &q : QUIET) {
        float d = round_rect(q.x0, q.y0, q.x1, q.y1, 10)(x, y);
        keep *= 1 - q.depth * (1 - smooth(-6, 26, d));
    }
    return keep;
}

Col studio_at(float x, float y)
{
    Col c = y < FLOOR_Y ? backdrop(x, y) : floor_at(x, y);
    // Blend the horizon over a few pixels.
    if (std::fabs(y - FLOOR_Y) < 6)
        c = mix(backdrop(x, y), floor_at(x, std::max(y, FLOOR_Y)),
                smooth(FLOOR_Y - 6, FLOOR_Y + 6, y));
    for (const Beam &b : BEAMS) {
        float on_wall = y < FLOOR_Y ? beam_at(b, x, y) : 0;
        // The floor mirrors the beams upside down, weaker.
        float mirrored = y >= FLOOR_Y ? 0.35f * beam_at(b, x, 2 * FLOOR_Y - y) : 0;
        float k = on_wall + mirrored;
        c = mix(c,
                Col{std::min(1.0f, c.r + b.light.r), std::min(1.0f, c.g + b.light.g),
                    std::min(1.0f, c.b + b.light.b), 1},
                k * b.light.a * 2.2f);
    }
    return with_alpha(scaled(c, quiet_at(x, y)), 1);
}

}  // namespace

Canvas paint_studio()
{
    Canvas c(W, H);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            c.at(x, y) = studio_at(x + 0.5f, y + 0.5f);
    return c;
}

}  // namespace art
