// The frame loop and the flow between stages and games.
//
// One pass polls the pointer and the keyboard, sets a stage up when one is
// due, draws the board and lets the turn rules act, shows the end of the
// game after the third stage, draws the scoreboard and the buttons, acts on
// the bottom buttons, then presents the frame and rests 1 ms. The screen is
// never cleared: what no step redraws stays from earlier frames.
#include "shell/shell.h"

#include "puzzle/puzzle.h"
#include "rules/rules.h"
#include "screens/screens.h"
#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/screen.h"
#include "wheel/wheel.h"

// A stage begins: the table is painted and shown, the puzzle chosen, and
// its category written on the plate above the board.
static void set_up_stage()
{
    draw_table();
    choose_puzzle();
    draw_category_plate(40);
}

// A pass of a stage being played.
static void play_stage()
{
    draw_board(true);
    if (game.mouse_buttons == 1 && game.hot_item == HOT_WHEEL && game.spin_done == 0)
        spin_wheel();
    draw_turn_marker();
    draw_keys_and_hint();
    if (game.letter_phase == 1)
        handle_letter_pick();
    // The message area keeps its text only while the pointer rests on the
    // key that was clicked last.
    if (game.last_pick != game.hot_item)
        restore_background(150, 410, 240, 28);
}

static void start_new_game()
{
    clear_board();
    for (int &cash : game.player_cash)
        cash = 0;
    game.stage_no = 1;
    game.puzzle_ready = 0;
    game.consonant_count = 0;
    game.solve_mode = 0;
}

bool run_frame()
{
    if (al_key_down(&game.keyboard_state, ALLEGRO_KEY_ESCAPE))
        return false;
    poll_mouse();
    capture_keyboard(&game.keyboard_state);

    if (game.puzzle_ready == 0) {
        set_up_stage();
        game.puzzle_ready = 1;
    }
    if (game.stage_no <= 3)
        play_stage();
    if (game.stage_no > 3)
        draw_game_over();
    if (al_key_down(&game.keyboard_state, ALLEGRO_KEY_ENTER) && game.stage_no > 3)
        start_new_game();

    draw_scoreboard();
    handle_buttons();
    if (game.mouse_buttons == 1) {
        if (game.hot_item == HOT_EXIT)
            return false;  // quits without a final flip
        if (game.hot_item == HOT_RULES)
            show_rules();
        if (game.hot_item == HOT_INFO)
            show_info();
    }
    present_frame();
    pause_for(0.001);
    return true;
}

void run_frame_loop()
{
    while (run_frame()) {
    }
}
