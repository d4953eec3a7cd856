#include "drawing/areas.h"

#include "drawing/screen.h"

#include <algorithm>

namespace {

Area enclosing(const Area &a, const Area &b)
{
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Merging areas that merely touch in a chain would take in the empty space
// between the board, the scoreboard and the keys as well.
constexpr int MERGE_SLACK = 1024;  // pixels of waste a merge may add

bool worth_merging(const Area &a, const Area &b)
{
    return area_size(enclosing(a, b)) <= area_size(a) + area_size(b) + MERGE_SLACK;
}

}  // namespace

int area_size(const Area &a) { return (a.x1 - a.x0) * (a.y1 - a.y0); }

bool areas_meet(const Area &a, const Area &b)
{
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

Area on_screen(Area area)
{
    return {std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, SCREEN_W),
            std::min(area.y1, SCREEN_H)};
}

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

void merge_overlaps(AreaList &list)
{
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < list.count; ++i) {
            for (int j = i + 1; j < list.count; ++j) {
                if (areas_meet(list.areas[i], list.areas[j])) {
                    list.areas[i] = enclosing(list.areas[i], list.areas[j]);
                    list.areas[j--] = list.areas[--list.count];
                    merged = true;
                }
            }
        }
    }
}
