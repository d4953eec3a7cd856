// Which parts of the screen a batch of drawing calls really changes.
//
// The game redraws much of its picture on every pass (the board, the keys,
// the scoreboard, the buttons) though little of it changes. The screen is
// cut into cells of 8 x 8 pixels; each cell keeps a key of the calls last
// drawn on it, in order. A batch whose calls on a cell are the same as last
// time leaves the cell as it is, provided drawing them again cannot change
// it: when one of them paints the whole cell opaque, or when none of them
// blends, or when the same calls were drawn over themselves once already
// and changed no pixel (soft text written over itself darkens a little less
// each time, until it can darken no more). Only the other cells are drawn.
#pragma once

#include "drawing/areas.h"
#include "drawing/drawing_call.h"

#include <vector>

// Adds to `damage` the cells the calls change, merged into areas that do
// not overlap (they may take in cells the calls leave as they are: drawing
// those again is harmless), and remembers the calls as the ones drawn on
// their cells. `repeated` gets the changed cells whose calls blend over
// what the same calls drew there last time: the drawing is to tell, with
// cell_settled, which of them it left as they were.
void find_damage(const std::vector<DrawingCall> &calls, AreaList &damage,
                 std::vector<Area> &repeated);

// The cell at `cell` (one of find_damage's `repeated`) kept every pixel
// when its calls were drawn over themselves: drawing them again would give
// the same again, so it is left alone until its calls change.
void cell_settled(const Area &cell);

// Forgets what was drawn on every cell: the screen is new.
void forget_cells();
