// An online table played by two screens: the one that runs the game, where
// the computer plays every seat and each of its moves is sent to the table,
// and another that plays those moves through the table's hand. Both must
// end every move with the same game, whether the other screen follows from
// the deal, comes in from a snapshot, or is handed moves it already holds;
// and so must a big screen that runs the game while phones send every move.
#include "support/files.h"
#include "support/rules_support.h"

#include "computer/computer.h"
#include "program/program.h"
#include "puzzle/saved_game.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace {

// A category file of its own holding one phrase, played as category 0.
struct TablePhrase {
    ScratchFolder folder;
    TablePhrase()
    {
        std::string file = "H\n";
        for (char byte : std::string("KOT I PIES"))
            file += store_puzzle_byte(byte);
        folder.write("hh0.txt", file + "\n");
        puzzle_folder = folder.dir.string() + "/";
    }
    ~TablePhrase() { puzzle_folder = "media/h/"; }
};

// The first stage dealt, seat 1 to move, at `seat` of a table.
void deal_table(int seat, int host)
{
    leave_table_hand();
    start_new_game();
    load_board("KOT I PIES");
    game.category_no = 0;
    game.puzzle_ready = 1;
    game.current_player = 0;
    game.letter_phase = game.wheel_locked = game.spin_value = 0;
    game.wheel_angle = 0;
    game.table_seat = seat;
    game.table_host = host;
}

// What the screen that runs the game sent while the computer played the
// first stage: its moves, numbered as the table numbers them, and its
// snapshots, each with the moves it holds.
struct HostPlay {
    std::vector<TableMove> moves;
    std::vector<TableSnapshot> snapshots;
};

HostPlay host_plays_first_stage(TestGame &test)
{
    deal_table(1, 1);
    for (int &seat : game.computer_seat)
        seat = 1;
    seed_computer(5);
    HostPlay hosted;
    for (int pass = 0; pass < 20000 && game.stage_no == 1; ++pass) {
        run_frame();
        for (; hosted.moves.size() < test.moves_sent.size();)
            hosted.moves.push_back(test.moves_sent[hosted.moves.size()]);
        for (TableMove &move : hosted.moves)
            move.seq = int(&move - hosted.moves.data()) + 1;
        if (!test.snapshots_sent.empty() &&
            (hosted.snapshots.empty() ||
             test.snapshots_sent.back().state != hosted.snapshots.back().state))
            hosted.snapshots.push_back(
                {test.snapshots_sent.back().state, int(hosted.moves.size())});
    }
    return hosted;
}

struct TableResult {
    int stage_no, cash[PLAYER_COUNT];
};

TableResult table_result()
{
    return {game.stage_no, {game.player_cash[0], game.player_cash[1], game.player_cash[2]}};
}

TEST(BoardTableHand, AnotherScreenPlaysTheHostsMovesToTheSameGame)
{
    TestGame test;
    skip_drawing(true);
    TablePhrase phrase;
    const HostPlay host = host_plays_first_stage(test);
    ASSERT_EQ(game.stage_no, 2) << "the computer did not finish the stage: " << host.moves.size()
                                << " moves, " << test.seconds << " s\n"
                                << table_state();
    const TableResult host_result = table_result();
    ASSERT_GE(host.moves.size(), 3u);
    std::set<std::string> host_states;
    for (const TableSnapshot &snapshot : host.snapshots)
        host_states.insert(snapshot.state);

    const TableSnapshot &middle = host.snapshots[host.snapshots.size() / 2];
    const struct {
        const char *what;
        int played_before;            // moves this screen played before the rest came
        const TableSnapshot *joined;  // the snapshot it then took, or none
        int moves_from;               // the first move handed to it after that
        int seat = 2, host = 0;       // where it sits; whether it runs the game
    } cases[] = {
        {"every move from the deal", 0, nullptr, 1},
        {"a snapshot, then the moves after it (a return, a new host)", 0, &middle,
         middle.applied + 1},
        {"moves it already played handed again", middle.applied, nullptr, 1},
        {"an older snapshot than the moves it played", middle.applied + 1, &middle, 1},
        {"a big screen running the game, the phones' moves from the deal", 0, nullptr, 1,
         TABLE_SCREEN_SEAT, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        test.moves_sent.clear();
        test.snapshots_sent.clear();
        deal_table(c.seat, c.host);
        // The computer plays every seat at the host; a big screen's seats
        // are all the phones'.
        for (int &seat : game.computer_seat)
            seat = c.host == 0 ? 1 : 0;
        std::deque<TableMove> rest;
        for (const TableMove &move : host.moves)
            (move.seq <= c.played_before ? test.table_moves : rest).push_back(move);
        for (int pass = 0;
             pass < 20000 && (table_moves_played() < c.played_before || table_move_due()); ++pass)
            run_frame();
        run_frame();
        if (c.joined)
            test.table_snapshots.push_back(*c.joined);
        for (const TableMove &move : rest)
            if (move.seq >= c.moves_from)
                test.table_moves.push_back(move);
        for (int pass = 0; pass < 20000 && game.stage_no == 1; ++pass) {
            run_frame();
            if (game.puzzle_ready == 1 && game.mouse_state.buttons == 0) {
                EXPECT_TRUE(host_states.count(table_state())) << "a state the host never had:\n"
                                                              << table_state();
            }
        }
        const TableResult seen = table_result();
        EXPECT_EQ(seen.stage_no, host_result.stage_no);
        EXPECT_EQ(std::vector<int>(seen.cash, seen.cash + 3),
                  std::vector<int>(host_result.cash, host_result.cash + 3));
        EXPECT_TRUE(test.moves_sent.empty()) << "moves from the table were sent back";
        EXPECT_EQ(test.snapshots_sent.empty(), c.host == 0)
            << "only the screen that runs the game sends it";
    }
}

}  // namespace
