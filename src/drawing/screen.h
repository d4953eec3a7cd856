// The screen and the drawing helpers the whole game draws with: a retained
// drawing layer. Read this first; drawing_call.h, damage.h and areas.h hold
// its pieces.
//
// The game never clears the screen: each frame draws over the previous one,
// and everything no step redraws must stay. Much of the table (board, keys,
// scoreboard, buttons) is drawn again on every pass though little of it
// changes, and on a software renderer every pixel drawn costs.
//
// Calls. Each helper below makes a DrawingCall: what it draws (a region of
// a bitmap, plain, tinted, scaled or turned; a text; a line or rectangle),
// the area of pixels it may change, a key that tells it from any other call
// (a hash of all its values and of the generation of the bitmaps it draws
// from), and whether it blends (its result depends on the pixels under it:
// soft edges, translucent tints, anti-aliased text). Calls on the screen are
// kept until the present or a read of the screen (screen_bitmap), or until
// 4096 have piled up; calls on any other target
// (the background, while draw_table paints it) are drawn at once, after the
// kept ones.
//
// Cells. The screen is cut into cells of 8 x 8 pixels, and each cell
// remembers the key of the sequence of calls last drawn on it. When the kept
// calls are drawn, a cell is left alone if its calls are the same as last
// time and drawing them again cannot change it: one of them paints the whole
// cell opaque whatever was under it, or none of them blends. (Soft text
// written over itself darkens pass after pass, so such a cell is drawn
// again, exactly as if nothing were kept.) The other cells are merged into
// areas that do not overlap, and each area is drawn clipped, with every call
// that reaches it, in the order they were made. 8 pixels is a trade: the
// game's pieces sit at any pixel (tiles 50 x 62, keys 28 x 34, text), so
// larger cells redraw more unchanged pixels around each change, and smaller
// ones cost a key per call and cell more; 8 divides both 800 and 600.
//
// Outside the helpers. Nothing may draw on the screen except through the
// helpers, or after screen_bitmap() (which draws the kept calls): the
// helpers take each cell to hold what they last drew there, so anything
// else drawn on it stays until they draw something else over it. Whatever draws on a bitmap the screen is
// drawn from must call target_screen() afterwards (the background, say), so
// that calls from it are never taken for the same calls as before.
//
// Presenting is the platform's (platform/platform.h): it makes the picture
// this layer draws into, gives it here (use_screen), and shows what the
// helpers changed in it. This layer never calls the platform.
#pragma once

#include "drawing/areas.h"
#include "drawing/sprite_sheet.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

// Makes `picture`, which the platform made for the window (the back buffer
// or an off-screen bitmap), the screen and the drawing target; the first
// frames then copy it whole.
void use_screen(ALLEGRO_BITMAP *picture);
// Lets go of the screen and of everything kept about it, before the
// platform releases the picture.
void release_screen();
// The screen, with everything drawn so far on it.
ALLEGRO_BITMAP *screen_bitmap();

// For tests: from now on every call kept for the screen is also drawn on
// `bitmap` (none if null), in full and in order, to be compared with the
// screen, which gets only what the calls change.
void mirror_screen(ALLEGRO_BITMAP *bitmap);

// For long runs of the rules alone (the soak of whole games): while skipped,
// the helpers draw nothing anywhere, and the rules run at full speed.
void skip_drawing(bool skip);

// Makes the screen the drawing target again.
void target_screen();

// A region (sx, sy, w, h) of the sprite sheet, its top-left corner at (dx, dy).
void draw_sprite(int sx, int sy, int w, int h, int dx, int dy, int flags = 0);
void draw_sprite_tinted(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, int dx, int dy,
                        int flags = 0);

// The same scaled by `scale` about its top-left corner: the title art.
void draw_sprite_tinted_scaled(ALLEGRO_COLOR tint, int sx, int sy, int w, int h, float dx, float dy,
                               float scale);

// The same by a region's name (drawing/sprite_sheet.h).
inline void draw_sprite(const sheet::Region &r, int dx, int dy, int flags = 0)
{
    draw_sprite(r.x, r.y, r.w, r.h, dx, dy, flags);
}
inline void draw_sprite_tinted(ALLEGRO_COLOR tint, const sheet::Region &r, int dx, int dy,
                               int flags = 0)
{
    draw_sprite_tinted(tint, r.x, r.y, r.w, r.h, dx, dy, flags);
}
inline void draw_sprite_tinted_scaled(ALLEGRO_COLOR tint, const sheet::Region &r, float dx,
                                      float dy, float scale)
{
    draw_sprite_tinted_scaled(tint, r.x, r.y, r.w, r.h, dx, dy, scale);
}

// The background's own region (x, y, w, h) drawn at the same place, which
// erases whatever was drawn there since the table was painted.
void restore_background(int x, int y, int w, int h);

// The same for an area of the table.
void restore_background(const Area &area);

// The same, tinted: the dimmed panel of the help screens.
void restore_background_tinted(ALLEGRO_COLOR tint, int x, int y, int w, int h);

// Text in the game's face, anchored at (x, y) with the given alignment.
void draw_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR color, float x, float y, int align,
               const char *format, ...) __attribute__((format(printf, 6, 7)));

// Text over its own dark shadow: the shadow anchored at (x, y), then the
// face `lift_x` pixels left of it and `lift_y` pixels above it.
void draw_shadowed_text(const ALLEGRO_FONT *font, ALLEGRO_COLOR shadow, ALLEGRO_COLOR face, float x,
                        float y, float lift_x, float lift_y, int align, const char *text);

// The prize wheel turned by `units` degree units (3.14 / 180 radians each)
// about its centre, placed at (703, 513).
void draw_wheel(int units);

// Primitives: a line and a rectangle outline, as al_draw_line and
// al_draw_rectangle draw them.
void draw_line(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color, float thickness);
void draw_rectangle(float x1, float y1, float x2, float y2, ALLEGRO_COLOR color, float thickness);

// The overlay: one sprite shown over the picture at each present and taken
// off again after it, so that the picture under it stays exactly as the
// game drew it, whatever is drawn there later: a computer player's hand,
// which glides over anything on the table. `region` null shows none.
void set_overlay(const sheet::Region *region, int x, int y);
// Around each present: the pixels under the overlay are kept and the
// overlay drawn; after it, the kept pixels are drawn back.
void put_overlay_on();
void take_overlay_off();

// Whether the frame being drawn changed the picture since the last time
// this was asked (once a frame, before its present): the kept calls are
// drawn first, as the present draws them. A frame that only repeats the
// calls of the one before changes nothing, unless some of them blend onto
// what they drew last time and still change a pixel.
bool frame_changes_screen();
