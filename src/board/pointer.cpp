// The pointer: which element of the screen it is on, and the keyboard's
// stand-ins for it.
//
// The keyboard plays through the pointer, so that each key does exactly
// what the click or the hold it stands for would do. Holding Space holds
// the button down on the wheel, F1 on "OPIS GRY" and F2 on "INFO"; while
// such a key is down the pointer is there, and on release it is back where
// the mouse is. A typed letter is a click on its key: the pointer moves to
// the key with the button down for one capture, then up, and stays on the
// key (so the key glows and its message stays) until the mouse moves or its
// button is pressed.
#include "board/board.h"

#include "computer/computer.h"
#include "platform/platform.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// An area of the screen and the hot item it produces; bounds are inclusive.
struct HotArea {
    int item, left, right, top, bottom;
};

// Tested after the keys, in this order; no two areas overlap.
constexpr HotArea FIXED_AREAS[] = {
    {HOT_WHEEL, 561, 799, 371, 599},   // the wheel
    {HOT_EXIT, 33, 141, 571, 595},     // exit, "WYJŚCIE"
    {HOT_RULES, 151, 259, 571, 595},   // game description, "OPIS GRY"
    {HOT_INFO, 269, 377, 571, 595},    // information, "INFO"
    {HOT_SOLVE, 387, 535, 571, 595},   // solve, "Odgaduję hasło"
    {HOT_SOUND, 8, 33, 6, 27},         // the speaker mark in the top-left corner
    {HOT_SEAT_1, 160, 313, 303, 338},  // the players' boxes
    {HOT_SEAT_1 + 1, 323, 476, 303, 338},
    {HOT_SEAT_1 + 2, 486, 639, 303, 338},
};


// A key held in place of the button held on an element, and a point on it.
struct HeldKey {
    int keycode, x, y;
};

constexpr HeldKey HELD_KEYS[] = {
    {ALLEGRO_KEY_SPACE, 680, 485},  // the wheel
    {ALLEGRO_KEY_F1, 205, 583},     // "OPIS GRY"
    {ALLEGRO_KEY_F2, 323, 583},     // "INFO"
};

bool inside(int x, int y, int left, int right, int top, int bottom)
{
    return x >= left && x <= right && y >= top && y <= bottom;
}

// A key's area, inside its frame; bounds are inclusive.
HotArea key_area(int key)
{
    return {key, game.key_x[key] + 1, game.key_x[key] + 28, game.key_y[key] + 1,
            game.key_y[key] + 34};
}

// Puts the pointer on the middle of a key.
void point_at_key(PointerState &state, int key)
{
    state.x = game.key_x[key] + 14;
    state.y = game.key_y[key] + 17;
}

// A fingertip is wider than a key. A finger that lands on nothing, within
// reach of a key and nearer to it than to any other by a clear margin,
// lands on that key; between two keys, or far from all, it lands where it
// is. In picture pixels from a key's edge.
constexpr int FINGER_REACH = 16;
constexpr int FINGER_CLEAR_MARGIN = 6;

int distance_to_area(int x, int y, const HotArea &area)
{
    const int dx = std::max({area.left - x, 0, x - area.right});
    const int dy = std::max({area.top - y, 0, y - area.bottom});
    return static_cast<int>(std::lround(std::hypot(dx, dy)));
}

void reach_for_near_key(PointerState &state)
{
    if (hot_item_at(state.x, state.y) != HOT_NOTHING)
        return;
    int nearest = 0, best = INT_MAX, second = INT_MAX;
    for (int key = 1; key <= KEY_COUNT; ++key) {
        const int distance = distance_to_area(state.x, state.y, key_area(key));
        if (distance < best) {
            second = best;
            best = distance;
            nearest = key;
        } else {
            second = std::min(second, distance);
        }
    }
    if (best <= FINGER_REACH && second - best >= FINGER_CLEAR_MARGIN)
        point_at_key(state, nearest);
}

// The key of the next typed letter the game has a key for, or 0.
int next_typed_key()
{
    for (int character = next_typed(); character != 0; character = next_typed())
        if (const int key = key_of_letter(static_cast<char32_t>(character)))
            return key;
    return 0;
}

// Holds the button on the element of the first stand-in key held (of the
// help keys alone if `help_only`); false when none is held.
bool hold_for_key(PointerState &state, bool help_only = false)
{
    KeysHeld keys;
    capture_keyboard(&keys);
    for (const HeldKey &held : HELD_KEYS) {
        if (help_only && held.keycode == ALLEGRO_KEY_SPACE)
            continue;
        if (keys.down(held.keycode)) {
            state.x = held.x;
            state.y = held.y;
            state.buttons |= 1;
            return true;
        }
    }
    return false;
}

// What the people keep while the computer has the turn: the buttons that
// show the rules and the information or quit, and the players' boxes.
bool people_keep(int x, int y)
{
    for (const HotArea &area : FIXED_AREAS)
        if (area.item != HOT_WHEEL && area.item != HOT_SOLVE &&
            inside(x, y, area.left, area.right, area.top, area.bottom))
            return true;
    return false;
}

