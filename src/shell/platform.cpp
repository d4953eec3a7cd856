// The real outside world behind the seams of platform.h.
#include "shell/platform.h"

#include "shell/game_state.h"
#include "shell/screen.h"

#include <cstdlib>

bool audio_available = false;

static void play_real(ALLEGRO_SAMPLE *sample, float gain, float speed)
{
    if (audio_available && sample)
        al_play_sample(sample, gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

static int random_real() { return std::rand(); }

// Every event of the mouse, the keyboard and the display, queued only to
// wake the game: the captures read the input itself.
static ALLEGRO_EVENT_QUEUE *input_events;

void open_input_events()
{
    input_events = al_create_event_queue();
    if (!input_events)
        return;
    al_register_event_source(input_events, al_get_mouse_event_source());
    al_register_event_source(input_events, al_get_keyboard_event_source());
    al_register_event_source(input_events, al_get_display_event_source(game.display));
}

void close_input_events()
{
    if (input_events)
        al_destroy_event_queue(input_events);
    input_events = nullptr;
}

// Waits for the first event queued since the last wait, then empties the
// queue. Without a queue it rests as long as it was asked.
static void wait_for_input_real(double seconds)
{
    if (!input_events) {
        al_rest(seconds);
        return;
    }
    if (al_wait_for_event_timed(input_events, nullptr, static_cast<float>(seconds)))
        al_flush_event_queue(input_events);
}

const Platform REAL_PLATFORM = {
    al_rest,
    al_get_mouse_state,
    al_get_keyboard_state,
    random_real,
    play_real,
    show_screen,
    wait_for_input_real,
};

Platform platform = REAL_PLATFORM;
