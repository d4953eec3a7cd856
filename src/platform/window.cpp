// The game's window: its mode and size, where the picture lies in it, and
// the window's events.
//
// The window can be resized and maximized, or fill the screen as a
// full-screen window on the desktop's own resolution. Whatever its size,
// the game draws its 800 x 600 picture as always; the presents scale it
// into the place computed here (present.cpp), and the pointer is mapped
// back (platform.cpp). One queue takes every event of the window, the
// keyboard and the mouse: it wakes the game when it waits for input, and
// it is emptied at every present and every pointer capture, so a resize or
// the full-screen key is acted on at once, whatever the game is doing (the
// title sequence and the help screens included). The controls about the
// program (quit, sound, seats, presses) are queued here for the game, which
// answers them between any two frames; a rest ends early when one comes.
#include "platform/window.h"

#include "drawing/screen.h"
#include "platform/platform.h"
#include "platform/present.h"
#include "platform/window_manager.h"
#include "record/game_state.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <deque>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <SDL2/SDL_hints.h>
#include <emscripten.h>
#endif

ALLEGRO_DISPLAY *window_display;
PicturePlace picture_place = {0, 0, SCREEN_W, SCREEN_H};

namespace {

Settings settings;             // as asked for at start, then as the window is
ALLEGRO_EVENT_QUEUE *events;   // the window's, the keyboard's and the mouse's
std::deque<int> typed;         // characters typed and not yet taken
std::deque<Control> controls;  // controls not yet taken

// Characters typed ahead beyond this many are dropped: a player does not
// type more than a few letters before the game looks at them.
constexpr size_t TYPED_KEPT = 16;
// Controls beyond this many wait in the window's queue: the game answers
// them between any two frames, so they never pile up.
constexpr size_t CONTROLS_KEPT = 16;

// Presses of the mouse's first button, from the window's events, for the
// clicks no capture saw: a press released before the next capture (a
// touchpad's tap sends both at once) would be lost to a game that only
// looks at the button's state.
struct Press {
    double time;  // when the button went down
    int x, y;     // where, in picture pixels
    bool touch;   // a finger's, not the mouse's
};
bool pressing;  // the button is down since `press`
Press press;
double last_seen_down = -1;      // the latest capture that saw it down
bool release_unseen;             // a held press ended after that capture
std::deque<Press> quick_clicks;  // presses released unseen, not yet taken
constexpr size_t QUICK_CLICKS_KEPT = 8;

// A touch screen's first finger stands in for the mouse: a tap is a click,
// a touch held is the button held, where the finger is. Allegro reports
// fingers apart from the mouse, so the captures take them from here.
struct Finger {
    bool pointing;  // the latest pointer input came from a finger, not the mouse
    bool down;      // the finger is on the screen
    int x, y;       // where it is or was lifted, in window pixels
};
Finger finger;

// Keys that went down since the last capture of the keyboard. A key pressed
// and released between two captures (a quick tap, or a press a busy page
// took late) would be lost to a game that looks at the keys' state: the
// next capture sees it held, as a quick click is seen as a press.
std::deque<int> keys_down_unseen;
constexpr size_t KEYS_DOWN_KEPT = 16;

}  // namespace

PicturePlace place_picture(int window_w, int window_h)
{
    window_w = std::max(window_w, 1);
    window_h = std::max(window_h, 1);
    // The width limits the picture when window_w / window_h < 4 / 3.
    PicturePlace place;
    if (window_w * SCREEN_H <= window_h * SCREEN_W) {
        place.w = window_w;
        place.h = std::max(static_cast<int>(std::lround(window_w * 0.75)), 1);
    } else {
        place.h = window_h;
        place.w = std::max(static_cast<int>(std::lround(window_h * 4.0 / 3.0)), 1);
    }
    place.x = (window_w - place.w) / 2;
    place.y = (window_h - place.h) / 2;
    return place;
}

