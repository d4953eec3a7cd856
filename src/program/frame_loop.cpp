// The frame loop and the flow between stages and games.
//
// One pass polls the pointer and the keyboard, sets a stage up when one is
// due, draws the board and lets the turn rules act, shows the end of the
// game after the third stage, draws the scoreboard and the buttons, acts on
// the bottom buttons, then presents the frame and rests 1 ms. The screen is
// never cleared: what no step redraws stays from earlier frames.
//
// Nothing in the frame loop moves by itself: a pass depends only on the
// game's state and the input it captures (the controls about the program,
// quit, sound and seats, are answered at every rest and wait, in
// controls.cpp). A pass that leaves the state as it
// found it and changes nothing on the screen would be repeated exactly by
// every pass after it until the input changes, so the game waits for input
// instead of resting (the spin, the reveals and the help screens run loops
// of their own and are not touched by this).
#include "board/board.h"
#include "program/program.h"

#include "computer/computer.h"
#include "drawing/screen.h"
#include "platform/platform.h"
#include "puzzle/puzzle.h"
#include "puzzle/saved_game.h"
#include "record/game_state.h"
#include "rules/rules.h"
#include "rules/texts.h"
#include "screens/screens.h"
#include "wheel/wheel.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Text drawn over itself blends onto what it drew last time, so repeating a
// pass still changes those pixels, until the drawing layer finds that a
// repeat left them all as they were (drawing/damage.h). Each channel of such
// a pixel moves the same way on every repeat (blending is monotone) and has
// 256 values, so after this many repeats of the same calls nothing can
// change any more, whatever the drawing layer saw.
constexpr int REPEATS_UNTIL_BLENDS_SETTLE = 256;

// The game's state, byte for byte, as the latest pass found or left it. Its
// strings are compared by their handles alone: they change only when a
// stage is set up, which repaints the whole table, so no such pass waits.
static unsigned char state_seen[sizeof(GameState)];
// Passes in a row that began in the state the pass before them left and
// left it as they found it.
static int passes_unchanged;

// A stage begins: the table is painted and shown, the puzzle chosen, and
// its category written on the plate above the board, and said.
static void set_up_stage()
{
    draw_table();
    choose_puzzle();
    draw_category_plate(40);
    char said[160];
    std::snprintf(said, sizeof said, SAID_STAGE, game.stage_no, STAGE_COUNT,
                  game.category_names[game.category_no].c_str());
    announce(said);
}

// The spin. A quit asked for before it ended ends the game as it stood
// before the spin, which is what is kept: the wheel's motion is never
// saved, and a spin cut short must not leave a prize behind.
static void spin_and_keep_moment_before()
{
    const std::string before = saved_game_text();
    spin_wheel();
    if (game.quitting == 1)
        take_saved_game(before);
}

// A pass of a stage being played.
static void play_stage()
{
    draw_board(true);
    if (game.mouse_buttons == 1 && game.hot_item == HOT_WHEEL && game.wheel_locked == 0)
        spin_and_keep_moment_before();
    draw_turn_marker();
    draw_keys_and_hint();
    if (game.letter_phase == 1)
        handle_letter_pick();
    else
        refuse_pick_before_spin();
    draw_message_line();
}

void start_new_game()
{
    clear_board();
    for (int &cash : game.player_cash)
        cash = 0;
    game.stage_no = 1;
    game.puzzle_ready = 0;
    game.consonant_count = 0;
    game.solve_mode = 0;
    game.turn_announced = 0;
}

// The line after the saved game's that gives the resting wheel's angle: a
// spin lands where it does from where the wheel stood.
static const char WHEEL_LINE[] = "wheel ";

std::string table_state()
{
    return saved_game_text() + WHEEL_LINE + std::to_string(game.wheel_angle) + "\n";
}

// At an online table: a snapshot from the host, once due, becomes this
// screen's game (an empty one deals a new game here), the table painted
// afresh under it when it differs from the game as it stands.
static void follow_table()
{
    TableSnapshot snapshot;
    if (game.table_seat == 0 || !table_snapshot_due(&snapshot))
        return;
    if (snapshot.state.empty()) {
        start_new_game();
        return;
    }
    if (game.puzzle_ready == 1 && snapshot.state == table_state())
        return;
    const std::size_t wheel = snapshot.state.rfind(WHEEL_LINE);
    if (wheel == std::string::npos || !take_saved_game(snapshot.state.substr(0, wheel)).empty())
        return;
    game.wheel_angle = std::atoi(snapshot.state.c_str() + wheel + sizeof WHEEL_LINE - 1) % 360;
    draw_table();
    draw_category_plate(40);
    game.puzzle_ready = 1;
}

// Whether this screen deals the stages: at an online table only the screen
// that runs the game does; the others take its deal from its snapshot.
static bool deals_here() { return game.table_seat == 0 || game.table_host == 1; }

// The screen that runs an online table's game sends it after every pass
// that changed it, with the newest move from the table it holds. A stage
// just over is not sent: the next pass deals the next one.
static void send_table_state()
{
    static std::string sent;
    if (game.table_seat == 0 || game.table_host == 0 || game.puzzle_ready == 0 ||
        game.quitting == 1)
        return;
    std::string state = table_state();
    if (state == sent)
        return;
    sent = state;
    send_snapshot({std::move(state), table_moves_played()});
}

