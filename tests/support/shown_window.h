// What the game's window shows, read back from the X server: the picture a
// player sees, as opposed to what the game drew into its buffers.
#pragma once

#include <memory>

struct WindowPixel {
    unsigned char r, g, b;
    bool operator==(const WindowPixel &) const = default;
};

class ShownWindow {
public:
    // The window of window_display, through a connection of its own.
    ShownWindow();
    ~ShownWindow();

    WindowPixel pixel(int x, int y);

    // Asks the X server to report the whole window as uncovered.
    void expose();

private:
    struct Connection;
    std::unique_ptr<Connection> connection;
};
