// The screen, its record of changed areas, and the drawing helpers.
#include "shell/screen.h"

#include "shell/game_state.h"

#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_primitives.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace {

// A changed area, half-open: x0 <= x < x1, y0 <= y < y1.
struct Area {
    int x0, y0, x1, y1;
};

// A back buffer handed back by a flip holds a frame presented up to this
// many flips ago, so an area changed in any of the last FRAMES_BEHIND frames
// may be stale on it.
constexpr int FRAMES_BEHIND = 3;
constexpr int MAX_AREAS = 64;

struct AreaList {
    Area areas[MAX_AREAS];
    int count;
};

ALLEGRO_BITMAP *screen;
AreaList changed[FRAMES_BEHIND];  // [0] is the frame being drawn
bool staged;  // the frame being drawn is ready to be shown

// Drawing straight onto the back buffer. A driver that can copy a region of
// the back buffer to the window (GLX_MESA_copy_sub_buffer) never swaps the
// buffers, so the back buffer keeps its pixels and serves as the screen.
struct DirectPresent {
    using CurrentDisplay = void *(*)();
    using CurrentDrawable = unsigned long (*)();
    using CopySubBuffer = void (*)(void *, unsigned long, int, int, int, int);
    CurrentDisplay current_display;
    CurrentDrawable current_drawable;
    CopySubBuffer copy_sub_buffer;
};
DirectPresent direct;
bool presenting_directly_now;
ALLEGRO_EVENT_QUEUE *window_events;  // tells when the window must be shown anew

int area_size(const Area &a) { return (a.x1 - a.x0) * (a.y1 - a.y0); }

Area enclosing(const Area &a, const Area &b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1),
            std::max(a.y1, b.y1)};
}

// Two areas are copied as one when their enclosing area costs little more
// than the two apart: areas that overlap, or neighbours a few pixels apart.
// Merging areas that merely touch in a chain would copy the empty space
// between the board, the scoreboard and the keys as well.
constexpr int MERGE_SLACK = 1024;  // pixels of waste a merge may add

bool worth_merging(const Area &a, const Area &b)
{
    return area_size(enclosing(a, b)) <= area_size(a) + area_size(b) + MERGE_SLACK;
}

// Adds an area to a list, merging it with every area worth merging with; a
// full list grows the member that grows least.
void add_area(AreaList &list, Area area)
{
    for (int i = 0; i < list.count;) {
        if (worth_merging(list.areas[i], area)) {
            area = enclosing(list.areas[i], area);
            list.areas[i] = list.areas[--list.count];
            i = 0;
        } else {
            ++i;
        }
    }
    if (list.count < MAX_AREAS) {
        list.areas[list.count++] = area;
        return;
    }
    int best = 0;
    for (int i = 1; i < list.count; ++i) {
        if (area_size(enclosing(list.areas[i], area)) - area_size(list.areas[i]) <
            area_size(enclosing(list.areas[best], area)) - area_size(list.areas[best]))
            best = i;
    }
    list.areas[best] = enclosing(list.areas[best], area);
}

bool drawing_on_screen() { return screen && al_get_target_bitmap() == screen; }

void mark_if_on_screen(float x0, float y0, float x1, float y1)
{
    if (drawing_on_screen())
        mark_dirty(int(x0) - 1, int(y0) - 1, int(x1 - x0) + 3, int(y1 - y0) + 3);
}

}  // namespace

// The driver's functions for a direct present, or false if it has none.
static bool find_direct_present()
{
    if (!al_have_opengl_extension("GLX_MESA_copy_sub_buffer"))
        return false;
    direct.current_display = reinterpret_cast<DirectPresent::CurrentDisplay>(
        al_get_opengl_proc_address("glXGetCurrentDisplay"));
    direct.current_drawable = reinterpret_cast<DirectPresent::CurrentDrawable>(
        al_get_opengl_proc_address("glXGetCurrentDrawable"));
    direct.copy_sub_buffer = reinterpret_cast<DirectPresent::CopySubBuffer>(
        al_get_opengl_proc_address("glXCopySubBufferMESA"));
    return direct.current_display && direct.current_drawable && direct.copy_sub_buffer;
}

