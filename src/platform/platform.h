// The few points where the game meets the outside world: the clock, rests,
// the wait for input, the mouse and keyboard captures, typed characters,
// the controls about the program, the random generator, sounds and the
// presentation of a frame. The game reaches each through one small
// function; tests swap the table's entries to script input and to run in
// virtual time, while the game's own code path stays the same.
//
// The controls about the program rather than the move (quit, sound, who
// plays a seat, and a click or key that skips the title) are answered
// between any two frames, whatever the game is doing: every rest and every
// wait for input ends by answering them (answer_controls). Once the player
// asked to quit, every rest, wait and present passes at once and the
// captures show nothing held, so whatever loop the game is in runs to its
// end at once, silently and undrawn, and the program ends.
#pragma once

#include "drawing/screen.h"
#include "platform/settings.h"
#include "record/game_state.h"

#include <allegro5/allegro_audio.h>

#include <limits>
#include <string>
#include <vector>

// A control about the program, as the window's events give it.
struct Control {
    enum Kind {
        QUIT,    // Escape, or the window's close box (or the manager's close, Alt+F4)
        SOUND,   // F3 or Ctrl+M: mute, or sound again
        WINDOW,  // F11 or Alt+Enter: between the window and the full screen
        SEAT,    // Ctrl+1, 2 or 3 (or Shift): the seat `seat` (0..2) changes hands
        LEVEL,   // Ctrl+0 (or Shift+0): the computer's level moves on
        PRESS,   // the first button or a finger went down at (x, y), picture pixels
        KEY,     // any other key went down
    };
    Kind kind;
    int seat;  // SEAT's seat
    int x, y;  // PRESS's place
};

// A move at an online table, as the table carries it: the seat 0..2 that
// made it, and a spin with the power meter's charge in thousandths
// (0..1000), a click on a letter key (1..32) or on "Odgaduję hasło". `seq`
// numbers the moves from the table, in the order every screen plays them;
// 0 for a move made here.
struct TableMove {
    enum Kind { SPIN, KEY, SOLVE };
    static constexpr int FULL_CHARGE = 1000;  // a SPIN's value for the meter's longest charge
    int seat;
    Kind kind;
    int value;  // SPIN's charge, KEY's key
    int seq;
};

// The state of an online table's game, as its host sends it: the saved
// game's text and the number of the last move from the table it holds.
struct TableSnapshot {
    std::string state;
    int applied;
};

struct Platform {
    double (*now)();               // al_get_time
    void (*rest)(double seconds);  // al_rest
    // The mouse (or a finger), its position mapped into the 800 x 600 picture
    void (*capture_mouse)(PointerState *state);
    void (*capture_keyboard)(KeysHeld *state);  // the keys held now
    int (*random)();                            // rand
    void (*play)(ALLEGRO_SAMPLE *sample, float gain, float speed);
    void (*present)();  // show the composed frame: the game's flip
    // Sleeps until input comes (the mouse, the keyboard, or the window
    // uncovered or otherwise touched) or `seconds` pass, whichever is first
    // (UNTIL_INPUT: no time limit); returns at once if some came since the
    // last wait. It only wakes the game: input is still read by the captures.
    void (*wait_for_input)(double seconds);
    // The oldest character typed and not yet taken, as a Unicode code point
    // (the keyboard layout's, so Polish letters come as typed), or 0.
    int (*next_typed)();
    // The oldest click too quick for any capture to see the button down (a
    // press and its release between two captures, a tap): true with its
    // place, in picture pixels, the first button down and whether a finger
    // made it; false when there is none.
    bool (*next_click)(PointerState *click);
    // The oldest control not yet taken: true with it; false when there is
    // none. The events behind a control are input too: a press is also seen
    // by the captures, and a key by the keyboard's state.
    bool (*next_control)(Control *control);
    // Switches between the window and the full screen.
    void (*switch_window)();
    // An online table (nothing comes, and what is sent goes nowhere, in a
    // game of one screen). The oldest move from the table not yet taken:
    // true with it; false when there is none.
    bool (*next_table_move)(TableMove *move);
    // The newest snapshot from the table's host not yet taken, the older
    // ones dropped: true with it; false when there is none.
    bool (*next_table_snapshot)(TableSnapshot *snapshot);
    // A move made at this screen, for the table.
    void (*send_move)(const TableMove &move);
    // The game as it stands after a move, from the screen that runs it.
    void (*send_snapshot)(const TableSnapshot &snapshot);
};

// A wait for input with no time limit: nothing but input can end it.
constexpr double UNTIL_INPUT = std::numeric_limits<double>::infinity();

extern Platform platform;
extern const Platform REAL_PLATFORM;  // the entries the game starts with

// Whether open_sound_device found a sound device; without one, sounds are
// skipped.
extern bool audio_available;

// The game's answer to the controls, which every rest and wait ends with;
// the program sets it at start-up (nothing is answered before).
extern void (*answer_controls)();

