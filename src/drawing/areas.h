// Rectangular areas of the screen and short lists of them, merged as they
// grow: what changed in a frame, what must be redrawn, what must be shown.
#pragma once

// An area, half-open: x0 <= x < x1, y0 <= y < y1.
struct Area {
    int x0, y0, x1, y1;
};

constexpr int MAX_AREAS = 64;

struct AreaList {
    Area areas[MAX_AREAS];
    int count;
};

int area_size(const Area &a);
bool areas_meet(const Area &a, const Area &b);

// The area clipped to the screen; empty areas have x0 >= x1 or y0 >= y1.
Area on_screen(Area area);

// Adds a non-empty area to a list, merging it with every member whose
// enclosing area costs little more than the two apart (areas that overlap,
// or neighbours a few pixels apart); a full list grows the member that
// grows least.
void add_area(AreaList &list, Area area);

// Merges members that overlap until none do, so that every pixel lies in
// one member at most.
void merge_overlaps(AreaList &list);
