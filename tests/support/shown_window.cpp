#include "support/shown_window.h"

#include "platform/window.h"
#include "record/game_state.h"

#include <allegro5/allegro_opengl.h>
#include <allegro5/allegro_x.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

struct ShownWindow::Connection {
    Display *display;
    Window window;
};

ShownWindow::ShownWindow()
    : connection(new Connection{XOpenDisplay(nullptr), al_get_x_window_id(window_display)})
{
}

ShownWindow::~ShownWindow() { XCloseDisplay(connection->display); }

// The game's drawing reaches the X server on the connection of its OpenGL
// context: waiting until the server has handled all of it orders it before
// a read on this connection.
static void wait_for_the_games_requests()
{
    using CurrentDisplay = Display *(*)();
    static const auto current_display =
        reinterpret_cast<CurrentDisplay>(al_get_opengl_proc_address("glXGetCurrentDisplay"));
    if (Display *display = current_display ? current_display() : nullptr)
        XSync(display, False);
}

WindowPixel ShownWindow::pixel(int x, int y)
{
    wait_for_the_games_requests();
    XImage *image =
        XGetImage(connection->display, connection->window, x, y, 1, 1, AllPlanes, ZPixmap);
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
            static_cast<unsigned char>(value)};
}

void ShownWindow::expose()
{
    XClearArea(connection->display, connection->window, 0, 0, 0, 0, True);
    XSync(connection->display, False);
}