// Takes the game's state; returns whether it is the one taken last.
static bool state_as_seen()
{
    const unsigned char *state = reinterpret_cast<const unsigned char *>(&game);
    const bool same = std::memcmp(state_seen, state, sizeof state_seen) == 0;
    std::memcpy(state_seen, state, sizeof state_seen);
    return same;
}

// The pause at the end of a pass: 1 ms, or a wait for input when repeating
// the pass could change nothing. Input and the window's own events end the
// wait at once; the computer's hand and a notice move by themselves, so the
// wait ends at the next of their steps at the latest. Without either it
// lasts until input comes: the table at rest wakes the program for nothing.
static void pause_after_pass(bool state_unchanged, bool screen_changed)
{
    passes_unchanged = state_unchanged ? passes_unchanged + 1 : 0;
    const bool settled = passes_unchanged > 0 &&
                         (!screen_changed || passes_unchanged >= REPEATS_UNTIL_BLENDS_SETTLE);
    double wait = UNTIL_INPUT;
    for (const double due : {notice_left(), hand_to_move().moves_in()})
        if (due >= 0)
            wait = std::min(wait, due);
    if (settled)
        wait_for_input(wait);
    else
        pause_for(0.001);
}

void (*keep_at_move_end)() = nullptr;

// What the next run is to find as it stands now: the game in progress as
// its save holds it, and what the players switch as they play (the sound,
// the computer's seats and levels).
static std::string moment_to_keep()
{
    std::string moment = saved_game_text();
    moment += static_cast<char>('0' + game.sound_off);
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        moment += static_cast<char>('0' + game.computer_seat[player]);
        moment += static_cast<char>('0' + game.computer_level[player]);
    }
    return moment;
}

// A pass that changed what the next run is to find hands it to
// keep_at_move_end. A stage just over is not: its board is the next one's,
// chosen as the next pass sets it up, which then keeps it.
static void keep_move(bool state_unchanged)
{
    static std::string kept;
    if (!keep_at_move_end || state_unchanged || game.puzzle_ready == 0 || game.quitting == 1)
        return;
    std::string moment = moment_to_keep();
    if (moment == kept)
        return;
    kept = std::move(moment);
    keep_at_move_end();
}

// A press on the board, as the player's way on from the end of a game where
// there is no Enter key (a touch screen): the board is empty then.
static bool board_pressed()
{
    return game.mouse_buttons == 1 && game.hot_item == HOT_NOTHING && game.mouse_picture_x >= 62 &&
           game.mouse_picture_x < 686 && game.mouse_picture_y >= 40 && game.mouse_picture_y < 296;
}

// Enter alone: with Alt held it switches the window and full screen.
static bool enter_pressed()
{
    const KeysHeld &keys = game.keyboard_state;
    return keys.down(ALLEGRO_KEY_ENTER) && !keys.down(ALLEGRO_KEY_ALT) &&
           !keys.down(ALLEGRO_KEY_ALTGR);
}

bool run_frame()
{
    if (game.quitting == 1)
        return false;
    // Whether the state is still the one the last pass ended with.
    follow_table();
    const bool unchanged_between_passes = state_as_seen();
    poll_mouse();
    capture_keyboard(&game.keyboard_state);

    if (game.puzzle_ready == 0 && deals_here()) {
        set_up_stage();
        game.puzzle_ready = 1;
    }
    if (game.stage_no <= STAGE_COUNT)
        play_stage();
    if (game.stage_no > STAGE_COUNT)
        draw_game_over();
    // At an online table the next game is the table's to start.
    if ((enter_pressed() || board_pressed()) && game.stage_no > STAGE_COUNT && game.table_seat == 0)
        start_new_game();

    draw_scoreboard();
    draw_sound_mark();
    handle_buttons();
    if (game.mouse_buttons == 1) {
        if (game.hot_item == HOT_RULES)
            show_rules();
        if (game.hot_item == HOT_INFO)
            show_info();
    }
    draw_notice();
    const bool state_unchanged = state_as_seen() && unchanged_between_passes;
    const bool screen_changed = frame_changes_screen();
    hand_to_move().show();
    present_frame();
    keep_move(state_unchanged);
    send_table_state();
    pause_after_pass(state_unchanged, screen_changed);
    return true;
}

// The game in progress is kept as the program ends; a game over, or one
// nothing was done in yet, leaves no save, and a run quit before its first
// stage began leaves the old one.
// Between two stages the next stage's puzzle is chosen, so that the save
// holds a board.
void keep_game_in_progress()
{
    if (game.stage_no > STAGE_COUNT) {
        drop_saved_game();
        return;
    }
    if (game.puzzle_ready == 0 && game.stage_no == 1)
        return;
    if (game.puzzle_ready == 0) {
        choose_puzzle();
        game.puzzle_ready = 1;
    }
    keep_saved_game();
}

void run_frame_loop()
{
    while (run_frame()) {
    }
}
