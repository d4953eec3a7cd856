#include "drawing/drawing_call.h"

#include "record/digest.h"

#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// What is known of a bitmap's alpha: a table of sums of its pixels that are
// not fully opaque, so that any region can be asked about at once, and
// whether any pixel is neither opaque nor transparent.
struct Opacity {
    ALLEGRO_BITMAP *bitmap;
    int w, h;
    std::vector<int> not_opaque;  // (w + 1) x (h + 1) prefix sums
    bool soft;

    int not_opaque_in(int x0, int y0, int x1, int y1) const
    {
        auto at = [this](int x, int y) { return not_opaque[y * (w + 1) + x]; };
        return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
    }
};

std::vector<Opacity> known;

Opacity measured(ALLEGRO_BITMAP *bitmap)
{
    Opacity o{bitmap, al_get_bitmap_width(bitmap), al_get_bitmap_height(bitmap), {}, false};
    o.not_opaque.assign((o.w + 1) * (o.h + 1), 0);
    // Bytes in the order R, G, B, A whatever the machine.
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE, ALLEGRO_LOCK_READONLY);
    // A bitmap that cannot be read counts as soft and nowhere opaque.
    o.soft = !locked;
    for (int y = 0; y < o.h; ++y) {
        const auto *row =
            locked ? static_cast<const unsigned char *>(locked->data) + y * locked->pitch : nullptr;
        int row_sum = 0;
        for (int x = 0; x < o.w; ++x) {
            const unsigned alpha = row ? row[4 * x + 3] : 0;
            row_sum += alpha != 255;
            o.soft |= alpha != 0 && alpha != 255;
            o.not_opaque[(y + 1) * (o.w + 1) + x + 1] =
                o.not_opaque[y * (o.w + 1) + x + 1] + row_sum;
        }
    }
    if (locked)
        al_unlock_bitmap(bitmap);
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
    return o.not_opaque_in(sx + x0, sy + y0, sx + x1, sy + y1) == 0;
}

void forget_bitmap_opacity(ALLEGRO_BITMAP *bitmap)
{
    std::erase_if(known, [bitmap](const Opacity &o) { return !bitmap || o.bitmap == bitmap; });
}
