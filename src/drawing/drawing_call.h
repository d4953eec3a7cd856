// A drawing helper's call, kept so that it can be drawn later: what it
// draws, every pixel it may change, a key that tells it from any other call,
// and how its result depends on the pixels under it.
#pragma once

#include "drawing/areas.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>

#include <cstdint>
#include <string>

struct DrawingCall {
    enum Kind : std::uint8_t { REGION, SCALED_REGION, ROTATED, TEXT, LINE, RECTANGLE };
    Kind kind = REGION;
    ALLEGRO_BITMAP *bitmap = nullptr;      // bitmap calls: what they draw from
    const ALLEGRO_FONT *font = nullptr;    // text: its face
    ALLEGRO_COLOR color{1, 1, 1, 1};       // a bitmap's tint; the colour of text and lines
    float sx = 0, sy = 0, sw = 0, sh = 0;  // regions: the part of the bitmap drawn
    float cx = 0, cy = 0;                  // a turned bitmap: the point it turns about
    float dx = 0, dy = 0;                  // where a region's top-left corner, the
                                           // turning point or the text's anchor goes
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // a line's ends, a rectangle's corners
    float scale = 1;                       // a scaled region: its scale
    float angle = 0;                       // a turned bitmap: radians, clockwise
    float thickness = 0;                   // lines and rectangles
    int flips = 0;                         // regions: ALLEGRO_FLIP_* flags
    int align = 0;                         // text: ALLEGRO_ALIGN_* flags
    std::string text{};
    Area area{};  // every pixel it may change, made by complete_call

    std::uint64_t key = 0;  // made by complete_call
    // Whether drawing it twice may differ from drawing it once: soft edges
    // and translucent tints mix with what is under them. Every other call
    // paints each pixel either with its own colour or not at all.
    bool blends = true;
};

// Fills in the area, the key and whether the call blends. `generation`
// counts the changes of the bitmaps calls draw from.
void complete_call(DrawingCall &call, std::uint64_t generation);

// Draws the call on the current target.
void perform(const DrawingCall &call);

// Whether the call paints every pixel of `cell` with a colour of its own,
// whatever was under it.
bool covers(const DrawingCall &call, const Area &cell);

// Forgets what is known of a bitmap calls draw from, since its pixels
// changed; of every bitmap if `bitmap` is null.
void forget_bitmap_opacity(ALLEGRO_BITMAP *bitmap);