bool create_screen(bool allow_direct)
{
    presenting_directly_now = allow_direct && find_direct_present();
    if (presenting_directly_now) {
        screen = al_get_backbuffer(game.display);
        window_events = al_create_event_queue();
        if (window_events)
            al_register_event_source(window_events, al_get_display_event_source(game.display));
    } else {
        int flags = al_get_new_bitmap_flags();
        al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
        screen = al_create_bitmap(SCREEN_W, SCREEN_H);
        al_set_new_bitmap_flags(flags);
    }
    if (!screen)
        return false;
    for (AreaList &list : changed)
        list.count = 0;
    al_set_target_bitmap(screen);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    mark_dirty(0, 0, SCREEN_W, SCREEN_H);
    return true;
}

void destroy_screen()
{
    if (game.display)
        al_set_target_backbuffer(game.display);
    if (window_events)
        al_destroy_event_queue(window_events);
    window_events = nullptr;
    if (!presenting_directly_now)
        al_destroy_bitmap(screen);
    screen = nullptr;
}

bool presenting_directly() { return presenting_directly_now; }

ALLEGRO_BITMAP *screen_bitmap() { return screen; }

void target_screen() { al_set_target_bitmap(screen); }

void mark_dirty(int x, int y, int w, int h)
{
    Area area = {std::max(x, 0), std::max(y, 0), std::min(x + w, SCREEN_W),
                 std::min(y + h, SCREEN_H)};
    if (area.x0 < area.x1 && area.y0 < area.y1) {
        add_area(changed[0], area);
        staged = false;
    }
}

// Copies every area that may be stale on the back buffer from the screen.
static void copy_changed_areas()
{
    AreaList stale = changed[0];
    for (int frame = 1; frame < FRAMES_BEHIND; ++frame)
        for (int i = 0; i < changed[frame].count; ++i)
            add_area(stale, changed[frame].areas[i]);

    // The copy replaces the back buffer's pixels outright: with blending off
    // the software renderer need not read them first, which makes it cheaper.
    // The game's default blender is put back before anything else is drawn.
    al_set_target_backbuffer(game.display);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_hold_bitmap_drawing(true);
    for (int i = 0; i < stale.count; ++i) {
        const Area &a = stale.areas[i];
        al_draw_bitmap_region(screen, a.x0, a.y0, a.x1 - a.x0, a.y1 - a.y0, a.x0, a.y0, 0);
    }
    al_hold_bitmap_drawing(false);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(screen);
}

// Whether the window lost some of its picture (it was covered, say) since
// the last present, so that the whole of it must be shown again.
static bool window_exposed()
{
    bool exposed = false;
    ALLEGRO_EVENT event;
    while (window_events && al_get_next_event(window_events, &event))
        exposed |= event.type == ALLEGRO_EVENT_DISPLAY_EXPOSE;
    return exposed;
}

// Shows the areas of the back buffer changed in the frame being drawn; the
// window holds the rest of the picture from earlier frames.
static void copy_changed_areas_to_window()
{
    void *x_display = direct.current_display();
    const unsigned long drawable = direct.current_drawable();
    if (window_exposed()) {
        direct.copy_sub_buffer(x_display, drawable, 0, 0, SCREEN_W, SCREEN_H);
        return;
    }
    for (int i = 0; i < changed[0].count; ++i) {
        const Area &a = changed[0].areas[i];
        direct.copy_sub_buffer(x_display, drawable, a.x0, SCREEN_H - a.y1, a.x1 - a.x0,
                               a.y1 - a.y0);
    }
}

static void flush_drawing()
{
    using Flush = void (*)();
    static const Flush flush = reinterpret_cast<Flush>(al_get_opengl_proc_address("glFlush"));
    if (flush)
        flush();
}

