// The window manager's word on the game's window (see window_manager.h).
//
// Built apart from the other files of the shell: Xlib's headers define
// short macro names (None, Status, Bool) that would clash with them.
#include "platform/window_manager.h"

#if defined(ALLEGRO_UNIX) && !defined(ALLEGRO_MACOSX)

#include <allegro5/allegro_x.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A connection of the game's own: questions on it never wait behind
// Allegro's event thread.
Display *x_display;

// The connection, opened on the first question; nullptr if it cannot be.
Display *connection()
{
    if (!x_display)
        x_display = XOpenDisplay(nullptr);
    return x_display;
}

// The one window `window` names in its property `name`, or 0.
Window window_property(Display *x, Window window, const char *name)
{
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char *data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(x, window, XInternAtom(x, name, False), 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &left, &data) == Success &&
        data && format == 32 && count == 1)
        named = *reinterpret_cast<Window *>(data);
    if (data)
        XFree(data);
    return named;
}

// A running manager keeps a window of its own named on the root window and
// on itself: a name left on the root by a manager that has gone names a
// window that no longer exists or no longer names itself.
bool manager_runs(Display *x)
{
    const Window check = window_property(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK");
    if (!check)
        return false;
    // Asking a window that is gone raises an error, which must not end the
    // game: the default handler is put aside for the question.
    XSync(x, False);
    XErrorHandler before = XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
    const bool alive = window_property(x, check, "_NET_SUPPORTING_WM_CHECK") == check;
    XSync(x, False);
    XSetErrorHandler(before);
    return alive;
}

// Whether the window's state, as its manager keeps it, holds `state`.
bool state_holds(Display *x, Window window, Atom state)
{
    Atom type;
    int format;
    unsigned long count, left;
    unsigned char *data = nullptr;
    bool holds = false;
    if (XGetWindowProperty(x, window, XInternAtom(x, "_NET_WM_STATE", False), 0, 64, False, XA_ATOM,
                           &type, &format, &count, &left, &data) == Success &&
        data && format == 32) {
        const Atom *states = reinterpret_cast<Atom *>(data);
        for (unsigned long i = 0; i < count; ++i)
            holds = holds || states[i] == state;
    }
    if (data)
        XFree(data);
    return holds;
}

}  // namespace

ManagerSays manager_view(ALLEGRO_DISPLAY *display)
{
    Display *x = connection();
    if (!x || !display || !manager_runs(x))
        return ManagerSays::NO_MANAGER;
    const Atom full = XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False);
    return state_holds(x, al_get_x_window_id(display), full) ? ManagerSays::FULL_SCREEN
                                                             : ManagerSays::WINDOW;
}

// The request the window-manager conventions give for changing the state of
// a shown window: a message to the root window naming the state to add or
// to remove.
void ask_manager_for(ALLEGRO_DISPLAY *display, bool fullscreen)
{
    Display *x = connection();
    if (!x || !display)
        return;
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.send_event = True;
    event.xclient.window = al_get_x_window_id(display);
    event.xclient.message_type = XInternAtom(x, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = fullscreen ? 1 : 0;  // add, remove
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(x, "_NET_WM_STATE_FULLSCREEN", False));
    event.xclient.data.l[3] = 1;  // asked by an application
    XSendEvent(x, DefaultRootWindow(x), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(x);
}

// Nothing of the game's can be shown or kept once the display is gone:
// the program ends without running its exit handlers.
void end_when_display_lost()
{
    XSetIOErrorHandler([](Display *) {
        std::fputs("obrotnik: the display was lost\n", stderr);
        std::_Exit(1);
        return 0;
    });
}

void forget_window_manager()
{
    if (x_display)
        XCloseDisplay(x_display);
    x_display = nullptr;
}

#elif defined(__EMSCRIPTEN__)

// In a web page the browser alone shows the game over the screen, from
// the page's button or its own F11: the game's keys leave it to them.
ManagerSays manager_view(ALLEGRO_DISPLAY *) { return ManagerSays::NO_MANAGER; }

void ask_manager_for(ALLEGRO_DISPLAY *, bool) {}

void end_when_display_lost() {}

void forget_window_manager() {}

#else

ManagerSays manager_view(ALLEGRO_DISPLAY *) { return ManagerSays::SYSTEM; }

void ask_manager_for(ALLEGRO_DISPLAY *display, bool fullscreen)
{
    al_set_display_flag(display, ALLEGRO_FULLSCREEN_WINDOW, fullscreen);
}

void end_when_display_lost() {}

void forget_window_manager() {}

#endif
