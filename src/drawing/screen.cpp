// The screen, its record of changed areas, and the drawing helpers with
// the calls they keep (how it all works: screen.h; the presents, which the
// platform makes of this screen: platform/present.cpp).
#include "drawing/screen.h"

#include "drawing/damage.h"
#include "drawing/drawing_call.h"
#include "drawing/screen_internals.h"
#include "record/game_state.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace screen_internals {

ALLEGRO_BITMAP *screen;
AreaList changed[FRAMES_BEHIND];
bool rendered_ahead;

}  // namespace screen_internals

using namespace screen_internals;

namespace {

// Calls kept before they are drawn without waiting for a present: a test
// may draw thousands of frames and never show one.
constexpr std::size_t MAX_PENDING = 4096;

std::vector<DrawingCall> pending;
ALLEGRO_BITMAP *mirror;  // gets every call in full; see mirror_screen
// Counts the changes of the bitmaps the screen is drawn from, so that a call
// drawn from a changed bitmap is never taken for the same call before.
std::uint64_t generation;

bool drawing_skipped;    // see skip_drawing
bool drawn_since_asked;  // see frame_changes_screen

bool drawing_on_screen() { return screen && al_get_target_bitmap() == screen; }

bool is_primitive(const DrawingCall &call)
{
    return call.kind == DrawingCall::LINE || call.kind == DrawingCall::RECTANGLE;
}

// Draws the pending calls that `wanted` picks, in order, on the target.
// Bitmaps and text are drawn held, so that runs from one bitmap go to the
// renderer together; primitives must not be drawn held.
template <class Wanted>
void draw_calls(Wanted wanted)
{
    al_hold_bitmap_drawing(true);
    for (const DrawingCall &call : pending) {
        if (!wanted(call))
            continue;
        if (is_primitive(call)) {
            al_hold_bitmap_drawing(false);
            perform(call);
            al_hold_bitmap_drawing(true);
        } else {
            perform(call);
        }
    }
    al_hold_bitmap_drawing(false);
}

// Draws the calls that reach `area`, clipped to it.
void draw_calls_in(const Area &area)
{
    al_set_clipping_rectangle(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
    draw_calls([&area](const DrawingCall &call) { return areas_meet(on_screen(call.area), area); });
}

// The screen's pixels in `area`, row after row, as the screen keeps them.
std::vector<unsigned char> pixels_in(const Area &area)
{
    const int w = area.x1 - area.x0, h = area.y1 - area.y0;
    ALLEGRO_LOCKED_REGION *locked =
        al_lock_bitmap_region(screen, area.x0, area.y0, w, h, ALLEGRO_PIXEL_FORMAT_ANY,
                              ALLEGRO_LOCK_READONLY);
    std::vector<unsigned char> pixels;
    if (!locked)
        return pixels;
    const int row_bytes = w * locked->pixel_size;
    pixels.resize(std::size_t(row_bytes) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        const auto *row = static_cast<const unsigned char *>(locked->data) + y * locked->pitch;
        std::copy(row, row + row_bytes, pixels.begin() + std::ptrdiff_t(y) * row_bytes);
    }
    al_unlock_bitmap(screen);
    return pixels;
}

// Whether the cell `cell` within `area` has the same pixels in both readings
// of the area.
bool cell_kept(const Area &area, const Area &cell, const std::vector<unsigned char> &before,
               const std::vector<unsigned char> &after)
{
    if (before.empty() || before.size() != after.size())
        return false;
    const std::size_t pixel_size = before.size() / std::size_t(area_size(area));
    const std::size_t row_bytes = pixel_size * std::size_t(area.x1 - area.x0);
    const std::size_t cell_bytes = pixel_size * std::size_t(cell.x1 - cell.x0);
    for (int y = cell.y0; y < cell.y1; ++y) {
        const std::size_t at =
            std::size_t(y - area.y0) * row_bytes + pixel_size * std::size_t(cell.x0 - area.x0);
        if (!std::equal(before.begin() + std::ptrdiff_t(at),
                        before.begin() + std::ptrdiff_t(at + cell_bytes),
                        after.begin() + std::ptrdiff_t(at)))
            return false;
    }
    return true;
}

// Draws the calls that reach `area`. Where they blend over what they drew
// last time (`repeated` cells), the area is read before and after, and the
// cells they left as they were are settled: soft text written over itself
// stops darkening after some passes, and is then drawn no more.
void draw_area(const Area &area, const std::vector<Area> &repeated)
{
    std::vector<Area> watched;
    for (const Area &cell : repeated)
        if (areas_meet(cell, area))
            watched.push_back(cell);
    const std::vector<unsigned char> before =
        watched.empty() ? std::vector<unsigned char>{} : pixels_in(area);
    draw_calls_in(area);
    if (watched.empty())
        return;
    al_reset_clipping_rectangle();
    const std::vector<unsigned char> after = pixels_in(area);
    for (const Area &cell : watched)
        if (cell_kept(area, cell, before, after))
            cell_settled(cell);
}

// Draws every pending call in full on the mirror.
void draw_calls_on_mirror()
{
    al_set_target_bitmap(mirror);
    draw_calls([](const DrawingCall &) { return true; });
    al_set_target_bitmap(screen);
}

// Whatever was drawn on a bitmap, the screen may be drawn from it: calls
// made before must not be taken for the same calls made after.
void note_bitmap_changed(ALLEGRO_BITMAP *bitmap)
{
    ++generation;
    forget_bitmap_opacity(bitmap);
}

}  // namespace

// Draws the pending calls on the screen, whatever the target and holding
// were, and leaves both as they were.
void screen_internals::draw_pending()
{
    if (pending.empty())
        return;
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    const bool held = al_is_bitmap_drawing_held();
    if (held)
        al_hold_bitmap_drawing(false);
    if (target != screen)
        al_set_target_bitmap(screen);

    AreaList damage{};
    std::vector<Area> repeated;
    find_damage(pending, damage, repeated);
    for (int i = 0; i < damage.count; ++i) {
        draw_area(damage.areas[i], repeated);
        add_area(changed[0], damage.areas[i]);
    }
    if (damage.count > 0) {
        rendered_ahead = false;  // what was rendered ahead misses these
        drawn_since_asked = true;
    }
    al_reset_clipping_rectangle();
    if (mirror)
        draw_calls_on_mirror();
    pending.clear();

    if (target != screen)
        al_set_target_bitmap(target);
    if (held)
        al_hold_bitmap_drawing(true);
}

namespace {

// Keeps a helper's call for the screen, or draws it at once on any other
// target. A bitmap about to change may be one the kept calls draw from, so
// they are drawn first.
void submit(DrawingCall call)
{
    if (drawing_skipped)
        return;
    if (!drawing_on_screen()) {
        draw_pending();
        perform(call);
        note_bitmap_changed(al_get_target_bitmap());
        return;
    }
    complete_call(call, generation);
    pending.push_back(std::move(call));
    if (pending.size() >= MAX_PENDING)
        draw_pending();
}

void mark_whole_screen()
{
    add_area(changed[0], {0, 0, SCREEN_W, SCREEN_H});
    rendered_ahead = false;
    drawn_since_asked = true;
}

}  // namespace

namespace {

struct Overlay {
    const sheet::Region *region = nullptr;
    int x = 0, y = 0;
    ALLEGRO_BITMAP *under = nullptr;  // the picture's pixels under it, while shown
    Area shown{};                     // where it is shown, within the screen; empty if not
};
Overlay overlay;

}  // namespace

void use_screen(ALLEGRO_BITMAP *picture)
{
    screen = picture;
    for (AreaList &list : changed)
        list.count = 0;
    pending.clear();
    mirror = nullptr;
    forget_cells();
    note_bitmap_changed(nullptr);
    al_set_target_bitmap(screen);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    mark_whole_screen();
}

void release_screen()
{
    pending.clear();
    // The overlay's kept pixels are a bitmap of this display, which goes.
    if (overlay.under)
        al_destroy_bitmap(overlay.under);
    overlay = {};
    // The bitmaps the screen was drawn from may go with it, and a new one
    // may come at the same address.
    forget_bitmap_opacity(nullptr);
    screen = nullptr;
}

void skip_drawing(bool skip) { drawing_skipped = skip; }

void mirror_screen(ALLEGRO_BITMAP *bitmap)
{
    draw_pending();
    mirror = bitmap;
}

ALLEGRO_BITMAP *screen_bitmap()
{
    draw_pending();
    return screen;
}

void target_screen()
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    if (target != screen)
        note_bitmap_changed(target);  // whatever was drawn on it meanwhile
    al_set_target_bitmap(screen);
}

