// The screen and the drawing helpers the whole game draws with.
//
// The game never clears the screen: each frame draws over the previous one,
// and everything no step redraws must stay. A display's back buffer does not
// keep its pixels across a flip on most drivers, so the picture is kept in
// one of two ways, chosen when the screen is created:
//
// - Direct: where the driver can copy a region of the back buffer to the
//   window (GLX_MESA_copy_sub_buffer), the buffers are never swapped, so the
//   back buffer keeps its pixels and is itself the screen. Each present
//   copies the areas changed in its frame to the window, or the whole
//   picture after the window was uncovered.
// - Composed: otherwise the picture is composed in an off-screen 800 x 600
//   bitmap, and each present copies the areas changed during the last few
//   frames onto the back buffer before it flips: a swap chain hands back a
//   buffer that was presented up to three frames earlier, so those areas
//   are all it can lack.
//
// The helpers below draw on the current target, which is the screen except
// while draw_table paints the table into the background. What they draw on
// the screen is kept and drawn together before the screen is shown or read,
// and only where it changes the picture; those areas are the ones shown.
#pragma once

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

// Creates the screen after the display exists and makes it the target;
// the first frames then copy it whole. Returns false if it cannot be made.
// Where the driver allows it (and `allow_direct`), the back buffer itself is
// the screen; see presenting_directly.
bool create_screen(bool allow_direct = true);
void destroy_screen();
// The screen, with everything drawn so far on it.
ALLEGRO_BITMAP *screen_bitmap();

// Whether the screen is the back buffer, presented by copying its changed
// areas to the window, rather than an off-screen bitmap.
bool presenting_directly();

// For tests: from now on every call kept for the screen is also drawn on
// `bitmap` (none if null), in full and in order, to be compared with the
// screen, which gets only what the calls change.
void mirror_screen(ALLEGRO_BITMAP *bitmap);

// For long runs of the rules alone (the soak of whole games): while skipped,
// the helpers draw nothing anywhere, and the rules run at full speed.
void skip_drawing(bool skip);

// Makes the screen the drawing target again.
void target_screen();

// Draws every call the helpers kept for the screen. The presents do it
// themselves, and so does screen_bitmap. Anything drawn without the helpers,
// on the screen or on a bitmap the screen is drawn from, must come after it.
// The helpers take each cell of the screen to hold what they last drew
// there: what is drawn on it otherwise stays until they draw something else.
void complete_drawing();

// Shows what changed in the window; the real present.
void show_screen();

// Readies what changed for showing and hands the work to the renderer
// without showing it. A frame that rests between its drawing and its
// present stages it first, so that it is rendered during the rest; the
// present then only shows it (anything drawn after staging is readied again).
void stage_screen();

// A region (sx, sy, w, h) of the sprite sheet, its top-left corner at (dx, dy).
void draw_sprite(int sx, int sy, int w, int h, int dx, int dy, int flags = 0);
void draw_sprite_tinted(ALLEGRO_COLOR tint, int sx, int sy, int w, int h,
                        int dx, int dy, int flags = 0);

// The same scaled by `scale` about its top-left corner: the title art.
void draw_sprite_tinted_scaled(ALLEGRO_COLOR tint, int sx, int sy, int w, int h,
                               float dx, float dy, float scale);

// The background's own region (x, y, w, h) drawn at the same place, which
// erases whatever was drawn there since the table was painted.
void restore_background(int x, int y, int w, int h);

// The same, tinted: the dimmed panel of the help screens.
void restore_background_tinted(ALLEGRO_COLOR tint, int x, int y, int w, int h);

// Text in the game's face, anchored at (x, y) with the given alignment.
void draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y,
               int align, const char *format, ...)
    __attribute__((format(printf, 6, 7)));

// The prize wheel turned by `units` degree units (3.14 / 180 radians each)
// about its centre, placed at (703, 513).
void draw_wheel(int units);

// Primitives: a line and a rectangle outline, as al_draw_line and
// al_draw_rectangle draw them.
void draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color, float thickness);
void draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color,
                    float thickness);

// Whether the frame being drawn changes the picture, as far as its present
// would show: the kept calls are drawn first, as the present draws them.
// A frame that only repeats the calls of the one before changes nothing,
// unless some of them blend onto what they drew last time.
bool frame_changes_screen();
