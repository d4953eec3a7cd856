// Presenting: how the picture kept on the screen reaches the window, in
// the ways present.h describes, and how it follows the window's size.
#include "platform/present.h"

#include "drawing/screen.h"
#include "drawing/screen_internals.h"
#include "platform/platform.h"
#include "platform/window.h"
#include "record/game_state.h"

#include <allegro5/allegro_opengl.h>

#include <algorithm>
#include <cmath>

using namespace screen_internals;

namespace {

// Whether a flip may leave the back buffer holding anything at all. Windows'
// swap chains promise nothing (Allegro's Direct3D display discards the back
// buffer at each flip), so there every present copies the whole screen.
#ifdef _WIN32
constexpr bool FLIP_LOSES_BACK_BUFFER = true;
#else
constexpr bool FLIP_LOSES_BACK_BUFFER = false;
#endif

// Copying a region of the back buffer to the window. A driver that can
// (GLX_MESA_copy_sub_buffer) never swaps the buffers, so the back buffer
// keeps its pixels: at 1:1 it serves as the screen itself, and at any
// other size it keeps the scaled picture and its bars.
struct SubBufferCopy {
    using CurrentDisplay = void *(*)();
    using CurrentDrawable = unsigned long (*)();
    using CopySubBuffer = void (*)(void *, unsigned long, int, int, int, int);
    CurrentDisplay current_display;
    CurrentDrawable current_drawable;
    CopySubBuffer copy_sub_buffer;
};
SubBufferCopy sub_buffer;
bool copying_sub_buffers;  // the driver can, and the screen was allowed it
bool back_buffer_is_screen;

// Presents left that must paint the whole window, bars included, as at the
// start and after the window was resized or uncovered.
int whole_window_presents;

// The window rectangles painted on the back buffer by the latest copy: what
// a present copies to the window where the driver copies regions.
AreaList painted;

}  // namespace

// The driver's functions for copying part of the back buffer, or false if
// it has none.
static bool find_sub_buffer_copy()
{
    if (!al_have_opengl_extension("GLX_MESA_copy_sub_buffer"))
        return false;
    sub_buffer.current_display = reinterpret_cast<SubBufferCopy::CurrentDisplay>(
        al_get_opengl_proc_address("glXGetCurrentDisplay"));
    sub_buffer.current_drawable = reinterpret_cast<SubBufferCopy::CurrentDrawable>(
        al_get_opengl_proc_address("glXGetCurrentDrawable"));
    sub_buffer.copy_sub_buffer = reinterpret_cast<SubBufferCopy::CopySubBuffer>(
        al_get_opengl_proc_address("glXCopySubBufferMESA"));
    return sub_buffer.current_display && sub_buffer.current_drawable && sub_buffer.copy_sub_buffer;
}

// An off-screen screen. Its texture is sampled linearly when scaled: the
// art is painted and anti-aliased (gradients, a turned wheel, smooth text),
// with no hard pixel edges to keep, and at a scale such as 1.8 the nearest
// texel would draw alternate rows and columns one and two pixels wide,
// making strokes of one width uneven; at 1:1 both filters give the same
// pixels.
static ALLEGRO_BITMAP *create_off_screen()
{
    const int flags = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE |
                            ALLEGRO_MIN_LINEAR | ALLEGRO_MAG_LINEAR);
    ALLEGRO_BITMAP *bitmap = al_create_bitmap(SCREEN_W, SCREEN_H);
    al_set_new_bitmap_flags(flags);
    return bitmap;
}

// Whether the picture fills the window at 1:1.
static bool window_fits_picture()
{
    return al_get_display_width(window_display) == SCREEN_W &&
           al_get_display_height(window_display) == SCREEN_H;
}

// Chooses how the screen is presented and returns it: the back buffer where
// the driver allows a direct present (and `allow_direct`), else a new
// off-screen bitmap; null if it cannot be made.
static ALLEGRO_BITMAP *start_presenting(bool allow_direct)
{
    copying_sub_buffers = allow_direct && find_sub_buffer_copy();
    back_buffer_is_screen = copying_sub_buffers && window_fits_picture();
    picture_place =
        place_picture(al_get_display_width(window_display), al_get_display_height(window_display));
    show_whole_window();
    if (back_buffer_is_screen)
        return al_get_backbuffer(window_display);
    return create_off_screen();
}

