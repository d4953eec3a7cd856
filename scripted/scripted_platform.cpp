// The scripted answers of the game's seams, read from and recorded into the
// script in use.
#include "scripted_platform.h"

#include "platform/window.h"

#include <chrono>
#include <cstring>

namespace {

using Clock = std::chrono::steady_clock;

ScriptedPlatform *script;  // the script in use

// The answers of the latest captures: input other than these has come since.
PointerState mouse_answered;
KeysHeld keyboard_answered;

double seconds_since(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

// Calls a hook, if set, through a copy: the hook may replace or clear itself.
template <typename... Args>
void call_hook(const std::function<void(Args...)> &hook, Args... args)
{
    if (!hook)
        return;
    const auto copy = hook;
    copy(args...);
}

// Lets `seconds` go by: slept and timed in real time, else not at all (the
// script's record is then the game's clock).
void let_pass(double seconds)
{
    if (!script->real_time)
        return;
    const Clock::time_point before = Clock::now();
    REAL_PLATFORM.rest(seconds);
    script->slept_seconds += seconds_since(before);
}

// The game's clock: the real one in real time, else the virtual seconds.
double now_scripted() { return script->real_time ? REAL_PLATFORM.now() : script->seconds; }

void rest_scripted(double seconds)
{
    let_pass(seconds);
    script->seconds += seconds;
    script->rests.push_back(seconds);
    call_hook(script->on_rest, seconds);
}

bool input_came()
{
    return std::memcmp(&mouse_answered, &script->mouse_input, sizeof mouse_answered) != 0 ||
           std::memcmp(&keyboard_answered, &script->keyboard_input, sizeof keyboard_answered) != 0;
}

// A wait lasts its whole limit unless input is there already or comes
// during it (from on_wait), which ends it at once. A wait with no limit
// (UNTIL_INPUT) that no input ends is recorded as such, and takes no time:
// the game asks for one only when nothing of its own is due, so it lasts
// until the script's next input.
void wait_scripted(double seconds)
{
    if (!input_came())
        call_hook(script->on_wait, seconds);
    const double waited = input_came() ? 0.0 : seconds;
    if (waited != UNTIL_INPUT) {
        let_pass(waited);
        script->seconds += waited;
    }
    script->waits.push_back(waited);
}

void capture_mouse_scripted(PointerState *state)
{
    ++script->mouse_captures;
    call_hook(script->on_mouse_capture, script->mouse_captures);
    *state = script->mouse_input;
    mouse_answered = *state;
}

void capture_keyboard_scripted(KeysHeld *state)
{
    ++script->keyboard_captures;
    *state = script->keyboard_input;
    keyboard_answered = *state;
}

int random_scripted()
{
    if (script->randoms.empty())
        return script->random_default;
    const int value = script->randoms.front();
    script->randoms.pop_front();
    return value;
}

void play_scripted(ALLEGRO_SAMPLE *sample, float gain, float speed)
{
    script->sounds.push_back({sample, gain, speed});
    if (script->really_play)
        REAL_PLATFORM.play(sample, gain, speed);
}

void present_scripted()
{
    ++script->presents;
    script->seconds += script->present_cost;
    if (!script->really_present)
        return;
    const Clock::time_point before = Clock::now();
    REAL_PLATFORM.present();
    script->present_seconds += seconds_since(before);
}

int typed_scripted()
{
    if (script->typed.empty())
        return 0;
    const int character = script->typed.front();
    script->typed.pop_front();
    return character;
}

bool click_scripted(PointerState *click)
{
    if (script->clicks.empty())
        return false;
    *click = script->clicks.front();
    click->buttons = 1;
    script->clicks.pop_front();
    return true;
}

void switch_window_scripted() { ++script->window_switches; }

bool control_scripted(Control *control)
{
    if (script->controls.empty())
        return false;
    *control = script->controls.front();
    script->controls.pop_front();
    return true;
}

bool table_move_scripted(TableMove *move)
{
    if (script->table_moves.empty())
        return false;
    *move = script->table_moves.front();
    script->table_moves.pop_front();
    return true;
}

bool table_snapshot_scripted(TableSnapshot *snapshot)
{
    if (script->table_snapshots.empty())
        return false;
    *snapshot = script->table_snapshots.back();
    script->table_snapshots.clear();
    return true;
}

void send_move_scripted(const TableMove &move) { script->moves_sent.push_back(move); }

void send_snapshot_scripted(const TableSnapshot &snapshot)
{
    script->snapshots_sent.push_back(snapshot);
}

// Every seam's scripted answer. A seam missing here would be a null pointer
// the game calls: the build stops instead.
#pragma GCC diagnostic push
#pragma GCC diagnostic error "-Wmissing-field-initializers"
const Platform SCRIPTED_PLATFORM = {
    .now = now_scripted,
    .rest = rest_scripted,
    .capture_mouse = capture_mouse_scripted,
    .capture_keyboard = capture_keyboard_scripted,
    .random = random_scripted,
    .play = play_scripted,
    .present = present_scripted,
    .wait_for_input = wait_scripted,
    .next_typed = typed_scripted,
    .next_click = click_scripted,
    .next_control = control_scripted,
    .switch_window = switch_window_scripted,
    .next_table_move = table_move_scripted,
    .next_table_snapshot = table_snapshot_scripted,
    .send_move = send_move_scripted,
    .send_snapshot = send_snapshot_scripted,
};
#pragma GCC diagnostic pop

}  // namespace

// A press of the first button, or a key going down, is also a control, as
// the window's events make one.
void ScriptedPlatform::mouse(int x, int y, int buttons)
{
    if ((buttons & 1) && !(mouse_input.buttons & 1))
        controls.push_back({Control::PRESS, 0, x, y});
    mouse_input = {x, y, buttons, 0};
}

void ScriptedPlatform::key(int keycode, bool down)
{
    if (down && !keyboard_input.down(keycode)) {
        const bool ctrl =
            keyboard_input.down(ALLEGRO_KEY_LCTRL) || keyboard_input.down(ALLEGRO_KEY_RCTRL);
        const bool alt = keyboard_input.down(ALLEGRO_KEY_ALT);
        controls.push_back(control_of_key(keycode, (ctrl ? ALLEGRO_KEYMOD_CTRL : 0) |
                                                       (alt ? ALLEGRO_KEYMOD_ALT : 0)));
    }
    keyboard_input.hold(keycode, down);
}

void ScriptedPlatform::quick_click(int x, int y, bool touch)
{
    clicks.push_back({x, y, 1, touch ? 1 : 0});
    controls.push_back({Control::PRESS, 0, x, y});
}

void ScriptedPlatform::finger(int x, int y, bool down)
{
    mouse(x, y, down ? 1 : 0);
    mouse_input.touch = 1;
}

void use_scripted_platform(ScriptedPlatform &scripted)
{
    script = &scripted;
    mouse_answered = {};
    keyboard_answered = {};
    platform = SCRIPTED_PLATFORM;
}

void use_real_platform()
{
    platform = REAL_PLATFORM;
    script = nullptr;
}
