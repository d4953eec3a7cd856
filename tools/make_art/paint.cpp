// Painting helpers of the art generator: canvases, shapes, gradients, text
// through the game's face, and the flattening onto the magenta-keyed sheet.
#include "paint.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace art {

namespace {

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

// Text is drawn this many times larger and filtered down: smooth edges at
// any angle.
constexpr int TEXT_SCALE = 4;

std::string face_path;
std::map<int, ALLEGRO_FONT *> fonts;  // by size in pixels at TEXT_SCALE

ALLEGRO_FONT *font_at(int size)
{
    auto found = fonts.find(size);
    if (found != fonts.end())
        return found->second;
    ALLEGRO_FONT *font = al_load_ttf_font(face_path.c_str(), size, 0);
    fonts[size] = font;
    return font;
}

// A text drawn large: its coverage, baseline row and ink box.
struct Ink {
    int w = 0, h = 0;
    std::vector<float> a;
    float baseline = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // ink box, x1 and y1 exclusive
    float at(float x, float y) const;    // bilinear, 0 outside
};

float Ink::at(float x, float y) const
{
    x -= 0.5f;
    y -= 0.5f;
    int ix = int(std::floor(x)), iy = int(std::floor(y));
    float fx = x - ix, fy = y - iy;
    auto px = [&](int X, int Y) {
        return (X < 0 || Y < 0 || X >= w || Y >= h) ? 0.0f : a[Y * w + X];
    };
    return (px(ix, iy) * (1 - fx) + px(ix + 1, iy) * fx) * (1 - fy) +
           (px(ix, iy + 1) * (1 - fx) + px(ix + 1, iy + 1) * fx) * fy;
}

Ink render(const std::string &s, float size)
{
    Ink ink;
    ALLEGRO_FONT *font = font_at(int(std::lround(size * TEXT_SCALE)));
    int bx, by, bw, bh;
    al_get_text_dimensions(font, s.c_str(), &bx, &by, &bw, &bh);
    const int pad = 8;
    ink.w = std::max(1, bx + bw + 2 * pad);
    ink.h = al_get_font_line_height(font) + 2 * pad;
    ink.baseline = pad + al_get_font_ascent(font);
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(ink.w, ink.h);
    ALLEGRO_BITMAP *old = al_get_target_bitmap();
    al_set_target_bitmap(bitmap);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_text(font, al_map_rgb(255, 255, 255), pad, pad, 0, s.c_str());
    ALLEGRO_LOCKED_REGION *lock =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    ink.a.assign(ink.w * ink.h, 0);
    ink.x0 = ink.w, ink.y0 = ink.h;
    for (int y = 0; y < ink.h; y++) {
        const unsigned char *row = (const unsigned char *)lock->data + y * lock->pitch;
        for (int x = 0; x < ink.w; x++) {
            float a = row[4 * x + 3] / 255.0f;
            ink.a[y * ink.w + x] = a;
            if (a > 0) {
                ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x + 1);
                ink.y0 = std::min(ink.y0, y), ink.y1 = std::max(ink.y1, y + 1);
            }
        }
    }
    al_unlock_bitmap(bitmap);
    al_set_target_bitmap(old);
    al_destroy_bitmap(bitmap);
    return ink;
}

// Piecewise linear colour through stops at positions t.
Col along(const std::vector<std::pair<float, Col>> &stops, float t)
{
    if (t <= stops.front().first)
        return stops.front().second;
    for (size_t i = 1; i < stops.size(); i++)
        if (t <= stops[i].first) {
            float span = stops[i].first - stops[i - 1].first;
            return mix(stops[i - 1].second, stops[i].second,
                       span > 0 ? (t - stops[i - 1].first) / span : 1);
        }
    return stops.back().second;
}

// A lit colour: slope s > 0 faces the light and turns towards white.
Col lit(Col c, float s)
{
    return s > 0 ? mix(c, Col{1, 1, 1, c.a}, std::min(0.85f, s))
                 : mix(c, Col{0, 0, 0, c.a}, std::min(0.85f, -s));
}

