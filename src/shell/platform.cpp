// The real outside world behind the seams of platform.h.
#include "shell/platform.h"

#include "shell/screen.h"

#include <cstdlib>

bool audio_available = false;

static void play_real(ALLEGRO_SAMPLE *sample, float gain, float speed)
{
    if (audio_available && sample)
        al_play_sample(sample, gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

static int random_real() { return std::rand(); }

const Platform REAL_PLATFORM = {
    al_rest,
    al_get_mouse_state,
    al_get_keyboard_state,
    random_real,
    play_real,
    show_screen,
};

Platform platform = REAL_PLATFORM;
