// What the screen's drawing layer (screen.cpp) and the platform's presents
// (platform/present.cpp) share: the screen itself and its record of
// changed areas. The presents read them; the drawing layer never calls the
// presents.
#pragma once

#include "drawing/areas.h"

#include <allegro5/allegro.h>

namespace screen_internals {

// A back buffer handed back by a flip holds a frame presented up to this
// many flips ago, so an area changed in any of the last FRAMES_BEHIND frames
// may be stale on it.
constexpr int FRAMES_BEHIND = 3;

extern ALLEGRO_BITMAP *screen;           // the back buffer, or an off-screen bitmap
extern AreaList changed[FRAMES_BEHIND];  // changed areas: [0] the frame being drawn,
                                         // then the frames shown before it
extern bool rendered_ahead;              // the frame being drawn is ready to be shown

// Draws every kept call on the screen, whatever the target and holding
// were, and leaves both as they were (screen.cpp).
void draw_pending();

}  // namespace screen_internals