// The light comes from the upper left.
constexpr float LIGHT_X = -0.55f, LIGHT_Y = -0.83f;

void box_pass(std::vector<float> &v, int w, int h, int r, bool across)
{
    std::vector<float> out(v.size());
    int n = across ? w : h, lines = across ? h : w;
    for (int l = 0; l < lines; l++) {
        auto idx = [&](int i) { return across ? l * w + i : i * w + l; };
        float sum = 0;
        for (int i = -r; i <= r; i++)
            if (i >= 0 && i < n)
                sum += v[idx(i)];
        for (int i = 0; i < n; i++) {
            out[idx(i)] = sum / (2 * r + 1);
            int add = i + r + 1, drop = i - r;
            if (add < n)
                sum += v[idx(add)];
            if (drop >= 0)
                sum -= v[idx(drop)];
        }
    }
    v.swap(out);
}

}  // namespace

Col rgb(int r, int g, int b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

Col mix(Col a, Col b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Col scaled(Col c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Col with_alpha(Col c, float a) { return {c.r, c.g, c.b, a}; }

Canvas::Canvas(int w, int h) : w(w), h(h), px(size_t(w) * h) {}
Field::Field(int w, int h) : w(w), h(h), v(size_t(w) * h, 0.0f) {}

float Field::at(int x, int y) const
{
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0.0f : v[y * w + x];
}

Sdf circle(float cx, float cy, float r)
{
    return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf ellipse(float cx, float cy, float rx, float ry)
{
    // Scaled circle distance: exact enough for the soft shapes it draws.
    float k = std::min(rx, ry);
    return [=](float x, float y) { return (std::hypot((x - cx) / rx, (y - cy) / ry) - 1) * k; };
}

Sdf round_rect(float x0, float y0, float x1, float y1, float radius)
{
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2 - radius, hy = (y1 - y0) / 2 - radius;
    return [=](float x, float y) {
        float qx = std::fabs(x - cx) - hx, qy = std::fabs(y - cy) - hy;
        float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - radius;
    };
}

Sdf polygon(std::vector<std::pair<float, float>> pts)
{
    return [pts](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [ax, ay] = pts[j];
            auto [bx, by] = pts[i];
            float ex = bx - ax, ey = by - ay, wx = x - ax, wy = y - ay;
            float t = clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
            best = std::min(best, std::hypot(wx - ex * t, wy - ey * t));
            if ((ay > y) != (by > y) && x < ax + (y - ay) * ex / ey)
                inside = !inside;
        }
        return inside ? -best : best;
    };
}

Sdf unite(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf intersect(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf subtract(Sdf a, Sdf b)
{
    return [=](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf inset(Sdf a, float d)
{
    return [=](float x, float y) { return a(x, y) + d; };
}

Sdf outline(Sdf a, float width)
{
    return [=](float x, float y) { return std::fabs(a(x, y)) - width / 2; };
}

Field shape(int w, int h, const Sdf &sdf)
{
    Field f(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            f.ref(x, y) = clamp01(0.5f - sdf(x + 0.5f, y + 0.5f));
    return f;
}

Field blur(const Field &f, float radius)
{
    Field out = f;
    int r = std::max(1, int(std::lround(radius / 1.7f)));
    for (int pass = 0; pass < 3; pass++) {
        box_pass(out.v, out.w, out.h, r, true);
        box_pass(out.v, out.w, out.h, r, false);
    }
    return out;
}

Field grow(const Field &f, float radius)
{
    Field out(f.w, f.h);
    int r = int(std::ceil(radius));
    for (int y = 0; y < f.h; y++)
        for (int x = 0; x < f.w; x++) {
            float best = 0;
            for (int dy = -r; dy <= r; dy++)
                for (int dx = -r; dx <= r; dx++) {
                    float d = std::hypot(float(dx), float(dy));
                    float weight = clamp01(radius + 0.5f - d);
                    if (weight > 0)
                        best = std::max(best, f.at(x + dx, y + dy) * weight);
                }
            out.ref(x, y) = best;
        }
    return out;
}

Field shifted(const Field &f, int dx, int dy)
{
    Field out(f.w, f.h);
    for (int y = 0; y < f.h; y++)
        for (int x = 0; x < f.w; x++)
            out.ref(x, y) = f.at(x - dx, y - dy);
    return out;
}

Field either(Field a, const Field &b)
{
    for (size_t i = 0; i < a.v.size(); i++)
        a.v[i] = a.v[i] + b.v[i] - a.v[i] * b.v[i];
    return a;
}

Paint solid(Col c)
{
    return [=](float, float) { return c; };
}

Paint vertical(std::vector<std::pair<float, Col>> stops)
{
    return [=](float, float y) { return along(stops, y); };
}

Paint horizontal(std::vector<std::pair<float, Col>> stops)
{
    return [=](float x, float) { return along(stops, x); };
}

Paint radial(float cx, float cy, std::vector<std::pair<float, Col>> stops)
{
    return [=](float x, float y) { return along(stops, std::hypot(x - cx, y - cy)); };
}

Paint bevelled(const Sdf &sdf, Paint base, float width, float strength)
{
    return [=](float x, float y) {
        auto height = [&](float px, float py) {
            float t = clamp01(-sdf(px, py) / width);
            return t * t * (3 - 2 * t);
        };
        float gx = height(x + 0.5f, y) - height(x - 0.5f, y);
        float gy = height(x, y + 0.5f) - height(x, y - 0.5f);
        return lit(base(x, y), -(gx * LIGHT_X + gy * LIGHT_Y) * strength * width);
    };
}

Paint embossed(const Field &f, Paint base, float width, float strength)
{
    Field height = blur(f, width);
    return [=](float x, float y) {
        int ix = int(x), iy = int(y);
        float gx = (height.at(ix + 1, iy) - height.at(ix - 1, iy)) / 2;
        float gy = (height.at(ix, iy + 1) - height.at(ix, iy - 1)) / 2;
        return lit(base(x, y), -(gx * LIGHT_X + gy * LIGHT_Y) * strength * width);
    };
}

void fill(Canvas &c, const Field &f, const Paint &p, float opacity)
{
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            float cover = f.at(x, y) * opacity;
            if (cover <= 0)
                continue;
            Col s = p(x + 0.5f, y + 0.5f);
            float a = clamp01(s.a * cover);
            Col &d = c.at(x, y);
            d = {s.r * a + d.r * (1 - a), s.g * a + d.g * (1 - a), s.b * a + d.b * (1 - a),
                 a + d.a * (1 - a)};
        }
}

void fill(Canvas &c, const Sdf &s, const Paint &p, float opacity)
{
    fill(c, shape(c.w, c.h, s), p, opacity);
}

void glow(Canvas &c, const Field &f, Col light, float strength)
{
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            float k = f.at(x, y) * strength * light.a;
            if (k <= 0)
                continue;
            Col &d = c.at(x, y);
            d.r = std::min(1.0f, d.r + light.r * k);
            d.g = std::min(1.0f, d.g + light.g * k);
            d.b = std::min(1.0f, d.b + light.b * k);
            d.a = std::min(1.0f, std::max(d.a, std::max({d.r, d.g, d.b})));
        }
}

bool load_face(const std::string &path)
{
    face_path = path;
    ALLEGRO_FONT *probe = font_at(12 * TEXT_SCALE);
    return probe != nullptr;
}

void free_face()
{
    for (auto &[size, font] : fonts)
        if (font)
            al_destroy_font(font);
    fonts.clear();
}

Field text(int w, int h, const std::string &s, float size, TextAt at)
{
    Field f(w, h);
    Ink ink = render(s, size);
    if (ink.x1 <= ink.x0)
        return f;
    float ox = (ink.x0 + ink.x1) / 2.0f;
    float oy = at.on_baseline ? ink.baseline : (ink.y0 + ink.y1) / 2.0f;
    float ca = std::cos(at.angle), sa = std::sin(at.angle);
    // Screen extent of the ink: its box turned and scaled.
    float reach =
        std::hypot(float(ink.x1 - ink.x0) * at.stretch, float(ink.y1 - ink.y0)) / TEXT_SCALE +
        std::hypot(ox - ink.x0, oy - ink.y0) / TEXT_SCALE + 2;
    int xa = std::max(0, int(at.x - reach)), xb = std::min(w, int(at.x + reach) + 1);
    int ya = std::max(0, int(at.y - reach)), yb = std::min(h, int(at.y + reach) + 1);
    const int n = TEXT_SCALE;
    for (int y = ya; y < yb; y++)
        for (int x = xa; x < xb; x++) {
            float sum = 0;
            for (int j = 0; j < n; j++)
                for (int i = 0; i < n; i++) {
                    float px = x + (i + 0.5f) / n - at.x, py = y + (j + 0.5f) / n - at.y;
                    float u = (px * ca + py * sa) / at.stretch, v = -px * sa + py * ca;
                    sum += ink.at(ox + u * TEXT_SCALE, oy + v * TEXT_SCALE);
                }
            f.ref(x, y) = clamp01(sum / (n * n));
        }
    return f;
}

std::pair<float, float> text_extent(const std::string &s, float size)
{
    Ink ink = render(s, size);
    if (ink.x1 <= ink.x0)
        return {0, 0};
    return {float(ink.x1 - ink.x0) / TEXT_SCALE, (ink.baseline - ink.y0) / TEXT_SCALE};
}

Image::Image(int w, int h, Col fill) : w(w), h(h), rgb(size_t(w) * h * 3)
{
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            set(x, y, fill);
}

void Image::set(int x, int y, Col c)
{
    unsigned char *p = &rgb[(size_t(y) * w + x) * 3];
    p[0] = (unsigned char)std::lround(clamp01(c.r) * 255);
    p[1] = (unsigned char)std::lround(clamp01(c.g) * 255);
    p[2] = (unsigned char)std::lround(clamp01(c.b) * 255);
}

Col Image::get(int x, int y) const
{
    const unsigned char *p = &rgb[(size_t(y) * w + x) * 3];
    return art::rgb(p[0], p[1], p[2]);
}

Backing on(Col c)
{
    return [=](int, int) { return c; };
}

Backing on_picture(const Canvas &picture, int x0, int y0)
{
    return [&picture, x0, y0](int x, int y) {
        int X = std::clamp(x + x0, 0, picture.w - 1), Y = std::clamp(y + y0, 0, picture.h - 1);
        return picture.at(X, Y);
    };
}

void place(Image &sheet, const Canvas &sprite, int dx, int dy, const Backing &under)
{
    for (int y = 0; y < sprite.h; y++)
        for (int x = 0; x < sprite.w; x++) {
            const Col &s = sprite.at(x, y);
            if (s.a < 0.02f)
                continue;
            Col u = under(x, y);
            Col c{s.r + u.r * (1 - s.a), s.g + u.g * (1 - s.a), s.b + u.b * (1 - s.a), 1};
            // Nothing but the transparent key may look like magenta.
            if (c.r > 0.78f && c.b > 0.78f && c.g < 0.25f)
                c.g = 0.25f;
            sheet.set(x + dx, y + dy, c);
        }
}

Image flatten(const Canvas &c)
{
    Image img(c.w, c.h, Col{});
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++)
            img.set(x, y, c.at(x, y));
    return img;
}

bool save_image(const Image &img, const std::string &path)
{
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(img.w, img.h);
    if (!bitmap)
        return false;
    ALLEGRO_LOCKED_REGION *lock =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_WRITEONLY);
    for (int y = 0; y < img.h; y++) {
        unsigned char *row = (unsigned char *)lock->data + y * lock->pitch;
        for (int x = 0; x < img.w; x++) {
            const unsigned char *p = &img.rgb[(size_t(y) * img.w + x) * 3];
            row[4 * x] = p[0], row[4 * x + 1] = p[1], row[4 * x + 2] = p[2], row[4 * x + 3] = 255;
        }
    }
    al_unlock_bitmap(bitmap);
    bool ok = al_save_bitmap(path.c_str(), bitmap);
    al_destroy_bitmap(bitmap);
    return ok;
}

}  // namespace art
