// The puzzles played: a category's stages never repeat a puzzle until
// every one of its puzzles has been played, the next round never starts
// with the puzzle played last, and the rounds are kept between runs in a
// file whose loss, or any fault in it, only loses the memory of them.
#include "puzzle/puzzle.h"

#include "platform/files.h"
#include "record/game_state.h"
#include "support/files.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string> PUZZLES = {"ALA", "MA", "KOTA", "PSA", "I", "RYBKI"};

// A category 0 of PUZZLES in a folder of the test's own, and the history
// kept in a file beside it while the object lives.
struct PlayedFolder : ScratchFolder {
    PlayedFolder()
    {
        std::string text = "HEADING\n";
        for (const std::string &puzzle : PUZZLES) {
            for (char byte : puzzle)
                text += store_puzzle_byte(byte);
            text += '\n';
        }
        write(puzzle_file_name(0, ""), text);
        puzzle_folder = dir.string() + "/";
        played_file = (dir / "state" / "played.txt").string();
    }
    ~PlayedFolder()
    {
        puzzle_folder = "media/h/";
        played_file.clear();
    }
};

// A stage of category 0 with `r` as the line draw; its puzzle.
std::string play_stage(TestGame &test, int r)
{
    test.randoms = {0, r};
    choose_puzzle();
    return game.puzzle_text;
}

// For draws that always land on the same line, on the last line, or
// anywhere: a whole round plays every puzzle once; the next round begins
// with another than the last one and again plays every puzzle once.
TEST(PuzzlePlayed, NoPuzzleComesBackBeforeEveryOtherWasPlayed)
{
    const struct {
        const char *what;
        int (*draw)(int stage);
    } cases[] = {
        {"always the first line", [](int) { return 0; }},
        {"always the last line", [](int) { return 6; }},
        {"the same line twice, then another", [](int stage) { return stage / 2 * 5 % 7; }},
        {"scattered", [](int stage) { return (stage * 7919 + 13) % 1000; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestGame test(false);
        PlayedFolder folder;
        const size_t n = PUZZLES.size();
        std::vector<std::string> played;
        for (int stage = 0; stage < int(3 * n); ++stage)
            played.push_back(play_stage(test, c.draw(stage)));
        for (size_t round = 0; round < 3; ++round) {
            const std::set<std::string> seen(played.begin() + round * n,
                                             played.begin() + (round + 1) * n);
            EXPECT_EQ(seen, std::set<std::string>(PUZZLES.begin(), PUZZLES.end()))
                << "round " << round + 1;
            if (round > 0) {
                EXPECT_NE(played[round * n], played[round * n - 1])
                    << "round " << round + 1 << " repeats the last puzzle";
            }
        }
    }
}

// The first draw of an empty history lands where the draw says, so a game
// without a history plays as it always did.
TEST(PuzzlePlayed, AFreshHistoryTakesTheDrawnLine)
{
    TestGame test(false);
    PlayedFolder folder;
    EXPECT_EQ(play_stage(test, 2), "KOTA");
}

// A category of one puzzle plays it every time.
TEST(PuzzlePlayed, ALonePuzzleIsPlayedAgain)
{
    TestGame test(false);
    PlayedFolder folder;
    folder.write(puzzle_file_name(0, ""), "H\n" + std::string(1, store_puzzle_byte('A')) + "\n");
    for (int stage = 0; stage < 3; ++stage)
        EXPECT_EQ(play_stage(test, stage), "A");
}

// The rounds come back in the next run, from the file each stage wrote.
TEST(PuzzlePlayed, RoundsAreKeptBetweenRuns)
{
    TestGame test(false);
    PlayedFolder folder;
    std::set<std::string> played;
    for (int run = 0; run < int(PUZZLES.size()); ++run) {
        game = GameState{};
        testing::internal::CaptureStderr();
        load_played_puzzles();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        played.insert(play_stage(test, 0));
    }
    EXPECT_EQ(played.size(), PUZZLES.size());
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(played_file).parent_path()), {}), 1)
        << "nothing is left beside the file";
}

// A bad history file is forgotten with one line naming it, and play goes
// on from an empty history; a missing one says nothing.
TEST(PuzzlePlayed, ABadHistoryOnlyLosesTheHistory)
{
    const std::string stored_ma = {store_puzzle_byte('M'), store_puzzle_byte('A')};
    const struct {
        const char *what;
        bool exists;
        std::string text;
        bool folder;
    } cases[] = {
        {"missing", false, "", false},
        {"empty", true, "", false},
        {"another heading", true, "obrotnik played 2\n0 " + stored_ma + "\n", false},
        {"a category out of range", true, "obrotnik played 1\n7 " + stored_ma + "\n", false},
        {"no puzzle after the category", true, "obrotnik played 1\n0 \n", false},
        {"a byte that is no letter", true, "obrotnik played 1\n0 " + stored_ma + "!\n", false},
        {"a puzzle too long for the board", true,
         "obrotnik played 1\n0 " + std::string(49, store_puzzle_byte('A')) + "\n", false},
        {"cut short in its last line", true, "obrotnik played 1\n0 " + stored_ma, false},
        {"binary junk", true, std::string("\x89PNG\r\n\x1a\n\0\0", 10), false},
        {"a folder in its place", true, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TestGame test(false);
        PlayedFolder folder;
        fs::create_directories(fs::path(played_file).parent_path());
        if (c.folder)
            fs::create_directories(fs::path(played_file) / "in the way");
        else if (c.exists)
            folder.write("state/played.txt", c.text);
        testing::internal::CaptureStderr();
        load_played_puzzles();
        const std::string said = testing::internal::GetCapturedStderr();
        if (c.exists) {
            EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
            EXPECT_NE(said.find(played_file), std::string::npos) << said;
        } else {
            EXPECT_EQ(said, "");
        }
        EXPECT_TRUE(game.puzzles_played[0].empty());
        testing::internal::CaptureStderr();
        EXPECT_EQ(play_stage(test, 1), "MA") << "an empty history takes the drawn line";
        testing::internal::GetCapturedStderr();
    }
}

// The state folder follows XDG_STATE_HOME, else HOME.
TEST(PuzzlePlayed, StateFolderFollowsTheEnvironment)
{
    const struct {
        const char *xdg_state_home, *home, *folder;
    } cases[] = {
        {"/x/state", "/home/gracz", "/x/state/obrotnik"},
        {nullptr, "/home/gracz", "/home/gracz/.local/state/obrotnik"},
        {"relative", "/home/gracz", "/home/gracz/.local/state/obrotnik"},
        {nullptr, nullptr, ""},
    };
    const std::string xdg_was = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    const std::string home_was = std::getenv("HOME") ? std::getenv("HOME") : "";
    for (const auto &c : cases) {
        c.xdg_state_home ? setenv("XDG_STATE_HOME", c.xdg_state_home, 1)
                         : unsetenv("XDG_STATE_HOME");
        c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
        EXPECT_EQ(state_folder().string(), c.folder);
    }
    xdg_was.empty() ? unsetenv("XDG_STATE_HOME") : setenv("XDG_STATE_HOME", xdg_was.c_str(), 1);
    home_was.empty() ? unsetenv("HOME") : setenv("HOME", home_was.c_str(), 1);
}

}  // namespace
