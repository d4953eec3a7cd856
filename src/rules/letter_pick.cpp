// Letter picks and scoring: what the wheel's result does, the pick of a
// letter with its price and prize, the uncovering of every occurrence with
// its animation, the miss that passes the turn and the end of a stage.
//
// The main loop calls handle_letter_pick in every frame of the letter
// phase. A STOP or BANKRUT ends the phase at its first call; after a prize
// the call draws the prompt and the glow of the key under the pointer and
// acts on a click. A click is a level test of the button, so a button held
// over a key comes back every frame: every pick that reaches the scan marks
// its key used, and the two refusals (too little cash, a second consonant)
// change nothing that a repeat could change again.
//
// In a solve attempt the same rules uncover the remaining letters with the
// money switched off: no vowel price, no prize, no second-consonant refusal.
#include "rules/rules.h"
#include "rules/texts.h"
#include "rules/turn.h"

#include "board/board.h"
#include "board/table_areas.h"
#include "computer/computer.h"
#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "platform/platform.h"
#include "puzzle/open_rules.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <string>

namespace {

// What a lost turn straight from the wheel does: its sound, and whether the
// player's cash goes with it.
struct WheelLoss {
    int spin_value;
    ALLEGRO_SAMPLE *GameState::*sample;
    float gain, speed;
    bool takes_cash;
};

constexpr WheelLoss WHEEL_LOSSES[] = {
    {-1, &GameState::sample_bankrupt, 1.3f, 0.6f, true},   // BANKRUT
    {0, &GameState::sample_lost_turn, 1.3f, 0.9f, false},  // STOP
};

// The next player in the order 1, 2, 3, 1, ..., named in the message line.
void pass_turn()
{
    game.current_player = (game.current_player + 1) % PLAYER_COUNT;
    announce_turn();
}

// The letter phase is over and the wheel is free for the next spin.
void end_letter_phase()
{
    game.wheel_locked = 0;
    game.letter_phase = 0;
    game.consonant_count = 0;
}

// STOP or BANKRUT, at the first call after the spin: the turn passes with
// its sound and a pause. Nothing is drawn; the next frame's scoreboard
// shows the new current player.
void apply_wheel_loss(const WheelLoss &loss)
{
    if (loss.takes_cash)
        game.player_cash[game.current_player] = 0;
    pass_turn();
    play_sound(game.*loss.sample, loss.gain, loss.speed);
    pause_for(1.0);
    end_letter_phase();
}

// The prompt after a prize: what the person to move may do, or what the
// computer does while it has the turn.
std::string current_prompt()
{
    if (computer_has_turn())
        return computer_line(game.consonant_count == 0 ? COMPUTER_PICKS : COMPUTER_CHOOSES);
    if (game.consonant_count == 0)
        return only_vowels_hidden() ? PROMPT_BUY_OR_SOLVE : PROMPT_PICK;
    return solve_button_usable() ? PROMPT_BUY_SPIN_OR_SOLVE : PROMPT_BUY_OR_SPIN;
}

// The key under the pointer, or 0 when the pointer is not on a key.
int key_under_pointer()
{
    return game.hot_item >= 1 && game.hot_item <= KEY_COUNT ? game.hot_item : 0;
}

// An untried key glows while it may be picked for money: any letter before
// the spin's consonant, only vowels after it. The tint adds a fifth of the
// glow's colour onto the key drawn in this frame, so it never builds up.
void draw_key_glow()
{
    const int key = key_under_pointer();
    if (key == 0 || game.key_used[key] != 0)
        return;
    if (game.consonant_count == 0 || (game.consonant_count == 1 && is_vowel(key)))
        draw_sprite_tinted(al_map_rgba_f(0.2f, 0.2f, 0.2f, 0.0f), sheet::KEY_GLOW,
                           game.key_x[key] - 1, game.key_y[key] - 1);
}

// The prompt line and the glow, drawn in every frame after a prize.
void set_up_frame()
{
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        game.cell_new[cell] = 0;
    restore_prompt_line();
    if (game.solve_mode == 0)
        draw_prompt(current_prompt().c_str(), al_map_rgb(150, 200, 200));
    draw_key_glow();
}

// The key clicked in this frame, if it may still be tried; else 0.
int accepted_click()
{
    const int key = key_under_pointer();
    if (key == 0 || game.key_used[key] != 0 || game.mouse_buttons != 1)
        return 0;
    return key;
}

// A vowel outside a solve attempt needs the price in hand.
bool refuse_vowel_without_cash(int key)
{
    if (!is_vowel(key) || game.solve_mode == 1 ||
        game.player_cash[game.current_player] >= VOWEL_PRICE)
        return false;
    refuse_move(MESSAGE_NO_CASH);
    game.letter_phase = 1;
    return true;
}

// One consonant per spin: a second one uncovers nothing, leaves its key
// untried and sends the same player back to the wheel. In a solve attempt
// the count stays at 1, so no consonant is ever a second one there.
bool refuse_second_consonant(int key)
{
    if (!is_consonant(key))
        return false;
    if (game.solve_mode == 0)
        ++game.consonant_count;
    else if (game.consonant_count == 0)
        game.consonant_count = 1;
    if (game.consonant_count < 2)
        return false;
    play_sound(game.sample_consonant_refused, 1.0f, 0.8f);
    game.consonant_count = 0;
    game.letter_phase = 0;
    refuse_move(MESSAGE_SPIN_FIRST);
    return true;
}

// The money of one occurrence: the prize for a consonant, the price once
// per pick for a vowel, nothing in a solve attempt.
void pay_for_occurrence(int key, bool &vowel_charged)
{
    if (game.solve_mode == 1)
        return;
    int &cash = game.player_cash[game.current_player];
    if (is_consonant(key))
        cash += game.spin_value;
    if (is_vowel(key) && !vowel_charged) {
        cash -= VOWEL_PRICE;
        vowel_charged = true;
    }
    assert(cash >= 0);
}

// Uncovers one occurrence on cell i: its sound, the money, the current
// player's cash redrawn, the open tile (its letter comes with the reveal).
void uncover_cell(int cell, int key, bool &vowel_charged, FrameSchedule &schedule)
{
    game.cell_face[cell] = FACE_SHOWN;
    game.cell_letter[cell] = key;
    game.cell_new[cell] = cell;
    play_sound(game.sample_letter_found, 1.0f, 1.0f);
    pay_for_occurrence(key, vowel_charged);
    const int player = game.current_player;
    draw_sprite(sheet::CASH_AREA, box_x(player) + 40, 303);
    draw_cash(player);
    draw_sprite(sheet::TILE_OPEN, game.cell_x[cell], game.cell_y[cell]);
    present_frame();
    schedule.rest(0.5);
}

// Marks the key tried and uncovers every occurrence of its letter in board
// order; returns how many there were.
int scan_for_letter(int key)
{
    const char letter = ALPHABET[key - 1];
    game.key_used[key] = 1;
    const int cells = std::min<int>(game.puzzle_text.size(), CELL_COUNT);
    bool vowel_charged = false;
    int found = 0;
    FrameSchedule schedule;
    for (int cell = 1; cell <= cells; ++cell) {
        if (game.puzzle_text[cell - 1] != letter)
            continue;
        uncover_cell(cell, key, vowel_charged, schedule);
        ++found;
    }
    return found;
}

// Shows the letters just uncovered, one by one, each with its sound; the
// spin readout is wiped along the way.
void reveal_new_letters()
{
    FrameSchedule schedule;
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        if (game.cell_new[cell] < 1)
            continue;
        play_sound(game.sample_letter_shown, 1.0f, 1.5f);
        draw_letter_on_tile(cell);
        restore_background(READOUT_AREA);
        present_frame();
        schedule.rest(0.2);
    }
}

