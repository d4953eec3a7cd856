// The game's window: its mode and size, the 800 x 600 picture scaled into
// it, and the mapping of the pointer back into the picture.
#pragma once

#include "shell/settings.h"

// The window init_game opens: call before it. Without a call the game opens
// an 800 x 600 window.
void use_window_settings(const WindowSettings &settings);

// The window's mode and size as they stand now, for keeping between runs.
WindowSettings window_settings_now();
