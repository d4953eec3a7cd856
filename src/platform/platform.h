// The few points where the game meets the outside world: the clock, rests,
// the wait for input, the mouse and keyboard captures, typed characters, the random
// generator, sounds and the presentation of a frame. The game reaches each
// through one small function; tests swap the table's entries to script
// input and to run in virtual time, while the game's own code path stays
// the same.
#pragma once

#include "drawing/screen.h"
#include "record/game_state.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_audio.h>

struct Platform {
    double (*now)();                                          // al_get_time
    void (*rest)(double seconds);                             // al_rest
    // al_get_mouse_state, with the position mapped into the 800 x 600 picture
    void (*capture_mouse)(ALLEGRO_MOUSE_STATE *state);
    void (*capture_keyboard)(ALLEGRO_KEYBOARD_STATE *state);  // al_get_keyboard_state
    int (*random)();                                          // rand
    void (*play)(ALLEGRO_SAMPLE *sample, float gain, float speed);
    void (*present)();  // show the composed frame: the game's flip
    // Sleeps until input comes (the mouse, the keyboard, or the window
    // uncovered or otherwise touched) or `seconds` pass, whichever is first;
    // returns at once if some came since the last wait. It only wakes the
    // game: input is still read by the captures.
    void (*wait_for_input)(double seconds);
    // The oldest character typed and not yet taken, as a Unicode code point
    // (the keyboard layout's, so Polish letters come as typed), or 0.
    int (*next_typed)();
    // The oldest click too quick for any capture to see the button down (a
    // press and its release between two captures): true with its place, in
    // picture pixels; false when there is none.
    bool (*next_click)(int *x, int *y);
};

extern Platform platform;
extern const Platform REAL_PLATFORM;  // the entries the game starts with

// Whether init_game found a sound device; without one, sounds are skipped.
extern bool audio_available;

inline double clock_now() { return platform.now(); }
inline void pause_for(double seconds) { platform.rest(seconds); }
inline void wait_for_input(double seconds) { platform.wait_for_input(seconds); }
inline void capture_mouse(ALLEGRO_MOUSE_STATE *state) { platform.capture_mouse(state); }
inline void capture_keyboard(ALLEGRO_KEYBOARD_STATE *state) { platform.capture_keyboard(state); }
inline int next_typed() { return platform.next_typed(); }
inline bool next_click(int *x, int *y) { return platform.next_click(x, y); }
inline int next_random() { return platform.random(); }
// Presents the frame, with the overlay (a computer player's hand) over it.
inline void present_frame()
{
    put_overlay_on();
    platform.present();
    take_overlay_off();
}

// Plays a sample once, centred; does nothing on a machine without sound,
// nor while the player has muted the game.
inline void play_sound(ALLEGRO_SAMPLE *sample, float gain, float speed)
{
    if (game.sound_off == 0)
        platform.play(sample, gain, speed);
}

// Mutes every sound, or lets them play again: sounds already playing stop
// when the game is muted.
void toggle_sound();

// An animation's frames on the clock. Each frame begins when the rests
// designed for all the frames before it have passed since the animation
// began, so the time taken to draw and present a frame comes out of its
// rest instead of adding to it, and the animation lasts its designed time
// on a slow renderer too. A frame that took longer than its rest lets the
// next one begin at once, until the animation is back on time.
//
// Typical use, one schedule per animation:
//
//     FrameSchedule schedule;        // the animation begins now
//     for (...) {
//         draw_frame();
//         present_frame();
//         schedule.rest(0.009);      // what is left of 9 ms
//     }
class FrameSchedule {
public:
    FrameSchedule() : rest_ended_(clock_now()) {}

    // Rests what is left of `seconds` after the time the frame took since
    // the last rest ended. When nothing took any time (the tests' virtual
    // clock), the rest is exactly `seconds`.
    void rest(double seconds);

private:
    // However long the game was held up (the window dragged, the machine
    // suspended), it catches up no more than this: the frames then go on
    // at their pace instead of racing through the time that was lost.
    static constexpr double MOST_BEHIND_SECONDS = 0.25;

    double rest_ended_;  // when the latest rest was due to end, or the animation began
    double behind_ = 0;  // seconds the frames are behind their designed times
};

// Which of the game's presents a web page flips. There each flip hands the
// browser its turn, which costs a few milliseconds however little changed,
// and the page shows at most one picture per display refresh whatever the
// game flips. So a present within a refresh of the last flip is held, and
// flipped by the next present due, or before the game rests a refresh or
// more or waits for input: the last frame of an animation and every still
// picture reach the page, and no frame is drawn differently.
class FlipPacing {
public:
    static constexpr double DISPLAY_FRAME_SECONDS = 1.0 / 60;

    // A present at `now`: true to flip it now, false to hold it.
    bool flip_present(double now);

    // Before a rest of `seconds` at `now`: true to flip the held present
    // first. A wait for input asks as a rest of a refresh, however short:
    // the game waits only when its picture stands still.
    bool flip_held_before(double seconds, double now);

private:
    double last_flip_ = -1;  // when the latest flip was, or before any
    bool held_ = false;      // a present since then is not flipped yet
};
