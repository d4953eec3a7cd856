#include "drawing/drawing_call.h"

#include "record/digest.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What is known of a bitmap's alpha: one bit for each pixel that is not
// fully opaque, row by row, so that any region can be asked about by a few
// words a row (8 KB for every 100,000 pixels, where a table of sums would
// take 400 KB), and whether any pixel is neither opaque nor transparent. A
// bitmap opaque everywhere (the background) keeps no bits at all.
struct Opacity {
    ALLEGRO_BITMAP *bitmap;
    int w, h;
    int words;                              // 64-pixel words in a row
    std::vector<std::uint64_t> not_opaque;  // h rows of `words`; empty: all opaque
    bool soft;

    // Whether every pixel of the region is opaque.
    bool opaque_in(int x0, int y0, int x1, int y1) const
    {
        if (not_opaque.empty())
            return true;
        for (int y = y0; y < y1; ++y) {
            const std::uint64_t *row = &not_opaque[std::size_t(y) * std::size_t(words)];
            for (int x = x0; x < x1;) {
                const int bit = x % 64, n = std::min(64 - bit, x1 - x);
                const std::uint64_t mask = (n == 64 ? ~0ull : (1ull << n) - 1) << bit;
                if (row[x / 64] & mask)
                    return false;
                x += n;
            }
        }
        return true;
    }
};

std::vector<Opacity> known;

// Rows read at a time: the copy a read makes of the bitmap stays small.
constexpr int ROWS_READ_AT_ONCE = 32;

// Notes the alpha of rows y0 .. y0 + rows - 1 of the bitmap in `o`.
void measure_rows(Opacity &o, int y0, int rows)
{
    // Bytes in the order R, G, B, A whatever the machine.
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap_region(o.bitmap, 0, y0, o.w, rows, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE,
                              ALLEGRO_LOCK_READONLY);
    // A bitmap that cannot be read counts as soft and nowhere opaque.
    o.soft |= !locked;
    for (int y = 0; y < rows; ++y) {
        const auto *pixels =
            locked ? static_cast<const unsigned char *>(locked->data) + y * locked->pitch : nullptr;
        std::uint64_t *row = &o.not_opaque[std::size_t(y0 + y) * std::size_t(o.words)];
        for (int x = 0; x < o.w; ++x) {
            const unsigned alpha = pixels ? pixels[4 * x + 3] : 0;
            if (alpha != 255)
                row[x / 64] |= 1ull << (x % 64);
            o.soft |= alpha != 0 && alpha != 255;
        }
    }
    if (locked)
        al_unlock_bitmap(o.bitmap);
}

Opacity measured(ALLEGRO_BITMAP *bitmap)
{
    Opacity o{bitmap, al_get_bitmap_width(bitmap), al_get_bitmap_height(bitmap), 0, {}, false};
    o.words = (o.w + 63) / 64;
    o.not_opaque.assign(std::size_t(o.words) * std::size_t(o.h), 0);
    for (int y = 0; y < o.h; y += ROWS_READ_AT_ONCE)
        measure_rows(o, y, std::min(ROWS_READ_AT_ONCE, o.h - y));
    if (std::all_of(o.not_opaque.begin(), o.not_opaque.end(),
                    [](std::uint64_t word) { return word == 0; }))
        std::vector<std::uint64_t>().swap(o.not_opaque);
    return o;
}

const Opacity &opacity_of(ALLEGRO_BITMAP *bitmap)
{
    for (const Opacity &o : known)
        if (o.bitmap == bitmap)
            return o;
    known.push_back(measured(bitmap));
    return known.back();
}

std::uint64_t key_of(const DrawingCall &c, std::uint64_t generation)
{
    Digest key;  // over the values that make a call what it is
    for (auto field : {c.color.r, c.color.g, c.color.b, c.color.a, c.sx, c.sy, c.sw, c.sh, c.cx,
                       c.cy, c.dx, c.dy, c.x1, c.y1, c.x2, c.y2, c.scale, c.angle, c.thickness})
        key.add(field);
    key.add(c.kind);
    key.add(c.bitmap);
    key.add(c.font);
    key.add(c.flips);
    key.add(c.align);
    key.add(generation);
    key.add(c.text.data(), c.text.size());
    return key.value;
}

// Text reaches as far as its glyphs' boxes or its advance, whichever is
// wider, and as low as its boxes or its line height. Glyphs are placed at
// fractional positions and anti-aliased, so their soft edges may spill a
// pixel or two past those boxes: the area keeps 2 pixels of margin on the
// left and top and 3 on the right and bottom (one more for the rounding of
// the anchor to whole pixels).
Area text_area(const DrawingCall &c)
{
    int bbx, bby, bbw, bbh;
    al_get_text_dimensions(c.font, c.text.c_str(), &bbx, &bby, &bbw, &bbh);
    const int advance = al_get_text_width(c.font, c.text.c_str());
    const int width = std::max(bbx + bbw, advance);
    float left = c.dx;
    if (c.align & ALLEGRO_ALIGN_CENTRE)
        left -= advance / 2.0f;
    else if (c.align & ALLEGRO_ALIGN_RIGHT)
        left -= advance;
    const int x = int(left) + std::min(bbx, 0) - 2;
    const int y = int(c.dy) - 2;
    return {x, y, x + width + 5, y + std::max(bby + bbh, al_get_font_line_height(c.font)) + 5};
}

