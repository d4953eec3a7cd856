// Presenting: how the picture kept on the screen reaches the window, in
// the two ways screen.h describes, direct and composed.
#include "shell/screen.h"

#include "shell/game_state.h"
#include "shell/screen_parts.h"

#include <allegro5/allegro_opengl.h>

using namespace screen_parts;

namespace {

// Whether a flip may leave the back buffer holding anything at all. Windows'
// swap chains promise nothing (Allegro's Direct3D display discards the back
// buffer at each flip), so there every present copies the whole screen.
#ifdef _WIN32
constexpr bool FLIP_LOSES_BACK_BUFFER = true;
#else
constexpr bool FLIP_LOSES_BACK_BUFFER = false;
#endif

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

ALLEGRO_BITMAP *screen_parts::start_presenting(bool allow_direct)
{
    presenting_directly_now = allow_direct && find_direct_present();
    if (presenting_directly_now) {
        window_events = al_create_event_queue();
        if (window_events)
            al_register_event_source(window_events, al_get_display_event_source(game.display));
        return al_get_backbuffer(game.display);
    }
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(SCREEN_W, SCREEN_H);
    al_set_new_bitmap_flags(flags);
    return bitmap;
}

void screen_parts::stop_presenting()
{
    if (window_events)
        al_destroy_event_queue(window_events);
    window_events = nullptr;
    if (!presenting_directly_now && screen)
        al_destroy_bitmap(screen);
}

bool presenting_directly() { return presenting_directly_now; }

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