inline double clock_now() { return platform.now(); }
// A rest ends early when a control comes, and is answered at once.
inline void pause_for(double seconds)
{
    if (game.quitting == 0)
        platform.rest(seconds);
    answer_controls();
}
inline void wait_for_input(double seconds)
{
    if (game.quitting == 0)
        platform.wait_for_input(seconds);
    answer_controls();
}
inline void capture_mouse(PointerState *state) { platform.capture_mouse(state); }
// Once the program is ending no key is held.
inline void capture_keyboard(KeysHeld *state)
{
    platform.capture_keyboard(state);
    if (game.quitting == 1)
        *state = KeysHeld{};
}
inline int next_typed() { return game.quitting == 1 ? 0 : platform.next_typed(); }
inline bool next_click(PointerState *click)
{
    return game.quitting == 0 && platform.next_click(click);
}
inline bool next_control(Control *control) { return platform.next_control(control); }
inline void switch_window() { platform.switch_window(); }
inline int next_random() { return platform.random(); }
inline bool next_table_move(TableMove *move) { return platform.next_table_move(move); }
inline bool next_table_snapshot(TableSnapshot *snapshot)
{
    return platform.next_table_snapshot(snapshot);
}
inline void send_move(const TableMove &move) { platform.send_move(move); }
inline void send_snapshot(const TableSnapshot &snapshot) { platform.send_snapshot(snapshot); }
// Presents the frame, with the overlay (a computer player's hand) over it;
// nothing more is shown once the program is ending.
inline void present_frame()
{
    if (game.quitting == 1)
        return;
    put_overlay_on();
    platform.present();
    take_overlay_off();
}

// Plays a sample once, centred; does nothing on a machine without sound,
// nor while the player has muted the game, nor once it is ending.
inline void play_sound(ALLEGRO_SAMPLE *sample, float gain, float speed)
{
    if (game.sound_off == 0 && game.quitting == 0)
        platform.play(sample, gain, speed);
}

// Mutes every sound, or lets them play again: sounds already playing stop
// when the game is muted.
void toggle_sound();

// Ends the process with `status` at once, once the game has kept its files:
// the window, the sound device, the pictures on the card and the
// libraries' threads go with the process, which the system takes down
// faster than an orderly shutdown would (Allegro's waits up to a tenth of
// a second on a thread's timer). In a web page the page ends the game:
// nothing is done there, and main goes on to release what it holds.
void end_process(int status);

// The game has ended and kept its files. In a web page the page then shows
// the end: it writes the settings folder back to the browser's storage and
// offers a new game. Elsewhere nothing is done.
void end_in_page();

// Says `text` to a player who does not see the table: a web page puts it
// in its live region, which a screen reader reads out. Elsewhere nothing is
// done.
void announce(const char *text);

// A folder of own phrases the game will not play, and every problem found in
// it, in the player's words: the desktop says the first in one line on the
// error stream (`puzzles check FOLDER` lists them all); a web page lists
// them all on the page, where the player chose the files.
void refuse_own_puzzles(const std::vector<std::string> &problems);

// Whether the game plays in a web page, where a finger plays as well as the
// mouse and the browser keeps some keys: the rules say so there.
bool plays_in_page();

// In a web page, hands the browser its turn for a moment (to show what it
// has, to take input), so that long work on the page's one thread, the
// start-up's, comes in pieces; elsewhere it does nothing.
void yield_to_page();

// A build without threads (the web without pthreads, or OBROTNIK_THREADS
// off) does its work on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__) && !defined(OBROTNIK_NO_THREADS)
#define OBROTNIK_NO_THREADS
#endif

// The window init_game opens: call before it. Without a call the game opens
// an 800 x 600 window. Only the window's part of `settings` counts.
void use_window_settings(const Settings &settings);

// `Settings` with the window's mode and size as they stand now, for keeping
// between runs; the rest as use_window_settings was given them.
Settings window_settings_now();

// Opens the game's window as the settings ask, and its queue of events;
// false if the display cannot be made. The game's flips do not wait for
// the display's refresh: the game paces itself by its rests.
bool open_window();
void close_window();

// Installs the keyboard, the mouse and, in a web page, touches (a finger
// stands in for the mouse: a phone has none). Returns the first that
// cannot be had ("keyboard", "mouse"), or null when all are there.
const char *install_input();

// Opens the sound device. Sound is optional: without a device (or without
// voices) audio_available stays false, one line says so, and the samples
// are still loaded, so a broken file is found on every machine, but never
// played.
void open_sound_device();

// The picture the game draws on (drawing/screen.h), made for the window
// once the window is open: the back buffer itself where the driver allows a
// direct present (and `allow_direct`), else an off-screen bitmap. Returns
// false if it cannot be made. destroy_screen releases it.
bool create_screen(bool allow_direct = true);
void destroy_screen();

// Readies what changed for showing and hands the work to the renderer
// without showing it. A frame that rests between its drawing and its
// present renders it ahead, so that the renderer works during the rest; the
// present then only shows it (anything drawn after is readied again).
void render_ahead();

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
