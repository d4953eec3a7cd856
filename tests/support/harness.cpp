// The test harness's replacements for the game's seams.
#include "support/harness.h"

#include "shell/screen.h"
#include "shell/shell.h"

#include <allegro5/allegro_image.h>

#include <cstdlib>
#include <cstring>

TestGame *current_test = nullptr;

namespace {

void rest_virtual(double seconds)
{
    current_test->seconds += seconds;
    current_test->rests.push_back(seconds);
    if (current_test->on_rest)
        current_test->on_rest(seconds);
}

// The answers of the latest captures: input other than these has come since.
ALLEGRO_MOUSE_STATE mouse_answered;
ALLEGRO_KEYBOARD_STATE keyboard_answered;

bool input_came()
{
    return std::memcmp(&mouse_answered, &current_test->mouse_input, sizeof mouse_answered) != 0 ||
           std::memcmp(&keyboard_answered, &current_test->keyboard_input,
                       sizeof keyboard_answered) != 0;
}

// A wait in virtual time: it lasts its whole limit unless input is there
// already or comes during it (from on_wait), which ends it at once.
void wait_virtual(double seconds)
{
    if (current_test->on_wait && !input_came())
        current_test->on_wait(seconds);
    const double waited = input_came() ? 0.0 : seconds;
    current_test->seconds += waited;
    current_test->waits.push_back(waited);
}

void capture_mouse_scripted(ALLEGRO_MOUSE_STATE *state)
{
    ++current_test->mouse_captures;
    if (current_test->on_mouse_capture)
        current_test->on_mouse_capture(current_test->mouse_captures);
    *state = current_test->mouse_input;
    mouse_answered = *state;
}

void capture_keyboard_scripted(ALLEGRO_KEYBOARD_STATE *state)
{
    ++current_test->keyboard_captures;
    *state = current_test->keyboard_input;
    keyboard_answered = *state;
}

int random_scripted()
{
    if (current_test->randoms.empty())
        return 0;
    int value = current_test->randoms.front();
    current_test->randoms.pop_front();
    return value;
}

void play_recorded(ALLEGRO_SAMPLE *sample, float gain, float speed)
{
    current_test->sounds.push_back({sample, gain, speed});
    REAL_PLATFORM.play(sample, gain, speed);
}

int typed_scripted()
{
    if (current_test->typed.empty())
        return 0;
    const int character = current_test->typed.front();
    current_test->typed.pop_front();
    return character;
}

void present_counted()
{
    ++current_test->presents;
    if (current_test->really_present)
        REAL_PLATFORM.present();
}

}  // namespace

TestGame::TestGame(bool with_display) : has_display(with_display)
{
    // Sound plays into OpenAL's null device, which keeps time like a sound
    // card; ALSA's null device would let the mixer thread spin on a core.
    setenv("ALSOFT_DRIVERS", "null", 0);
    current_test = this;
    game = GameState{};
    mouse_answered = {};
    keyboard_answered = {};
    platform = {rest_virtual,    capture_mouse_scripted, capture_keyboard_scripted,
                random_scripted, play_recorded,          present_counted,
                wait_virtual,    typed_scripted};
    if (with_display)
        init_game();
    layout_board();
}

TestGame::~TestGame()
{
    if (has_display)
        free_assets();
    platform = REAL_PLATFORM;
    current_test = nullptr;
}

void TestGame::mouse(int x, int y, int buttons)
{
    mouse_input.x = x;
    mouse_input.y = y;
    mouse_input.buttons = buttons;
}

void TestGame::key(int keycode, bool down)
{
    unsigned int &word = keyboard_input.__key_down__internal__[keycode / 32];
    const unsigned int bit = 1u << (keycode % 32);
    word = down ? (word | bit) : (word & ~bit);
}

ALLEGRO_COLOR screen_pixel(int x, int y) { return al_get_pixel(screen_bitmap(), x, y); }

void save_screen(const std::string &path) { al_save_bitmap(path.c_str(), screen_bitmap()); }
