// An online table's traffic as the web page carries it: the page hands in
// the moves and snapshots the table sends through the exported functions
// below, which queue them for the game, and the game's own moves and
// snapshots go out to the page's functions Module.sendMove and
// Module.sendSnapshot. On the desktop nothing comes in and nothing goes out.
#include "platform/table.h"

#include <deque>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#define EXPORTED EMSCRIPTEN_KEEPALIVE
#else
#define EXPORTED
#endif

namespace {

std::deque<TableMove> moves_in;
TableSnapshot snapshot_in;
bool snapshot_waiting = false;

}  // namespace

// The page's side. A kind of move the game does not know is dropped.
extern "C" {

// A move from the table: seat 1..3, kind 0 spin, 1 key, 2 solve.
EXPORTED void obrotnik_table_move(int seat, int kind, int value, int seq)
{
    if (seat < 1 || seat > PLAYER_COUNT || kind < TableMove::SPIN || kind > TableMove::SOLVE)
        return;
    moves_in.push_back({seat - 1, static_cast<TableMove::Kind>(kind), value, seq});
}

// The host's snapshot; an empty state asks this screen to deal a new game.
EXPORTED void obrotnik_table_snapshot(const char *state, int applied)
{
    snapshot_in = {state, applied};
    snapshot_waiting = true;
}

// Who plays where: this screen's seat 1..3 (0 leaves the table, 4 is the
// big screen of a table of phones, which holds no seat), whether it runs
// the game, and the seats the computer plays (bit 0 the first seat).
EXPORTED void obrotnik_table_seats(int seat, int host, int computer_seats)
{
    game.table_seat = seat >= 0 && seat <= TABLE_SCREEN_SEAT ? seat : 0;
    game.table_host = host != 0 ? 1 : 0;
    for (int player = 0; player < PLAYER_COUNT; ++player)
        game.computer_seat[player] = (computer_seats >> player) & 1;
    if (game.table_seat == 0) {
        moves_in.clear();
        snapshot_waiting = false;
    }
}

// The seats the people at the big screen play there themselves, as bits;
// the phones play the others.
EXPORTED void obrotnik_table_screen_seats(int seats)
{
    for (int player = 0; player < PLAYER_COUNT; ++player)
        game.table_screen_seat[player] = (seats >> player) & 1;
}
}

bool next_table_move_real(TableMove *move)
{
    if (moves_in.empty())
        return false;
    *move = moves_in.front();
    moves_in.pop_front();
    return true;
}

bool next_table_snapshot_real(TableSnapshot *snapshot)
{
    if (!snapshot_waiting)
        return false;
    *snapshot = std::move(snapshot_in);
    snapshot_waiting = false;
    return true;
}

void send_move_real([[maybe_unused]] const TableMove &move)
{
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.sendMove)
                Module.sendMove($0 + 1, [ 'spin', 'key', 'solve' ][$1], $2);
        },
        move.seat, static_cast<int>(move.kind), move.value);
#endif
}

void send_snapshot_real([[maybe_unused]] const TableSnapshot &snapshot)
{
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (Module.sendSnapshot)
                Module.sendSnapshot(UTF8ToString($0), $1);
        },
        snapshot.state.c_str(), snapshot.applied);
#endif
}
