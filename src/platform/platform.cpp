// The real outside world behind the seams of platform.h.
#include "platform/platform.h"

#include "drawing/screen.h"
#include "platform/present.h"
#include "platform/table.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

bool audio_available = false;

static void answer_nothing() {}
void (*answer_controls)() = answer_nothing;

#ifdef __EMSCRIPTEN__
// A page's sound device mixes on the browser's main thread all the time it
// runs, silence included. It runs while a sound plays and rests while the
// game waits for input with every sound over, as it does while the tab is
// hidden (index.html).
static double sound_ends_at;  // al_get_time() when the last sound played ends

static void wake_page_sound(double seconds)
{
    sound_ends_at = std::max(sound_ends_at, al_get_time() + seconds);
    EM_ASM({
        const audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && Module.soundRests) {
            Module.soundRests = false;
            audio.resume();
        }
    });
}

static void rest_page_sound()
{
    EM_ASM({
        const audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state == 'running') {
            Module.soundRests = true;
            audio.suspend();
        }
    });
}
#endif

static void play_real(ALLEGRO_SAMPLE *sample, float gain, float speed)
{
    if (!audio_available || !sample)
        return;
#ifdef __EMSCRIPTEN__
    wake_page_sound(al_get_sample_length(sample) /
                    static_cast<double>(al_get_sample_frequency(sample)) / speed);
#endif
    al_play_sample(sample, gain, 0.0f, speed, ALLEGRO_PLAYMODE_ONCE, nullptr);
}

void toggle_sound()
{
    game.sound_off = 1 - game.sound_off;
    if (game.sound_off == 1 && audio_available)
        al_stop_samples();
}

void end_process([[maybe_unused]] int status)
{
#ifndef __EMSCRIPTEN__
    std::fflush(nullptr);
    std::_Exit(status);
#endif
}

void end_in_page()
{
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.gameEnded)
            Module.gameEnded();
    });
#endif
}

void announce([[maybe_unused]] const char *text)
{
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.announce)
                Module.announce(UTF8ToString($0));
        },
        text);
#endif
}

void refuse_own_puzzles(const std::vector<std::string> &problems)
{
#ifdef __EMSCRIPTEN__
    std::string listed;
    for (const std::string &problem : problems)
        listed += problem + '\n';
    EM_ASM(
        {
            if (Module.ownPuzzlesRefused)
                Module.ownPuzzlesRefused(UTF8ToString($0).trim().split('\n'));
        },
        listed.c_str());
#else
    if (!problems.empty())
        std::fprintf(stderr, "obrotnik: %s\n", problems.front().c_str());
#endif
}

bool plays_in_page()
{
#ifdef __EMSCRIPTEN__
    return true;
#else
    return false;
#endif
}

void yield_to_page()
{
#ifdef __EMSCRIPTEN__
    emscripten_sleep(0);
#endif
}

const char *install_input()
{
    if (!al_install_keyboard())
        return "keyboard";
    if (!al_install_mouse())
        return "mouse";
#ifdef __EMSCRIPTEN__
    // The window's events turn the first finger into the button.
    al_install_touch_input();
#endif
    return nullptr;
}

// A failed al_install_audio still leaves the add-on able to load samples;
// al_reserve_samples, though, must not be called after it.
void open_sound_device()
{
    audio_available = al_install_audio() && al_reserve_samples(5);
    if (!audio_available)
        std::fprintf(stderr, "obrotnik: no sound device; playing without sound\n");
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.soundOpened)
            Module.soundOpened();
    });
#endif
}

static int random_real() { return std::rand(); }

// The window's events are acted on at every capture of the pointer and
// every present, so the game follows a resize or the full-screen key
// whatever it is doing.
static void capture_mouse_real(PointerState *state)
{
    handle_window_events();
    ALLEGRO_MOUSE_STATE mouse;
    al_get_mouse_state(&mouse);
    const bool touch = match_button_to_events(&mouse);
    window_to_picture(picture_place, mouse.x, mouse.y);
    *state = {mouse.x, mouse.y, mouse.buttons, touch ? 1 : 0};
}

static void capture_keyboard_real(KeysHeld *state)
{
    handle_window_events();
    ALLEGRO_KEYBOARD_STATE keyboard;
    al_get_keyboard_state(&keyboard);
    for (int keycode = 0; keycode < ALLEGRO_KEY_MAX; ++keycode)
        state->hold(keycode, al_key_down(&keyboard, keycode));
    hold_keys_pressed_since(state);
}

bool FlipPacing::flip_present(double now)
{
    held_ = last_flip_ >= 0 && now - last_flip_ < DISPLAY_FRAME_SECONDS;
    if (!held_)
        last_flip_ = now;
    return !held_;
}

bool FlipPacing::flip_held_before(double seconds, double now)
{
    if (!held_ || seconds < DISPLAY_FRAME_SECONDS)
        return false;
    held_ = false;
    last_flip_ = now;
    return true;
}

#ifdef __EMSCRIPTEN__
static FlipPacing flip_pacing;

// The held present, shown as it would have been: with the overlay on.
static void flip_held_present()
{
    put_overlay_on();
    show_screen();
    take_overlay_off();
}

static void present_real()
{
    handle_window_events();
    if (flip_pacing.flip_present(al_get_time()))
        show_screen();
}

static void rest_real(double seconds)
{
    if (flip_pacing.flip_held_before(seconds, al_get_time()))
        flip_held_present();
    rest_until_control(seconds);
}

// A sound still playing ends the wait when it is over (the game then
// waits again), so that the sound device rests through the rest of it.
static void wait_real(double seconds)
{
    if (flip_pacing.flip_held_before(FlipPacing::DISPLAY_FRAME_SECONDS, al_get_time()))
        flip_held_present();
    const double sounding = sound_ends_at - al_get_time();
    if (sounding <= 0)
        rest_page_sound();
    wait_for_input_event(sounding > 0 ? std::min(seconds, sounding) : seconds);
}
#else
static void present_real()
{
    handle_window_events();
    show_screen();
}

static void rest_real(double seconds) { rest_until_control(seconds); }

static void wait_real(double seconds) { wait_for_input_event(seconds); }
#endif

// Every seam's real answer. A seam missing here would be a null pointer the
// game calls: the build stops instead.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
const Platform REAL_PLATFORM = {
    .now = al_get_time,
    .rest = rest_real,
    .capture_mouse = capture_mouse_real,
    .capture_keyboard = capture_keyboard_real,
    .random = random_real,
    .play = play_real,
    .present = present_real,
    .wait_for_input = wait_real,
    .next_typed = next_typed_real,
    .next_click = next_click_real,
    .next_control = next_control_real,
    .switch_window = toggle_fullscreen,
    .next_table_move = next_table_move_real,
    .next_table_snapshot = next_table_snapshot_real,
    .send_move = send_move_real,
    .send_snapshot = send_snapshot_real,
};
#pragma GCC diagnostic pop

Platform platform = REAL_PLATFORM;

void FrameSchedule::rest(double seconds)
{
    const double now = clock_now();
    behind_ = std::min(behind_ + (now - rest_ended_), MOST_BEHIND_SECONDS);
    if (behind_ > 0 && behind_ >= seconds) {
        behind_ -= seconds;
        rest_ended_ = now;
        return;
    }
    // An oversleep is found by the next frame's reading of the clock, as
    // time that frame took.
    const double left = seconds - behind_;
    pause_for(left);
    behind_ = 0;
    rest_ended_ = now + left;
}
