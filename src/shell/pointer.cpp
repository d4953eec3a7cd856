// Pointer hit-testing: which element of the screen the pointer is on.
#include "shell/shell.h"

#include "shell/game_state.h"
#include "shell/platform.h"

namespace {

// An area of the screen and the hot item it produces; bounds are inclusive.
struct HotArea {
    int item, left, right, top, bottom;
};

// Tested after the keys, in this order; no two areas overlap.
constexpr HotArea FIXED_AREAS[] = {
    {HOT_WHEEL, 561, 799, 371, 599},  // the wheel
    {HOT_EXIT, 33, 141, 571, 595},    // exit, "WYJŚCIE"
    {HOT_RULES, 151, 259, 571, 595},  // game description, "OPIS GRY"
    {HOT_INFO, 269, 377, 571, 595},   // information, "INFO"
    {HOT_SOLVE, 387, 535, 571, 595},  // solve, "Odgaduję hasło"
};

bool inside(int x, int y, int left, int right, int top, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

}  // namespace

void poll_mouse()
{
    game.hot_item = HOT_NOTHING;
    game.mouse_x = game.mouse_state.x;
    game.mouse_y = game.mouse_state.y;
    game.mouse_buttons = game.mouse_state.buttons;
    capture_mouse(&game.mouse_state);

    const int x = game.mouse_x, y = game.mouse_y;
    for (int key = 1; key <= KEY_COUNT; ++key) {
        if (inside(x, y, game.key_x[key] + 1, game.key_x[key] + 28, game.key_y[key] + 1,
                   game.key_y[key] + 34))
            game.hot_item = key;
    }
    for (const HotArea &area : FIXED_AREAS) {
        if (inside(x, y, area.left, area.right, area.top, area.bottom))
            game.hot_item = area.item;
    }
}