// While another hand than the person's has the turn, the pointer is that
// hand's, except where a person holds a help key or presses one of the
// things the people keep: true then. The people's letters and quick clicks
// meanwhile are dropped: they must not play for the other hand, nor wait
// to play once its turn is over.
bool people_hold_pointer(PointerState &state)
{
    game.typed_key = 0;
    while (next_typed() != 0) {
    }
    for (PointerState click; next_click(&click);) {
    }
    return hold_for_key(state, true) || ((state.buttons & 1) && people_keep(state.x, state.y));
}

// The computer's hand.
void computer_moves_pointer(PointerState &state, bool)
{
    if (!people_hold_pointer(state))
        move_computer_hand(state);
}

// The hand of a player at another screen, at an online table.
void table_moves_pointer(PointerState &state, bool)
{
    if (!people_hold_pointer(state))
        move_table_hand(state);
}

// The person at this screen: the mouse, or a finger, as captured, with the
// keyboard's stand-ins, quick clicks and typed letters.
void person_moves_pointer(PointerState &state, bool button_was_up)
{
    // The pointer leaves the typed letter's key when the mouse moves, and
    // when its button is pressed: a press acts where the mouse is.
    if (state.x != game.typed_mouse_picture_x || state.y != game.typed_mouse_picture_y ||
        state.buttons != 0)
        game.typed_key = 0;
    if (hold_for_key(state))
        return;
    // A quick click or a letter is taken only when the button was up at the
    // capture before too, as a click needs a press after a release: so it
    // never lands in a wait for a release (a held spin, a help screen),
    // where it would be lost. Those that come meanwhile wait. A quick click
    // is the button down for this capture at the place it was pressed.
    const bool may_click = button_was_up && state.buttons == 0;
    if (may_click && next_click(&state)) {
        game.typed_key = 0;
        if (state.touch)
            reach_for_near_key(state);
        return;
    }
    const int key = may_click ? next_typed_key() : 0;
    if (key != 0) {
        game.typed_key = key;
        game.typed_mouse_picture_x = state.x;
        game.typed_mouse_picture_y = state.y;
        state.buttons = 1;
    }
    if (game.typed_key != 0)
        point_at_key(state, game.typed_key);
    else if (state.touch)
        reach_for_near_key(state);  // held or lifted, the finger stays on its key
}

// The person's hand moves only when the person does, and has no look of
// its own on the table but the mouse's.
double person_moves_in() { return -1; }
void person_shown() { set_overlay(nullptr, 0, 0); }

// Every kind of hand a seat can have.
enum { PERSON, COMPUTER, TABLE };
constexpr Hand HANDS[] = {
    {person_moves_pointer, person_moves_in, person_shown},
    {computer_moves_pointer, computer_hand_due, show_computer_hand},
    {table_moves_pointer, table_hand_due, person_shown},
};

// The hand that made the latest capture.
const Hand *last_hand = &HANDS[PERSON];

}  // namespace

// A move the table sent is played first, by the table's hand; then the
// seat's own: the computer, a player at another screen, or the person here.
const Hand &hand_to_move()
{
    if (table_move_due())
        return HANDS[TABLE];
    if (computer_has_turn())
        return HANDS[COMPUTER];
    return HANDS[seat_played_elsewhere() ? TABLE : PERSON];
}

// Only the moves of a seat this screen plays go to the table: its own, or
// at the host the computer's; another seat's move came from the table.
void report_move(TableMove::Kind kind, int value)
{
    if (game.table_seat != 0 && last_hand != &HANDS[TABLE] && !seat_played_elsewhere())
        send_move({game.current_player, kind, value, 0});
}

// Once the program is ending, nothing is held: whatever waits for a release
// (a charge, a help screen) ends at once.
void capture_pointer()
{
    PointerState &state = game.mouse_state;
    const bool button_was_up = state.buttons == 0;
    capture_mouse(&state);
    if (game.quitting == 1) {
        state.buttons = 0;
        return;
    }
    last_hand = &hand_to_move();
    last_hand->move_pointer(state, button_was_up);
}

// The release, like any input, ends the wait at once; a computer's hand
// lets go by itself, at its next step.
void wait_for_release()
{
    while (game.mouse_state.buttons != 0) {
        const double due = hand_to_move().moves_in();
        wait_for_input(due >= 0 ? due : UNTIL_INPUT);
        capture_pointer();
    }
}

int hot_item_at(int x, int y)
{
    int item = HOT_NOTHING;
    for (int key = 1; key <= KEY_COUNT; ++key) {
        const HotArea area = key_area(key);
        if (inside(x, y, area.left, area.right, area.top, area.bottom))
            item = key;
    }
    for (const HotArea &area : FIXED_AREAS) {
        if (inside(x, y, area.left, area.right, area.top, area.bottom))
            item = area.item;
    }
    return item;
}

void poll_mouse()
{
    game.mouse_picture_x = game.mouse_state.x;
    game.mouse_picture_y = game.mouse_state.y;
    game.mouse_buttons = game.mouse_state.buttons;
    capture_pointer();
    game.hot_item = hot_item_at(game.mouse_picture_x, game.mouse_picture_y);
}
