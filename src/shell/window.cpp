// The game's window: its mode and size, the 800 x 600 picture scaled into
// it, and the mapping of the pointer back into the picture.
#include "shell/window.h"

static WindowSettings window_settings;

void use_window_settings(const WindowSettings &settings) { window_settings = settings; }

WindowSettings window_settings_now() { return window_settings; }
