// The hand of a player in another place, at an online table: each move the
// table sends is made on the pointer as the player made it there, so every
// screen plays it through the same rules, sounds and animations. A click
// on a key or on the solve button is the button down for one capture; a
// spin holds it on the wheel for as many captures as give the sent charge.
//
// The moves wait here in the table's order. A snapshot from the host waits
// too, while a move it already holds is being played or is due to be (so
// the others' moves are seen played, not jumped over), and is then taken;
// moves it holds that were not played are dropped, so that none is played
// twice. A move that is not its seat's turn here waits for the snapshot
// that puts the game where the host has it.
#include "board/board.h"

#include "platform/platform.h"
#include "record/game_state.h"

#include <cmath>
#include <deque>

namespace {

// Where each move is made: the wheel, a key's middle, the solve button.
constexpr int WHEEL_X = 680, WHEEL_Y = 485;
constexpr int SOLVE_X = 460, SOLVE_Y = 583;
// While a seat played elsewhere has the turn, the game looks this often for
// its moves, in seconds.
constexpr double LOOK_FOR_MOVES = 0.05;

std::deque<TableMove> waiting;
TableSnapshot snapshot_held;
bool snapshot_waiting = false;

struct {
    int captures_left = 0;  // captures still to show the button down; 0 between moves
    bool down = false;      // the latest capture showed the button down
    int x = WHEEL_X, y = WHEEL_Y;
    int last_seq = 0;  // the newest move from the table played or held by the game
} hand;

void gather()
{
    TableMove move;
    while (next_table_move(&move))
        waiting.push_back(move);
    // A snapshot older than a move the game holds would take it back; a
    // deal (no state) starts afresh whatever came before.
    TableSnapshot snapshot;
    if (next_table_snapshot(&snapshot) &&
        (snapshot.state.empty() || snapshot.applied >= hand.last_seq)) {
        snapshot_held = std::move(snapshot);
        snapshot_waiting = true;
    }
}

// Drops the moves already in the game: played, or held by a snapshot taken.
void drop_played()
{
    while (!waiting.empty() && waiting.front().seq != 0 && waiting.front().seq <= hand.last_seq)
        waiting.pop_front();
}

// The captures a move holds the button down for. The meter charges one
// frame for every capture after the first that shows the button down.
int captures_for(const TableMove &move)
{
    if (move.kind != TableMove::SPIN)
        return 1;
    return 1 + static_cast<int>(
                   std::lround(move.value * CHARGE_FRAMES / double(TableMove::FULL_CHARGE)));
}

void take_move()
{
    const TableMove move = waiting.front();
    waiting.pop_front();
    hand.last_seq = std::max(hand.last_seq, move.seq);
    hand.captures_left = captures_for(move);
    switch (move.kind) {
    case TableMove::SPIN: hand.x = WHEEL_X, hand.y = WHEEL_Y; break;
    case TableMove::SOLVE: hand.x = SOLVE_X, hand.y = SOLVE_Y; break;
    case TableMove::KEY:
        hand.x = game.key_x[move.value] + 14;
        hand.y = game.key_y[move.value] + 17;
        break;
    }
}

bool front_is_due()
{
    drop_played();
    return !waiting.empty() && waiting.front().seat == game.current_player &&
           game.stage_no <= STAGE_COUNT && game.puzzle_ready == 1;
}

}  // namespace

bool table_move_due()
{
    gather();
    return hand.captures_left > 0 || hand.down || front_is_due();
}

bool seat_played_elsewhere()
{
    if (game.table_seat == 0)
        return false;
    const int seat = game.current_player;
    if (seat == game.table_seat - 1 || game.table_screen_seat[seat] == 1)
        return false;
    return !(game.table_host == 1 && game.computer_seat[seat] == 1);
}

// A move is taken only once a capture has shown the button up after the
// move before: the rules see every press end before the next begins.
void move_table_hand(PointerState &state)
{
    if (hand.captures_left == 0 && !hand.down && front_is_due())
        take_move();
    hand.down = hand.captures_left > 0;
    state.x = hand.x;
    state.y = hand.y;
    state.buttons = hand.down ? 1 : 0;
    state.touch = 0;
    if (hand.captures_left > 0)
        --hand.captures_left;
}

double table_hand_due()
{
    if (hand.captures_left > 0 || hand.down || front_is_due())
        return 0;
    return game.table_seat != 0 ? LOOK_FOR_MOVES : -1;
}

bool table_snapshot_due(TableSnapshot *snapshot)
{
    gather();
    if (!snapshot_waiting || hand.captures_left > 0 || hand.down)
        return false;
    if (front_is_due() && waiting.front().seq <= snapshot_held.applied)
        return false;
    snapshot_waiting = false;
    hand.last_seq = std::max(hand.last_seq, snapshot_held.applied);
    *snapshot = std::move(snapshot_held);
    drop_played();
    return true;
}

int table_moves_played() { return hand.last_seq; }

void leave_table_hand()
{
    waiting.clear();
    snapshot_waiting = false;
    hand = {};
}