// Counts the cells still covered after a find.
void recount_hidden()
{
    game.hidden_count = 0;
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        game.hidden_count += game.cell_face[cell] == FACE_HIDDEN;
    assert(game.hidden_count >= 0 && game.hidden_count <= CELL_COUNT);
}

// A letter not in the puzzle: the turn passes and any solve attempt ends.
// Nothing is charged; the key stays tried.
void miss_letter()
{
    play_sound(game.sample_lost_turn, 1.3f, 0.6f);
    show_message(MESSAGE_MISS, al_map_rgb(250, 50, 0));
    present_frame();
    pause_for(1.0);
    pass_turn();
    end_letter_phase();
    game.solve_mode = 0;
}

// The board is complete: a fanfare, then the board empties tile by tile
// and the next stage (or the end of the game) follows. The player who
// uncovered the last letter begins the next stage; cash carries over.
void end_stage()
{
    play_sound(game.sample_stage_won, 1.3f, 1.0f);
    game.turn_announced = 0;
    announce_solver();
    char said[48];
    std::snprintf(said, sizeof said, SAID_STAGE_END, game.stage_no, STAGE_COUNT);
    announce(said);
    present_frame();
    FrameSchedule schedule;
    schedule.rest(2.0);
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        if (game.cell_face[cell] == FACE_BLANK)
            continue;
        draw_sprite(sheet::TILE_BLANK, game.cell_x[cell], game.cell_y[cell]);
        present_frame();
        schedule.rest(0.1);
    }
    ++game.stage_no;
    clear_board();
    game.solve_mode = 0;
    if (game.stage_no <= STAGE_COUNT)
        game.puzzle_ready = 0;
}

// An accepted click on an untried key, past the price and count checks.
void try_letter(int key)
{
    if (scan_for_letter(key) == 0) {
        miss_letter();
        return;
    }
    reveal_new_letters();
    recount_hidden();
    if (game.hidden_count > 0)
        game.letter_phase = 1;
    else
        end_stage();
}

}  // namespace

void restore_prompt_line() { restore_background(40, 520, 450, 28); }

void draw_prompt(const char *text, ALLEGRO_COLOR face)
{
    draw_shadowed_text(game.font_medium, al_map_rgb(0, 88, 88), face, 265, 523, 2, 1,
                       ALLEGRO_ALIGN_CENTRE, text);
}

std::string computer_line(const char *format)
{
    char text[96];
    std::snprintf(text, sizeof text, format, game.current_player + 1);
    return text;
}

// One frame of the letter phase. The checks of a click run in a fixed
// order: the vowel price, then the consonant count, then the scan.
void handle_letter_pick()
{
    for (const WheelLoss &loss : WHEEL_LOSSES) {
        if (game.spin_value == loss.spin_value) {
            apply_wheel_loss(loss);
            return;
        }
    }
    set_up_frame();
    const int key = accepted_click();
    if (key == 0)
        return;
    report_move(TableMove::KEY, key);
    game.last_pick = key;
    game.wheel_locked = 0;
    clear_message_line();
    if (refuse_vowel_without_cash(key) || refuse_second_consonant(key))
        return;
    try_letter(key);
}