// A window pixel is taken at its centre; the picture pixel is the one whose
// square holds that point, as the scaled present draws it.
void window_to_picture(const PicturePlace &place, int &x, int &y)
{
    x = static_cast<int>(std::floor((x - place.x + 0.5) * SCREEN_W / place.w));
    y = static_cast<int>(std::floor((y - place.y + 0.5) * SCREEN_H / place.h));
}

void use_window_settings(const Settings &asked) { settings = asked; }

// Whether the window fills the screen now: as its manager shows it where
// one tells, else as Allegro made it.
static bool fullscreen_now()
{
    switch (manager_view(window_display)) {
    case ManagerSays::FULL_SCREEN: return true;
    case ManagerSays::WINDOW: return false;
    default: return (al_get_display_flags(window_display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
    }
}

Settings window_settings_now()
{
    if (window_display)
        settings.fullscreen = fullscreen_now();
    return settings;
}

// Keeps the window's size for the next run, unless it fills the screen.
static void keep_window_size()
{
    if (!fullscreen_now()) {
        settings.width = al_get_display_width(window_display);
        settings.height = al_get_display_height(window_display);
    }
}

// The desktop's size: the monitor's, or the picture's if it cannot be told.
static void desktop_size(int &w, int &h, int &x, int &y)
{
    ALLEGRO_MONITOR_INFO monitor;
    if (!al_get_monitor_info(0, &monitor)) {
        w = SCREEN_W, h = SCREEN_H, x = y = 0;
        return;
    }
    w = monitor.x2 - monitor.x1;
    h = monitor.y2 - monitor.y1;
    x = monitor.x1;
    y = monitor.y1;
}

// A window shown by copying only what changed must hear when it was
// uncovered, to show all of it again.
bool open_window()
{
    // The game paces itself by its rests: a flip must not wait for the
    // display's refresh, or every frame would last a whole refresh period.
    al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
#ifdef __EMSCRIPTEN__
    // In a page the rests alone hand the browser its turn (wait_in_page):
    // a flip of SDL's would hand it one of its own, from inside the
    // libraries, whose code is built not to be resumed in.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
#endif
    const int flags_before = al_get_new_display_flags();
    int flags = flags_before | ALLEGRO_RESIZABLE | ALLEGRO_GENERATE_EXPOSE_EVENTS;
    int w = settings.width, h = settings.height;
    if (settings.fullscreen) {
        // Made at the desktop's size and place, so that it fills the screen
        // even where no window manager acts on the full-screen request.
        int x, y;
        desktop_size(w, h, x, y);
        al_set_new_window_position(x, y);
        flags |= ALLEGRO_FULLSCREEN_WINDOW;
    }
    // The keys, the mouse and touches are heard before the window exists:
    // the window shows, and takes keys, before its making ends (a slow GL
    // start can take a good part of a second), and a key pressed then, an
    // Escape held as the window appears, must not be lost.
    events = al_create_event_queue();
    if (events) {
        al_register_event_source(events, al_get_mouse_event_source());
        al_register_event_source(events, al_get_keyboard_event_source());
        // Only where the system knows of touches (the web: phones, tablets).
        if (al_is_touch_input_installed())
            al_register_event_source(events, al_get_touch_input_event_source());
    }
    al_set_new_display_flags(flags);
    end_when_display_lost();
    window_display = al_create_display(w, h);
    al_set_new_display_flags(flags_before);
    al_set_new_window_position(INT_MAX, INT_MAX);
    if (!window_display) {
        close_window();
        return false;
    }
    if (events)
        al_register_event_source(events, al_get_display_event_source(window_display));
    // The window's true size may differ from the one asked for (a screen
    // too small for the window and its frame, a manager that tiles), and
    // Allegro reports the asked size until told to look. It looks once the
    // queue hears of resizes: a size given before is found here, one given
    // after comes as an event. A full screen asked for may not be shown yet:
    // its size is no window's.
    al_acknowledge_resize(window_display);
    if (!settings.fullscreen)
        keep_window_size();
    picture_place =
        place_picture(al_get_display_width(window_display), al_get_display_height(window_display));
    return true;
}

void close_window()
{
    if (events)
        al_destroy_event_queue(events);
    events = nullptr;
    typed.clear();
    controls.clear();
    quick_clicks.clear();
    keys_down_unseen.clear();
    pressing = false;
    release_unseen = false;
    finger = {};
    if (window_display)
        al_destroy_display(window_display);
    window_display = nullptr;
    forget_window_manager();
}

// The window took a new size (the player's, the window manager's or a
// switch of mode): the picture is refitted, and a window's size is kept.
static void window_resized()
{
    keep_picture_off_window();
    al_acknowledge_resize(window_display);
    keep_window_size();
    fit_picture_to_window();
    show_screen();  // at once, even in a wait that presents nothing
}

// Asks for the other mode than the one the window is really in. Allegro
// asks a window manager to toggle the mode, and flips its flag: right while
// its flag tells the truth. Where it does not (the manager came up after a
// switch was asked for, or switched the window itself), the flag already
// names the mode wanted, and the manager is asked for that mode outright.
// With no manager at all the key does nothing: no one would answer, and
// the flag would drift from the screen.
static void ask_for_other_mode()
{
    const ManagerSays says = manager_view(window_display);
    if (says == ManagerSays::NO_MANAGER)
        return;
    const bool flag = (al_get_display_flags(window_display) & ALLEGRO_FULLSCREEN_WINDOW) != 0;
    const bool fullscreen = says == ManagerSays::SYSTEM ? !flag : says == ManagerSays::WINDOW;
    if (fullscreen != flag)
        al_set_display_flag(window_display, ALLEGRO_FULLSCREEN_WINDOW, fullscreen);
    else
        ask_manager_for(window_display, fullscreen);
}

void toggle_fullscreen()
{
    keep_picture_off_window();
    ask_for_other_mode();
    al_acknowledge_resize(window_display);  // the switch's size, where it came at once
    fit_picture_to_window();
    show_screen();
}

// The first button went down at (x, y) in window pixels.
static void button_down(double time, int x, int y, bool touch)
{
    pressing = true;
    press = {time, x, y, touch};
    window_to_picture(picture_place, press.x, press.y);
    if (controls.size() < CONTROLS_KEPT)
        controls.push_back({Control::PRESS, 0, press.x, press.y});
}

// The first button came up. A capture that saw the button down saw this
// press: it was a hold, however short, and the next capture must see its
// end, even if the button is down again by then.
static void button_up()
{
    if (!pressing)
        return;
    pressing = false;
    if (last_seen_down >= press.time)
        release_unseen = true;
    else if (quick_clicks.size() < QUICK_CLICKS_KEPT)
        quick_clicks.push_back(press);
}

// The first finger touched, moved or left the screen: the button's press
// and release. Its touch is timed when it is handled, on the captures'
// clock.
static void finger_moved(const ALLEGRO_TOUCH_EVENT &touch)
{
    const bool down =
        touch.type == ALLEGRO_EVENT_TOUCH_BEGIN || touch.type == ALLEGRO_EVENT_TOUCH_MOVE;
    finger = {true, down, static_cast<int>(touch.x), static_cast<int>(touch.y)};
    if (touch.type == ALLEGRO_EVENT_TOUCH_BEGIN)
        button_down(al_get_time(), finger.x, finger.y, true);
    else if (!down)
        button_up();
}

// F3, or M with Ctrl held: the keys that mute the game and let it sound
// again, whatever it is doing. No letter is typed with either.
static bool sound_key(const ALLEGRO_KEYBOARD_EVENT &key)
{
    return control_of_key(key.keycode, key.modifiers).kind == Control::SOUND;
}

// A key went down: a control for the game, if it stands for one.
static void key_down(const ALLEGRO_KEYBOARD_EVENT &key)
{
    if (keys_down_unseen.size() < KEYS_DOWN_KEPT)
        keys_down_unseen.push_back(key.keycode);
    if (controls.size() < CONTROLS_KEPT)
        controls.push_back(control_of_key(key.keycode, key.modifiers));
}

// Whether an event came since the last wait for input, taken by a capture,
// a rest or a look at the queue rather than by that wait. The next wait for
// input then returns at once: the game may not have acted on it yet (a tap
// a capture took as the button down, a press the game acts on a capture
// late), and waiting for the next event would wait for input that already
// came.
static bool event_since_wait;

static void handle_event(const ALLEGRO_EVENT &event)
{
    event_since_wait = true;
    switch (event.type) {
    case ALLEGRO_EVENT_DISPLAY_RESIZE: window_resized(); break;
    case ALLEGRO_EVENT_DISPLAY_EXPOSE:
    case ALLEGRO_EVENT_DISPLAY_SWITCH_IN: show_whole_window(); break;
    case ALLEGRO_EVENT_DISPLAY_CLOSE: controls.push_front({Control::QUIT, 0, 0, 0}); break;
    case ALLEGRO_EVENT_KEY_DOWN: key_down(event.keyboard); break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_DOWN:
        if (event.mouse.button == 1)
            button_down(event.any.timestamp, event.mouse.x, event.mouse.y, false);
        break;
    case ALLEGRO_EVENT_MOUSE_BUTTON_UP:
        if (event.mouse.button == 1)
            button_up();
        break;
    case ALLEGRO_EVENT_MOUSE_AXES: finger.pointing = false; break;
    case ALLEGRO_EVENT_TOUCH_BEGIN:
    case ALLEGRO_EVENT_TOUCH_MOVE:
    case ALLEGRO_EVENT_TOUCH_END:
    case ALLEGRO_EVENT_TOUCH_CANCEL:
        if (event.touch.primary)
            finger_moved(event.touch);
        break;
    case ALLEGRO_EVENT_KEY_CHAR:
        // Alt+Enter switches the mode and Ctrl+M the sound: they type nothing.
        if (event.keyboard.unichar > 0 && typed.size() < TYPED_KEPT &&
            !(event.keyboard.modifiers & ALLEGRO_KEYMOD_ALT) && !sound_key(event.keyboard))
            typed.push_back(event.keyboard.unichar);
        break;
    default: break;
    }
}

void handle_window_events()
{
    ALLEGRO_EVENT event;
    while (events && al_get_next_event(events, &event))
        handle_event(event);
}

#ifdef __EMSCRIPTEN__
// A web page has no thread to wait on, and a timed wait for an event would
// never end on an empty queue (its condition variable cannot wait without
// threads). The game hands the browser its turn until the page gets input
// or changes (a key, the pointer, a finger, its size, the tab shown or
// hidden), or `ms` milliseconds pass (below zero: no time limit), and then
// looks in the queue, where the browser's input has gone meanwhile. While
// the tab is hidden no time passes for the game: it waits until the tab is
// shown again, with no timer running. Input wakes the game a turn later,
// once every handler of the event has queued it. At an online table
// (Module.atTable) the game goes on in a hidden tab, since the other
// players wait on it, and a move or snapshot from the table wakes it as
// input does (the page's script sends the event `obrotnik-table`).
EM_ASYNC_JS(int, wait_in_page, (double ms), {
    const EVENTS = [
        'keydown', 'keyup', 'keypress', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'touchstart',
        'touchmove', 'touchend', 'touchcancel', 'resize', 'focus', 'blur', 'visibilitychange',
        'fullscreenchange', 'obrotnik-table'
    ];
    const resting = function() { return document.hidden && !Module.atTable; };
    return await new Promise(function(resolve) {
        let timer = 0;
        function stop()
        {
            clearTimeout(timer);
            EVENTS.forEach(function(name) { window.removeEventListener(name, woken, true); });
        }
        function woken(event)
        {
            if (resting())
                return;
            stop();
            const table = event.type == 'obrotnik-table' ? 1 : 0;
            setTimeout(
                function() { resolve(table); }, 0);
        }
        EVENTS.forEach(function(name) { window.addEventListener(name, woken, true); });
        if (ms >= 0 && !resting())
            timer = setTimeout(
                function() {
                    stop();
                    resolve(0);
                },
                ms);
    });
});

void wait_for_window_event(double seconds)
{
    const double end = al_get_time() + seconds;
    ALLEGRO_EVENT event;
    while (!(events && al_get_next_event(events, &event))) {
        const double left = end - al_get_time();
        if (left <= 0)
            return;
        // News from an online table is no event of the window's, but the
        // game must take it now.
        if (wait_in_page(seconds == UNTIL_INPUT ? -1 : left * 1000))
            return;
    }
    handle_event(event);
    handle_window_events();
}
#else
void wait_for_window_event(double seconds)
{
    if (!events) {
        al_rest(seconds);
        return;
    }
    ALLEGRO_EVENT event;
    if (seconds == UNTIL_INPUT) {
        al_wait_for_event(events, &event);
        handle_event(event);
    } else if (al_wait_for_event_timed(events, &event, static_cast<float>(seconds))) {
        handle_event(event);
    }
    handle_window_events();
}
#endif

void wait_for_input_event(double seconds)
{
    handle_window_events();
    if (!std::exchange(event_since_wait, false))
        wait_for_window_event(seconds);
    event_since_wait = false;  // the game looks next
}

int next_typed_real()
{
    handle_window_events();
    if (typed.empty())
        return 0;
    const int character = typed.front();
    typed.pop_front();
    return character;
}

bool match_button_to_events(ALLEGRO_MOUSE_STATE *state)
{
    if (finger.pointing) {
        state->x = finger.x;
        state->y = finger.y;
        state->buttons = finger.down ? 1 : 0;
    }
    if (release_unseen) {
        release_unseen = false;
        state->buttons &= ~1;
    } else if (state->buttons & 1) {
        last_seen_down = al_get_time();
    }
    return finger.pointing;
}

void hold_keys_pressed_since(KeysHeld *state)
{
    for (const int key : keys_down_unseen)
        if (key > 0 && key < ALLEGRO_KEY_MAX)
            state->hold(key, true);
    keys_down_unseen.clear();
}

bool next_click_real(PointerState *click)
{
    handle_window_events();
    if (quick_clicks.empty())
        return false;
    const Press &quick = quick_clicks.front();
    *click = {quick.x, quick.y, 1, quick.touch ? 1 : 0};
    quick_clicks.pop_front();
    return true;
}

Control control_of_key(int keycode, int modifiers)
{
    const bool ctrl = (modifiers & ALLEGRO_KEYMOD_CTRL) != 0;
    // Shift stands for Ctrl with the digits: a browser keeps Ctrl+0..9 for
    // itself (its tabs, its zoom).
    const bool ctrl_or_shift = ctrl || (modifiers & ALLEGRO_KEYMOD_SHIFT) != 0;
    const bool alt = (modifiers & (ALLEGRO_KEYMOD_ALT | ALLEGRO_KEYMOD_ALTGR)) != 0;
    const bool enter = keycode == ALLEGRO_KEY_ENTER || keycode == ALLEGRO_KEY_PAD_ENTER;
    if (keycode == ALLEGRO_KEY_F11 || (enter && alt))
        return {Control::WINDOW, 0, 0, 0};
    if (keycode == ALLEGRO_KEY_ESCAPE)
        return {Control::QUIT, 0, 0, 0};
    if (keycode == ALLEGRO_KEY_F3 || (keycode == ALLEGRO_KEY_M && ctrl))
        return {Control::SOUND, 0, 0, 0};
    if (ctrl_or_shift && keycode == ALLEGRO_KEY_0)
        return {Control::LEVEL, 0, 0, 0};
    if (ctrl_or_shift && keycode >= ALLEGRO_KEY_1 && keycode <= ALLEGRO_KEY_3)
        return {Control::SEAT, keycode - ALLEGRO_KEY_1, 0, 0};
    return {Control::KEY, 0, 0, 0};
}

bool next_control_real(Control *control)
{
    handle_window_events();
    if (controls.empty())
        return false;
    *control = controls.front();
    controls.pop_front();
    return true;
}

void rest_until_control(double seconds)
{
    const double end = al_get_time() + seconds;
    handle_window_events();
    for (double left = seconds; controls.empty() && left > 0; left = end - al_get_time())
        wait_for_window_event(left);
}