void stage_screen()
{
    if (!presenting_directly_now)
        copy_changed_areas();
    flush_drawing();
    staged = true;
}

void show_screen()
{
    if (presenting_directly_now) {
        copy_changed_areas_to_window();
        changed[0].count = 0;
        staged = false;
        return;
    }
    if (!staged)
        copy_changed_areas();
    staged = false;
    al_set_target_backbuffer(game.display);
    al_flip_display();

    for (int frame = FRAMES_BEHIND - 1; frame > 0; --frame)
        changed[frame] = changed[frame - 1];
    changed[0].count = 0;
    al_set_target_bitmap(screen);
}

void draw_sprite(int sx, int sy, int w, int h, int dx, int dy, int flags)
{
    al_draw_bitmap_region(game.sprites, sx, sy, w, h, dx, dy, flags);
    if (drawing_on_screen())
        mark_dirty(dx, dy, w, h);
}

void draw_sprite_tinted(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, int dx, int dy,
                        int flags)
{
    al_draw_tinted_bitmap_region(game.sprites, tint, sx, sy, w, h, dx, dy, flags);
    if (drawing_on_screen())
        mark_dirty(dx, dy, w, h);
}

void draw_sprite_tinted_scaled(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, float dx,
                               float dy, float scale)
{
    al_draw_tinted_scaled_rotated_bitmap_region(game.sprites, sx, sy, w, h, tint, 0, 0, dx,
                                                dy, scale, scale, 0, 0);
    mark_if_on_screen(dx, dy, dx + w * scale, dy + h * scale);
}

void restore_background(int x, int y, int w, int h)
{
    al_draw_bitmap_region(game.background, x, y, w, h, x, y, 0);
    if (drawing_on_screen())
        mark_dirty(x, y, w, h);
}

void restore_background_tinted(ALLEGRO_COLOR tint, int x, int y, int w, int h)
{
    al_draw_tinted_bitmap_region(game.background, tint, x, y, w, h, x, y, 0);
    if (drawing_on_screen())
        mark_dirty(x, y, w, h);
}

void draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int align,
               const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    al_draw_text(font, color, x, y, align, text);

    if (drawing_on_screen()) {
        int bbx, bby, bbw, bbh;
        al_get_text_dimensions(font, text, &bbx, &bby, &bbw, &bbh);
        const int advance = al_get_text_width(font, text);
        const int width = std::max(bbx + bbw, advance);
        float left = x;
        if (align & ALLEGRO_ALIGN_CENTRE)
            left -= advance / 2.0f;
        else if (align & ALLEGRO_ALIGN_RIGHT)
            left -= advance;
        mark_dirty(int(left) + std::min(bbx, 0) - 2, int(y) - 2, width + 5,
                   std::max(bby + bbh, al_get_font_line_height(font)) + 5);
    }
}

void draw_wheel(int units)
{
    al_draw_rotated_bitmap(game.wheel_bitmap, game.wheel_h / 2, game.wheel_w / 2, 703, 513,
                           float(units * 3.14 / 180), 0);
    int reach = std::max(game.wheel_w, game.wheel_h) / 2 + 2;
    if (drawing_on_screen())
        mark_dirty(703 - reach, 513 - reach, 2 * reach, 2 * reach);
}

void draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color, float thickness)
{
    al_draw_line(x1, y1, x2, y2, color, thickness);
    float half = thickness / 2 + 1;
    mark_if_on_screen(std::min(x1, x2) - half, std::min(y1, y2) - half,
                      std::max(x1, x2) + half, std::max(y1, y2) + half);
}

void draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color,
                    float thickness)
{
    al_draw_rectangle(x1, y1, x2, y2, color, thickness);
    float half = thickness / 2 + 1;
    mark_if_on_screen(std::min(x1, x2) - half, std::min(y1, y2) - half,
                      std::max(x1, x2) + half, std::max(y1, y2) + half);
}
