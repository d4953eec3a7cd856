// The game's window: its mode and size, where the 800 x 600 picture lies in
// it, and the window's events (resizes, uncovering, the full-screen keys,
// typed characters, closing).
//
// The picture keeps its shape: it is scaled as large as the window allows
// and centred, with black bars filling the rest. Every pointer position the
// game reads is mapped back into the picture, so the game itself knows only
// the 800 x 600 picture.
#pragma once

#include "platform/platform.h"

#include <allegro5/allegro.h>

// Where the picture lies in a window: its top-left corner and size, in
// window pixels.
struct PicturePlace {
    int x, y, w, h;
};

// The largest place of the picture that fits a window of window_w x
// window_h pixels with the picture's shape kept, centred, in whole pixels.
PicturePlace place_picture(int window_w, int window_h);

// The picture pixel under window pixel (x, y) of a picture placed at
// `place`; a pixel on a bar maps outside 0..799 x 0..599.
void window_to_picture(const PicturePlace &place, int &x, int &y);

// The game's window, the platform's own: null while none is open.
extern ALLEGRO_DISPLAY *window_display;

// Where the picture lies in the game's window now.
extern PicturePlace picture_place;

// Acts on every event of the window, the keyboard and the mouse that came
// since the last call: a new size refits the picture, an uncovered window
// is shown whole again, F11 or Alt+Enter toggles full screen, a typed
// character is kept for next_typed_real, and the controls (the close box,
// Escape, F3 or Ctrl+M, Ctrl+0 to 3, any other key, a press of the first
// button or a finger) are kept for next_control_real.
void handle_window_events();

// Waits until some event comes or `seconds` pass, then acts on the events.
void wait_for_window_event(double seconds);
// The same for the game's wait for input, which returns at once when an
// event came since the last such wait (taken by a capture or a rest): the
// game acts on input a capture after it comes.
void wait_for_input_event(double seconds);

// Switches between the window and full screen.
void toggle_fullscreen();

// The oldest character typed and not yet taken (a Unicode code point), or
// 0 when none is waiting.
int next_typed_real();

// Makes a capture of the mouse agree with the first button's events. A
// capture that shows the button down takes its press as a hold, not a click
// for next_click_real. A hold released since the last capture shows as the
// button up for this capture, even when a new press has come since (a
// release then a press elsewhere, quicker than one pass of the game): so a
// wait for the release ends, and the new press is seen at the next capture
// as a hold, or as a click of its own if it is over by then.
// Returns whether the pointer is a finger's.
bool match_button_to_events(ALLEGRO_MOUSE_STATE *state);

// Every key that went down since the last capture of the keyboard, seen as
// held in `state`, however soon it was released (the keyboard's state alone
// would miss it).
void hold_keys_pressed_since(KeysHeld *state);

// The oldest press of the first button that was released before any
// capture saw it, and not yet taken: true, with its place in picture
// pixels; false when there is none.
bool next_click_real(PointerState *click);

// The control a key pressed with `modifiers` held stands for: Escape quits,
// F11 or Alt+Enter switches the window, F3 or Ctrl+M switches the sound,
// Ctrl+0 (or Shift+0) moves the computer's level on, Ctrl+1, 2 or 3 (or
// Shift+1, 2 or 3) gives a seat to the computer or takes it back; any other
// key is Control::KEY.
Control control_of_key(int keycode, int modifiers);

// The oldest control not yet taken, for the next_control seam.
bool next_control_real(Control *control);

// Rests `seconds`, acting on the window's events meanwhile, or less when a
// control comes: the game answers it at once.
void rest_until_control(double seconds);
