// What the window manager says of the game's window, and the requests the
// game sends it.
//
// On X11 a window is made full screen by the window manager, on request,
// and the manager alone knows whether it did: there may be none yet (it
// starts after the game, or never), and it may switch the mode itself.
// Allegro only flips its own flag and sends a request to toggle, so its
// flag can drift from what the screen shows; these functions read the
// manager's word instead and ask for a mode, not for a toggle. Elsewhere
// (Windows) the system switches the window itself, at once, and Allegro's
// flag is the truth. In a web page the browser does, and the game never asks.
#pragma once

#include <allegro5/allegro.h>

// What a manager answers about a window's mode.
enum class ManagerSays {
    SYSTEM,      // the system switches windows itself: Allegro's flag is true
    NO_MANAGER,  // no manager runs: no request can switch the window
    WINDOW,      // a manager runs and shows a window
    FULL_SCREEN  // a manager runs and shows the window over the screen
};

// Whether a window manager runs and what it shows `display` as.
ManagerSays manager_view(ALLEGRO_DISPLAY *display);

// Asks the window manager to show `display` full screen or as a window.
// Asking for the mode the window is in changes nothing.
void ask_manager_for(ALLEGRO_DISPLAY *display, bool fullscreen);

// Makes the game end at once, with status 1 and one line on stderr, if the
// connection to the display is lost (the X server ended). Left to Xlib,
// the loss ends the program from Allegro's event thread, whose shutdown
// then waits for that very thread: the game would hang, never ending.
void end_when_display_lost();

// Drops the connection the questions above opened.
void forget_window_manager();