bool create_screen(bool allow_direct)
{
    ALLEGRO_BITMAP *picture = start_presenting(allow_direct);
    if (!picture)
        return false;
    use_screen(picture);
    return true;
}

void destroy_screen()
{
    ALLEGRO_BITMAP *picture = screen;
    release_screen();
    if (window_display)
        al_set_target_backbuffer(window_display);
    if (!back_buffer_is_screen && picture)
        al_destroy_bitmap(picture);
}

bool presenting_directly() { return back_buffer_is_screen; }

// Draws `picture` at the picture's place on the back buffer, replacing what
// was there, and leaves the target where it was.
static void copy_whole(ALLEGRO_BITMAP *picture, ALLEGRO_BITMAP *target)
{
    al_set_target_bitmap(target);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_draw_bitmap(picture, 0, 0, 0);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
}

// Keeps the targets of drawing on the screen even when the screen moves.
static void retarget(ALLEGRO_BITMAP *target, ALLEGRO_BITMAP *old_screen)
{
    al_set_target_bitmap(target == old_screen || !target ? screen : target);
}

void keep_picture_off_window()
{
    if (!back_buffer_is_screen)
        return;
    draw_pending();
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    ALLEGRO_BITMAP *picture = create_off_screen();
    if (!picture)
        return;
    ALLEGRO_BITMAP *back_buffer = screen;
    copy_whole(back_buffer, picture);
    screen = picture;
    back_buffer_is_screen = false;
    retarget(target, back_buffer);
}

void fit_picture_to_window()
{
    picture_place =
        place_picture(al_get_display_width(window_display), al_get_display_height(window_display));
    show_whole_window();
    // A driver that copies regions of the back buffer takes the window's new
    // size only at a flip; until then a copy reaching beyond the old size is
    // refused by the X server, which ends the program.
    if (copying_sub_buffers)
        al_flip_display();
    if (back_buffer_is_screen || !copying_sub_buffers || !window_fits_picture())
        return;
    // Back at 1:1: the back buffer takes the picture and is the screen again.
    draw_pending();
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    ALLEGRO_BITMAP *picture = screen;
    copy_whole(picture, al_get_backbuffer(window_display));
    screen = al_get_backbuffer(window_display);
    back_buffer_is_screen = true;
    retarget(target, picture);
    al_destroy_bitmap(picture);
}

// Once where the back buffer keeps its pixels; else as many times as a flip
// may hand back a buffer that missed it.
void show_whole_window()
{
    whole_window_presents = copying_sub_buffers ? 1 : FRAMES_BEHIND;
    rendered_ahead = false;  // it was rendered for the window as it was
}

// The window rectangle showing a picture area: every window pixel whose
// linear sample may read a pixel of the area, so one picture pixel around
// it is taken in too when scaled.
static Area window_area(Area a)
{
    const PicturePlace &p = picture_place;
    if (p.w != SCREEN_W || p.h != SCREEN_H)
        a = on_screen({a.x0 - 1, a.y0 - 1, a.x1 + 1, a.y1 + 1});
    return {p.x + a.x0 * p.w / SCREEN_W, p.y + a.y0 * p.h / SCREEN_H,
            p.x + (a.x1 * p.w + SCREEN_W - 1) / SCREEN_W,
            p.y + (a.y1 * p.h + SCREEN_H - 1) / SCREEN_H};
}

// Paints one window rectangle of the picture from the screen. At 1:1 it is
// a plain copy; scaled, the screen's region under the rectangle is drawn
// stretched over it, so each pixel is sampled exactly where a scaled draw of
// the whole picture would sample it.
static void paint_window_area(const Area &w)
{
    const PicturePlace &p = picture_place;
    if (p.w == SCREEN_W && p.h == SCREEN_H) {
        al_draw_bitmap_region(screen, w.x0 - p.x, w.y0 - p.y, w.x1 - w.x0, w.y1 - w.y0, w.x0, w.y0,
                              0);
        return;
    }
    const float kx = static_cast<float>(SCREEN_W) / p.w, ky = static_cast<float>(SCREEN_H) / p.h;
    al_draw_scaled_bitmap(screen, (w.x0 - p.x) * kx, (w.y0 - p.y) * ky, (w.x1 - w.x0) * kx,
                          (w.y1 - w.y0) * ky, w.x0, w.y0, w.x1 - w.x0, w.y1 - w.y0, 0);
}