void draw_sprite(int sx, int sy, int w, int h, int dx, int dy, int flags)
{
    draw_sprite_tinted(al_map_rgba_f(1, 1, 1, 1), sx, sy, w, h, dx, dy, flags);
}

void draw_sprite_tinted(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, int dx, int dy, int flags)
{
    submit({.kind = DrawingCall::REGION,
            .bitmap = game.sprites,
            .color = tint,
            .sx = float(sx),
            .sy = float(sy),
            .sw = float(w),
            .sh = float(h),
            .dx = float(dx),
            .dy = float(dy),
            .flips = flags});
}

void draw_sprite_tinted_scaled(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, float dx, float dy,
                               float scale)
{
    submit({.kind = DrawingCall::SCALED_REGION,
            .bitmap = game.sprites,
            .color = tint,
            .sx = float(sx),
            .sy = float(sy),
            .sw = float(w),
            .sh = float(h),
            .dx = dx,
            .dy = dy,
            .scale = scale});
}


void set_overlay(const sheet::Region *region, int x, int y)
{
    overlay.region = region;
    overlay.x = x;
    overlay.y = y;
}

void put_overlay_on()
{
    if (!overlay.region || drawing_skipped || !screen)
        return;
    const sheet::Region &r = *overlay.region;
    const Area area = {std::max(overlay.x, 0), std::max(overlay.y, 0),
                       std::min(overlay.x + r.w, SCREEN_W), std::min(overlay.y + r.h, SCREEN_H)};
    if (area.x1 <= area.x0 || area.y1 <= area.y0)
        return;
    if (overlay.under &&
        (al_get_bitmap_width(overlay.under) < r.w || al_get_bitmap_height(overlay.under) < r.h)) {
        al_destroy_bitmap(overlay.under);
        overlay.under = nullptr;
    }
    if (!overlay.under)
        overlay.under = al_create_bitmap(r.w, r.h);
    if (!overlay.under)
        return;
    ALLEGRO_BITMAP *picture = screen_bitmap();
    al_set_target_bitmap(overlay.under);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap_region(picture, area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0, 0, 0, 0);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    target_screen();
    draw_sprite(r, overlay.x, overlay.y);
    overlay.shown = area;
}