// The whole pixels a shape with fractional corners may touch: the corners
// rounded outwards, with a pixel to spare on every side for the renderer's
// rounding of scaled and primitive edges.
Area float_area(float x0, float y0, float x1, float y1)
{
    return {int(x0) - 1, int(y0) - 1, int(x0) - 1 + int(x1 - x0) + 3,
            int(y0) - 1 + int(y1 - y0) + 3};
}

Area area_of(const DrawingCall &c)
{
    switch (c.kind) {
    case DrawingCall::REGION: return {int(c.dx), int(c.dy), int(c.dx + c.sw), int(c.dy + c.sh)};
    case DrawingCall::SCALED_REGION:
        return float_area(c.dx, c.dy, c.dx + c.sw * c.scale, c.dy + c.sh * c.scale);
    case DrawingCall::ROTATED: {
        // The only turned bitmap is the wheel: a disc on a square with
        // transparent corners, so turned about its centre it changes no
        // pixel outside a square of its side about that point; 2 pixels more
        // for the rounding of turned edges.
        const int reach =
            std::max(al_get_bitmap_width(c.bitmap), al_get_bitmap_height(c.bitmap)) / 2 + 2;
        return {int(c.dx) - reach, int(c.dy) - reach, int(c.dx) + reach, int(c.dy) + reach};
    }
    case DrawingCall::TEXT: return text_area(c);
    case DrawingCall::LINE:
    case DrawingCall::RECTANGLE: {
        // A stroke reaches half its thickness beyond its ends and corners.
        const float half = c.thickness / 2 + 1;
        return float_area(std::min(c.x1, c.x2) - half, std::min(c.y1, c.y2) - half,
                          std::max(c.x1, c.x2) + half, std::max(c.y1, c.y2) + half);
    }
    }
    return {};
}

bool blends(const DrawingCall &c)
{
    switch (c.kind) {
    case DrawingCall::REGION: return c.color.a < 1 || opacity_of(c.bitmap).soft;
    case DrawingCall::SCALED_REGION:
    case DrawingCall::ROTATED:
        // Scaled and turned bitmaps sampled pixel by pixel keep only opaque
        // and transparent pixels; filtered, they gain soft edges.
        return c.color.a < 1 || opacity_of(c.bitmap).soft ||
               (al_get_bitmap_flags(c.bitmap) & (ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR));
    case DrawingCall::TEXT: return true;
    case DrawingCall::LINE:
    case DrawingCall::RECTANGLE: return c.color.a < 1;
    }
    return true;
}

}  // namespace

void complete_call(DrawingCall &call, std::uint64_t generation)
{
    call.area = area_of(call);
    call.key = key_of(call, generation);
    call.blends = blends(call);
}

void perform(const DrawingCall &c)
{
    switch (c.kind) {
    case DrawingCall::REGION:
        al_draw_tinted_bitmap_region(c.bitmap, c.color, c.sx, c.sy, c.sw, c.sh, c.dx, c.dy,
                                     c.flips);
        break;
    case DrawingCall::SCALED_REGION:
        al_draw_tinted_scaled_rotated_bitmap_region(c.bitmap, c.sx, c.sy, c.sw, c.sh, c.color, 0, 0,
                                                    c.dx, c.dy, c.scale, c.scale, 0, 0);
        break;
    case DrawingCall::ROTATED:
        al_draw_rotated_bitmap(c.bitmap, c.cx, c.cy, c.dx, c.dy, c.angle, 0);
        break;
    case DrawingCall::TEXT:
        al_draw_text(c.font, c.color, c.dx, c.dy, c.align, c.text.c_str());
        break;
    case DrawingCall::LINE: al_draw_line(c.x1, c.y1, c.x2, c.y2, c.color, c.thickness); break;
    case DrawingCall::RECTANGLE:
        al_draw_rectangle(c.x1, c.y1, c.x2, c.y2, c.color, c.thickness);
        break;
    }
}

bool covers(const DrawingCall &c, const Area &cell)
{
    if (c.kind != DrawingCall::REGION || c.blends)
        return false;
    const Area &to = c.area;
    if (cell.x0 < to.x0 || cell.y0 < to.y0 || cell.x1 > to.x1 || cell.y1 > to.y1)
        return false;
    // The cell's pixels come from this part of the source, mirrored by flips.
    int x0 = cell.x0 - to.x0, x1 = cell.x1 - to.x0;
    int y0 = cell.y0 - to.y0, y1 = cell.y1 - to.y0;
    const int w = to.x1 - to.x0, h = to.y1 - to.y0;
    if (c.flips & ALLEGRO_FLIP_HORIZONTAL)
        std::tie(x0, x1) = std::pair{w - x1, w - x0};
    if (c.flips & ALLEGRO_FLIP_VERTICAL)
        std::tie(y0, y1) = std::pair{h - y1, h - y0};
    const Opacity &o = opacity_of(c.bitmap);
    const int sx = int(c.sx), sy = int(c.sy);
    if (sx + x0 < 0 || sy + y0 < 0 || sx + x1 > o.w || sy + y1 > o.h)
        return false;
    return o.opaque_in(sx + x0, sy + y0, sx + x1, sy + y1);
}

void forget_bitmap_opacity(ALLEGRO_BITMAP *bitmap)
{
    std::erase_if(known, [bitmap](const Opacity &o) { return !bitmap || o.bitmap == bitmap; });
}
