// The title sequence: the game's emblem and its title caption, both at half
// size, fade in from black to full colour and back out to black. It runs
// once at start; a click or any key but Escape (which quits) skips it, and
// the click or key that skipped it does nothing on the table.
//
// The screen is never cleared: the opaque parts of the art cover the previous
// frame, and its transparent parts leave the black of the new screen.
#include "screens/screens.h"

#include "drawing/screen.h"
#include "platform/platform.h"
#include "record/game_state.h"

namespace {

// The change of brightness per frame: 999 frames up, then 999 down.
constexpr float FADE_STEPS[] = {0.001f, -0.001f};
constexpr int FRAMES_PER_FADE = 999;

// One frame: the emblem and the caption with their colours multiplied by the
// brightness b (alpha stays 1), a rest of 2 ms on the title's schedule, and
// the flip. The frame is rendered ahead, so the renderer works while the
// game rests.
void show_title_frame(float b, FrameSchedule &schedule)
{
    draw_sprite_tinted_scaled(al_map_rgba_f(b, b, b, 1), sheet::EMBLEM, 320, 220, 0.5f);
    draw_sprite_tinted_scaled(al_map_rgba_f(b, b, b, 1), sheet::TITLE_CAPTION, 390, 290, 0.5f);
    render_ahead();
    schedule.rest(0.002);
    present_frame();
}

bool title_over() { return game.title_skipped == 1 || game.quitting == 1; }

// Whether the button, or Space in its place, is still held.
bool still_held()
{
    PointerState mouse;
    KeysHeld keys;
    capture_mouse(&mouse);
    capture_keyboard(&keys);
    return game.quitting == 0 && ((mouse.buttons & 1) || keys.down(ALLEGRO_KEY_SPACE));
}

// The press or the key that skipped the title is not a move on the table:
// its letter and quick click are dropped, and a held button (or Space) is
// waited out, so the first pass does not take it for a spin or a pick: the
// release, like any input, ends the wait.
void forget_skipping_input()
{
    while (next_typed() != 0) {
    }
    for (PointerState click; next_click(&click);) {
    }
    while (still_held())
        wait_for_input(UNTIL_INPUT);
}

}  // namespace

// The brightness is kept as a single-precision float stepped by 0.001, so the
// frames run from 0.002 up to about 1.0 and back down to about 0.001: never
// exactly black, never exactly full colour.
void play_intro()
{
    target_screen();
    game.title_showing = 1;
    float b = 0.001f;
    FrameSchedule schedule;
    for (float step : FADE_STEPS) {
        for (int frame = 0; frame < FRAMES_PER_FADE && !title_over(); ++frame) {
            b += step;
            show_title_frame(b, schedule);
        }
    }
    game.title_showing = 0;
    if (game.title_skipped == 1)
        forget_skipping_input();
}
