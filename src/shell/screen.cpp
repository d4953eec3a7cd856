// The screen, its record of changed areas, and the drawing helpers.
//
// The helpers do not draw at once on the screen: they keep their calls, and
// the calls are drawn together before the screen is shown or read (or when
// many have piled up). Only the cells of the screen that the calls really
// change are drawn (see damage.h), each area clipped, with the calls that
// reach it in the order they were made.
#include "shell/screen.h"

#include "shell/damage.h"
#include "shell/drawing_call.h"
#include "shell/game_state.h"

#include <allegro5/allegro_opengl.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace {

// A back buffer handed back by a flip holds a frame presented up to this
// many flips ago, so an area changed in any of the last FRAMES_BEHIND frames
// may be stale on it.
constexpr int FRAMES_BEHIND = 3;

// Whether a flip may leave the back buffer holding anything at all. Windows'
// swap chains promise nothing (Allegro's Direct3D display discards the back
// buffer at each flip), so there every present copies the whole screen.
#ifdef _WIN32
constexpr bool FLIP_LOSES_BACK_BUFFER = true;
#else
constexpr bool FLIP_LOSES_BACK_BUFFER = false;
#endif

// Calls kept before they are drawn without waiting for a present: a test
// may draw thousands of frames and never show one.
constexpr std::size_t MAX_PENDING = 4096;

ALLEGRO_BITMAP *screen;
AreaList changed[FRAMES_BEHIND];  // [0] is the frame being drawn
bool staged;  // the frame being drawn is ready to be shown
std::vector<DrawingCall> pending;
ALLEGRO_BITMAP *mirror;  // gets every call in full; see mirror_screen
// Counts the changes of the bitmaps the screen is drawn from, so that a call
// drawn from a changed bitmap is never taken for the same call before.
std::uint64_t generation;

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
bool drawing_skipped;                // see skip_drawing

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

// Draws the pending calls on the screen, whatever the target and holding
// were, and leaves both as they were.
void draw_pending()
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
    find_damage(pending, damage);
    for (int i = 0; i < damage.count; ++i) {
        draw_calls_in(damage.areas[i]);
        add_area(changed[0], damage.areas[i]);
    }
    if (damage.count > 0)
        staged = false;  // what was staged misses these
    al_reset_clipping_rectangle();
    if (mirror)
        draw_calls_on_mirror();
    pending.clear();

    if (target != screen)
        al_set_target_bitmap(target);
    if (held)
        al_hold_bitmap_drawing(true);
}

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
    staged = false;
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
    pending.clear();
    mirror = nullptr;
    forget_cells();
    note_bitmap_changed(nullptr);
    al_set_target_bitmap(screen);
    al_clear_to_color(al_map_rgb(0, 0, 0));
    mark_whole_screen();
    return true;
}

void destroy_screen()
{
    pending.clear();
    // The bitmaps the screen was drawn from may go with it, and a new one
    // may come at the same address.
    forget_bitmap_opacity(nullptr);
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

void complete_drawing() { draw_pending(); }

void target_screen()
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    if (target != screen)
        note_bitmap_changed(target);  // whatever was drawn on it meanwhile
    al_set_target_bitmap(screen);
}

// Copies every area that may be stale on the back buffer from the screen:
// the whole of it where a flip loses the back buffer.
static void copy_changed_areas()
{
    AreaList stale = changed[0];
    for (int frame = 1; frame < FRAMES_BEHIND; ++frame)
        for (int i = 0; i < changed[frame].count; ++i)
            add_area(stale, changed[frame].areas[i]);
    if (FLIP_LOSES_BACK_BUFFER)
        stale = {{{0, 0, SCREEN_W, SCREEN_H}}, 1};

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
    draw_pending();
    if (!presenting_directly_now)
        copy_changed_areas();
    flush_drawing();
    staged = true;
}

void show_screen()
{
    draw_pending();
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
    draw_sprite_tinted(al_map_rgba_f(1, 1, 1, 1), sx, sy, w, h, dx, dy, flags);
}

void draw_sprite_tinted(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, int dx, int dy,
                        int flags)
{
    submit({.kind = DrawingCall::REGION, .bitmap = game.sprites, .color = tint,
            .sx = float(sx), .sy = float(sy), .sw = float(w), .sh = float(h), .dx = float(dx),
            .dy = float(dy), .flags = flags});
}

void draw_sprite_tinted_scaled(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, float dx,
                               float dy, float scale)
{
    submit({.kind = DrawingCall::SCALED_REGION, .bitmap = game.sprites, .color = tint,
            .sx = float(sx), .sy = float(sy), .sw = float(w), .sh = float(h), .dx = dx,
            .dy = dy, .amount = scale});
}

void restore_background(int x, int y, int w, int h)
{
    restore_background_tinted(al_map_rgba_f(1, 1, 1, 1), x, y, w, h);
}

void restore_background_tinted(ALLEGRO_COLOR tint, int x, int y, int w, int h)
{
    submit({.kind = DrawingCall::REGION, .bitmap = game.background, .color = tint,
            .sx = float(x), .sy = float(y), .sw = float(w), .sh = float(h), .dx = float(x),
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
    submit({.kind = DrawingCall::TEXT, .font = font, .color = color, .dx = x, .dy = y,
            .flags = align, .text = text});
}

void draw_wheel(int units)
{
    submit({.kind = DrawingCall::ROTATED, .bitmap = game.wheel_bitmap,
            .sx = float(game.wheel_h / 2), .sy = float(game.wheel_w / 2), .dx = 703, .dy = 513,
            .amount = float(units * 3.14 / 180)});
}

void draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color, float thickness)
{
    submit({.kind = DrawingCall::LINE, .color = color, .sx = x1, .sy = y1, .sw = x2, .sh = y2,
            .amount = thickness});
}

void draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color,
                    float thickness)
{
    submit({.kind = DrawingCall::RECTANGLE, .color = color, .sx = x1, .sy = y1, .sw = x2,
            .sh = y2, .amount = thickness});
}

// Draws the kept calls as the present would, and tells whether they changed
// any area of the frame being drawn.
bool frame_changes_screen()
{
    draw_pending();
    return changed[0].count > 0;
}
