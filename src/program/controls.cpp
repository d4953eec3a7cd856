// The controls about the program rather than the move: quit, sound, the
// window or the full screen, who
// plays each seat and at which level, and the skip of the title. They are
// answered between any two frames, whatever the game is doing (a spin, the
// uncovering of letters, a computer's move, the pause at a stage's end, a
// help screen, the question of a saved game), because every rest and every
// wait for input ends by answering them (platform.h). A control added here
// works at every moment by itself.
//
// A quit only marks the program as ending: from then on every rest, wait
// and present passes at once and nothing is held, so the loop the game is
// in runs to its end undrawn and unheard, and main keeps the game as the
// saved game's rules say (a spin is undone, an uncovering completed).
#include "program/program.h"

#include "board/board.h"
#include "computer/computer.h"
#include "drawing/screen.h"
#include "platform/platform.h"
#include "record/game_state.h"
#include "rules/rules.h"
#include "rules/texts.h"
#include "wheel/wheel.h"

#include <cstdio>

namespace {

// Whether the table is on the screen to be drawn on: not while the title
// runs, nor under a help screen (the next pass draws what changed).
bool table_in_view() { return game.title_showing == 0 && game.help_shown == 0; }

void begin_quitting()
{
    game.quitting = 1;
    skip_drawing(true);
}

// F3, Ctrl+M or the speaker mark; with no sound device the mark stays
// struck through and the message line says why.
void switch_sound()
{
    if (!audio_available) {
        post_notice(NOTICE_NO_SOUND_DEVICE);
    } else {
        toggle_sound();
    }
    if (table_in_view())
        draw_sound_mark();
}

// A seat changes hands, or the computer's level moves on; the scoreboard
// shows it and the message line says it.
void say_seat(int seat)
{
    char text[64];
    if (game.computer_seat[seat] == 1)
        std::snprintf(text, sizeof text, NOTICE_COMPUTER_SEAT, seat + 1,
                      LEVEL_NAMES[game.computer_level[seat] % 3]);
    else
        std::snprintf(text, sizeof text, NOTICE_PERSON_SEAT, seat + 1);
    post_notice(text);
}

void say_level()
{
    char text[64];
    std::snprintf(text, sizeof text, NOTICE_LEVEL, LEVEL_NAMES[game.computer_level[0] % 3]);
    post_notice(text);
}

void change_seat(int seat)
{
    toggle_computer_seat(seat);
    say_seat(seat);
}

void change_level()
{
    next_computer_level();
    say_level();
}

// A press acts on the exit button, the speaker mark and the players' boxes
// wherever the game is; anywhere else it is the move's, seen by the
// captures. On the title any press skips it.
void answer_press(int x, int y)
{
    if (game.title_showing == 1) {
        game.title_skipped = 1;
        return;
    }
    const int item = hot_item_at(x, y);
    if (item == HOT_EXIT)
        begin_quitting();
    else if (item == HOT_SOUND)
        switch_sound();
    else if (item >= HOT_SEAT_1 && item < HOT_SEAT_1 + PLAYER_COUNT)
        change_seat(item - HOT_SEAT_1);
}

void answer(const Control &control)
{
    switch (control.kind) {
    case Control::QUIT: begin_quitting(); break;
    case Control::SOUND: switch_sound(); break;
    case Control::WINDOW: switch_window(); break;
    case Control::SEAT: change_seat(control.seat); break;
    case Control::LEVEL: change_level(); break;
    case Control::PRESS: answer_press(control.x, control.y); break;
    case Control::KEY: game.title_skipped |= game.title_showing; break;
    }
}

// What the controls changed, drawn at once where the table is in view: the
// next present shows it, even in the middle of a spin.
void show_answers(bool seats_changed)
{
    if (!table_in_view() || game.quitting == 1)
        return;
    if (seats_changed)
        draw_scoreboard();
    draw_notice();
}

void answer_every_control()
{
    Control control;
    bool answered = false, seats_changed = false;
    while (game.quitting == 0 && next_control(&control)) {
        answer(control);
        answered = true;
        seats_changed |= control.kind == Control::SEAT || control.kind == Control::LEVEL ||
                         control.kind == Control::PRESS;
    }
    if (answered)
        show_answers(seats_changed);
}

}  // namespace

void listen_to_controls() { answer_controls = answer_every_control; }