// The picture areas that may be stale on the back buffer: those changed in
// this frame where the back buffer keeps its pixels, else those changed in
// the last FRAMES_BEHIND frames, or all of it where a flip loses the back
// buffer or the whole window is to be painted.
static AreaList stale_areas()
{
    if (whole_window_presents > 0 || FLIP_LOSES_BACK_BUFFER)
        return {{{0, 0, SCREEN_W, SCREEN_H}}, 1};
    AreaList stale = changed[0];
    if (!copying_sub_buffers)
        for (int frame = 1; frame < FRAMES_BEHIND; ++frame)
            for (int i = 0; i < changed[frame].count; ++i)
                add_area(stale, changed[frame].areas[i]);
    return stale;
}

// Paints the stale areas of the picture onto the back buffer, and the bars
// around it when the whole window is painted (every present where a flip
// loses the back buffer). The copies replace the back
// buffer's pixels outright: with blending off the software renderer need not
// read them first, which makes it cheaper. The game's default blender is put
// back before anything else is drawn.
static void copy_changed_areas()
{
    const AreaList stale = stale_areas();
    al_set_target_backbuffer(window_display);
    const bool bars = picture_place.w != al_get_display_width(window_display) ||
                      picture_place.h != al_get_display_height(window_display);
    if (bars && (whole_window_presents > 0 || FLIP_LOSES_BACK_BUFFER))
        al_clear_to_color(al_map_rgb(0, 0, 0));
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_ZERO);
    al_hold_bitmap_drawing(true);
    painted.count = 0;
    for (int i = 0; i < stale.count; ++i) {
        const Area w = window_area(stale.areas[i]);
        paint_window_area(w);
        painted.areas[painted.count++] = w;
    }
    al_hold_bitmap_drawing(false);
    al_set_blender(ALLEGRO_ADD, ALLEGRO_ONE, ALLEGRO_INVERSE_ALPHA);
    al_set_target_bitmap(screen);
    if (whole_window_presents > 0)  // the bars go to the window too
        painted = {{{0, 0, al_get_display_width(window_display),
                     al_get_display_height(window_display)}},
                   1};
}

// Copies window rectangles of the back buffer to the window; the OpenGL
// window's rows count from its bottom.
static void copy_to_window(const AreaList &areas)
{
    void *x_display = sub_buffer.current_display();
    const unsigned long drawable = sub_buffer.current_drawable();
    const int window_h = al_get_display_height(window_display);
    for (int i = 0; i < areas.count; ++i) {
        const Area &a = areas.areas[i];
        sub_buffer.copy_sub_buffer(x_display, drawable, a.x0, window_h - a.y1, a.x1 - a.x0,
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

void render_ahead()
{
    draw_pending();
    if (!back_buffer_is_screen)
        copy_changed_areas();
    flush_drawing();
    rendered_ahead = true;
}

// The frame's areas are shown; the record of changes moves one frame on.
static void end_present()
{
    for (int frame = FRAMES_BEHIND - 1; frame > 0; --frame)
        changed[frame] = changed[frame - 1];
    changed[0].count = 0;
    rendered_ahead = false;
    whole_window_presents = std::max(whole_window_presents - 1, 0);
    al_set_target_bitmap(screen);
}

void show_screen()
{
    draw_pending();
    if (back_buffer_is_screen) {
        const bool whole = whole_window_presents > 0;
        copy_to_window(whole ? AreaList{{{0, 0, SCREEN_W, SCREEN_H}}, 1} : changed[0]);
        changed[0].count = 0;
        rendered_ahead = false;
        whole_window_presents = 0;
        return;
    }
    if (!rendered_ahead)
        copy_changed_areas();
    if (copying_sub_buffers) {
        copy_to_window(painted);
    } else {
        al_set_target_backbuffer(window_display);
        al_flip_display();
    }
    end_present();
}