void take_overlay_off()
{
    const Area a = overlay.shown;
    if (a.x1 <= a.x0)
        return;
    overlay.shown = {};
    submit({.kind = DrawingCall::REGION,
            .bitmap = overlay.under,
            .sx = 0,
            .sy = 0,
            .sw = float(a.x1 - a.x0),
            .sh = float(a.y1 - a.y0),
            .dx = float(a.x0),
            .dy = float(a.y0)});
}

void restore_background(int x, int y, int w, int h)
{
    restore_background_tinted(al_map_rgba_f(1, 1, 1, 1), x, y, w, h);
}

void restore_background(const Area &area)
{
    restore_background(area.x0, area.y0, area.x1 - area.x0, area.y1 - area.y0);
}

void restore_background_tinted(ALLEGRO_COLOR tint, int x, int y, int w, int h)
{
    submit({.kind = DrawingCall::REGION,
            .bitmap = game.background,
            .color = tint,
            .sx = float(x),
            .sy = float(y),
            .sw = float(w),
            .sh = float(h),
            .dx = float(x),
            .dy = float(y)});
}

void draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int align,
               const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    submit({.kind = DrawingCall::TEXT,
            .font = font,
            .color = color,
            .dx = x,
            .dy = y,
            .align = align,
            .text = text});
}

void draw_shadowed_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR shadow, ALLEGRO_COLOR face, float x,
                        float y, float lift_x, float lift_y, int align, const char *text)
{
    draw_text(font, shadow, x, y, align, "%s", text);
    draw_text(font, face, x - lift_x, y - lift_y, align, "%s", text);
}

void draw_wheel(int units)
{
    submit({.kind = DrawingCall::ROTATED,
            .bitmap = game.wheel_bitmap,
            .cx = float(game.wheel_w / 2),
            .cy = float(game.wheel_h / 2),
            .dx = 703,
            .dy = 513,
            .angle = float(units * 3.14 / 180)});
}

void draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color, float thickness)
{
    submit({.kind = DrawingCall::LINE,
            .color = color,
            .x1 = x1,
            .y1 = y1,
            .x2 = x2,
            .y2 = y2,
            .thickness = thickness});
}

void draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color, float thickness)
{
    submit({.kind = DrawingCall::RECTANGLE,
            .color = color,
            .x1 = x1,
            .y1 = y1,
            .x2 = x2,
            .y2 = y2,
            .thickness = thickness});
}

// Draws the kept calls as the present would, and tells whether anything
// was drawn on the screen since the last time it was asked.
bool frame_changes_screen()
{
    draw_pending();
    const bool drawn = drawn_since_asked;
    drawn_since_asked = false;
    return drawn;
}
