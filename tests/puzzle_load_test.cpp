// The puzzle loader: which line of a file wins for each draw, the decoding
// of the stored bytes, the covering of the board's cells, the start-up
// check of the files, and the category written above the board.
#include "puzzle/puzzle.h"

#include "support/files.h"

#include "drawing/screen.h"
#include "record/game_state.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A folder of puzzle files of the test's own, which the loader reads from
// while the object lives.
struct PuzzleFolder : ScratchFolder {
    PuzzleFolder() { puzzle_folder = dir.string() + "/"; }
    ~PuzzleFolder() { puzzle_folder = "media/h/"; }

    // Writes a category's file byte for byte; its path.
    std::string write(int category, const std::string &bytes) const
    {
        return ScratchFolder::write(puzzle_file_name(category, ""), bytes);
    }
};

// A file written in plain text as stored: every byte shifted but the line
// feeds and the carriage returns of the line breaks.
std::string stored(const std::string &plain)
{
    std::string bytes;
    for (size_t k = 0; k < plain.size(); ++k) {
        const bool line_break =
            plain[k] == '\n' || (plain[k] == '\r' && k + 1 < plain.size() && plain[k + 1] == '\n');
        bytes += line_break ? plain[k] : store_puzzle_byte(plain[k]);
    }
    return bytes;
}

// Loads a puzzle from category 0 with r as the line draw.
std::string puzzle_drawn(TestGame &test, int r)
{
    test.randoms = {0, r - 1};
    game = GameState{};
    choose_puzzle();
    return game.puzzle_text;
}

}  // namespace

// The line chosen for each r, in files well and badly formed.
TEST(PuzzleLoad, LineChoiceFollowsTheCountAndTheDraw)
{
    struct Case {
        const char *what;
        std::string plain;
        std::vector<std::string> by_r;  // the puzzle for r = 1, 2, ...
    };
    const Case cases[] = {
        {"heading and one puzzle", "HEADING\nKOT\n", {"KOT", "KOT", "KOT"}},
        {"heading and three puzzles", "H\nALA\nMA\nKOTA\n", {"ALA", "MA", "KOTA", "KOTA", "KOTA"}},
        {"last puzzle without a line feed", "H\nALA\nMA\nKOTA", {"ALA", "MA", "MA", "MA"}},
        {"heading and one puzzle without a line feed", "HEADING\nKOT", {"HEADING", "HEADING"}},
        {"one line ended by a line feed", "KOT\n", {"KOT", "KOT"}},
        {"one line without a line feed", "KOT", {""}},
        {"empty file", "", {""}},
        {"carriage returns before the line feeds", "H\r\nALA\r\nMA\r\n", {"ALA", "MA", "MA", "MA"}},
        {"blank lines count as lines", "H\n\n\nKOT\n", {"", "", "KOT", "KOT", "KOT"}},
    };
    TestGame test(false);
    PuzzleFolder folder;
    for (const Case &c : cases) {
        folder.write(0, stored(c.plain));
        for (size_t r = 1; r <= c.by_r.size(); ++r) {
            EXPECT_EQ(puzzle_drawn(test, static_cast<int>(r)), c.by_r[r - 1])
                << c.what << ", r = " << r;
            EXPECT_TRUE(test.randoms.empty()) << c.what;
        }
    }
}

// The first draw picks one of the files hh0..hh6; hh7 is never read.
TEST(PuzzleLoad, CategoryComesFromTheFirstDraw)
{
    TestGame test(false);
    PuzzleFolder folder;
    const std::string files[] = {"ZERO",   "JEDEN", "DWA",   "TRZY",
                                 "CZTERY", "PIEC",  "SZESC", "SIEDEM"};
    for (int n = 0; n < 8; ++n)
        folder.write(n, stored("H\n" + files[n] + "\n"));
    for (int draw : {0, 3, 6, 7, 13, 700}) {
        test.randoms = {draw, 0};
        choose_puzzle();
        EXPECT_EQ(game.category_no, draw % 7);
        EXPECT_EQ(game.puzzle_text, files[draw % 7]) << "draw " << draw;
    }
    EXPECT_EQ(game.category_names[4], "Postać");
    EXPECT_EQ(game.category_names[5], "Tytuł");
}

// The categories of a game's three stages, for every way the category
// draws can fall: all different while three or more categories hold
// puzzles, the game's seven or an own folder's; with two, they take turns;
// with one, it is played throughout.
TEST(PuzzleLoad, NoCategoryComesTwiceInAGame)
{
    const struct {
        const char *what;
        std::vector<int> own;  // the own set's categories; none: the game's own files
    } cases[] = {
        {"the game's seven", {}},
        {"an own set of three", {0, 2, 5}},
        {"an own set of four", {1, 3, 4, 6}},
        {"an own set of two", {2, 6}},
        {"an own set of one", {4}},
    };
    TestGame test(false);
    PuzzleFolder folder;
    for (int n = 0; n < CATEGORY_COUNT; ++n)
        folder.write(n, stored("H\nKOT\n"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        own_puzzles = PuzzleSet{};
        for (int category : c.own)
            own_puzzles.puzzles[category] = {"KOT"};
        const int held = c.own.empty() ? CATEGORY_COUNT : int(c.own.size());
        for (int draws = 0; draws < held * held * held; ++draws) {
            game = GameState{};
            std::vector<int> played;
            for (int stage = 1, d = draws; stage <= 3; ++stage, d /= held) {
                game.stage_no = stage;
                test.randoms = {d % held, 0};
                choose_puzzle();
                played.push_back(game.category_no);
                EXPECT_TRUE(c.own.empty() || std::ranges::count(c.own, game.category_no) == 1);
            }
            const bool all_differ =
                played[0] != played[1] && played[1] != played[2] && played[0] != played[2];
            if (held >= 3) {
                EXPECT_TRUE(all_differ) << played[0] << " " << played[1] << " " << played[2];
            } else if (held == 2) {
                EXPECT_TRUE(played[0] != played[1] && played[0] == played[2]);
            }
        }
    }
    own_puzzles = PuzzleSet{};
}

// A file that cannot be opened (it vanished after the start-up check, or
// a folder stands in its place) gives an empty puzzle at once.
TEST(PuzzleLoad, UnreadableFileGivesAnEmptyPuzzle)
{
    TestGame test(false);
    PuzzleFolder folder;
    EXPECT_EQ(puzzle_drawn(test, 1), "");
    EXPECT_TRUE(test.randoms.empty());
    fs::create_directory(puzzle_file_name(0));
    EXPECT_EQ(puzzle_drawn(test, 1), "");
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        EXPECT_EQ(game.cell_face[cell], FACE_BLANK);
}

// No letter nor the blank is stored as a byte that breaks or ends a line,
// ends a text file on some systems, or ends a C string; and decoding
// undoes storing for every byte.
TEST(PuzzleLoad, ShiftKeepsStoredPuzzlesOnTheirLines)
{
    const std::string used = std::string(ALPHABET) + " ";
    for (char byte : used) {
        const int stored_byte = static_cast<unsigned char>(store_puzzle_byte(byte));
        for (int forbidden : {0, 10, 13, 26})
            EXPECT_NE(stored_byte, forbidden) << "letter " << byte;
    }
    for (int value = 0; value < 256; ++value) {
        const char byte = static_cast<char>(value);
        EXPECT_EQ(decode_puzzle_byte(store_puzzle_byte(byte)), byte);
    }
}

// Which cells a decoded puzzle covers: bytes above the blank, letters of
// the game or not, up to the 48th; never the blank, control bytes or bytes
// of 128 and more.
TEST(PuzzleLoad, CoversTheCellsOfPrintableBytes)
{
    struct Case {
        const char *what;
        std::string puzzle;
        std::string faces;  // the faces of cells 1..48, one digit each
    };
    const std::string none(CELL_COUNT, '0');
    const Case cases[] = {
        {"letters and blanks", "A QaZ", "10111" + none.substr(5)},
        {"bytes around the blank and 128",
         std::string("\x01\x1f\x20\x21\x7e\x7f\x80\xc4\xff", 9) + "x",
         "0001110001" + none.substr(10)},
        {"digit, comma, hyphen, Q", "1,-Q", "1111" + none.substr(4)},
        {"the top row alone", "ABCDEFGHIJK", std::string(11, '1') + none.substr(11)},
        {"a line longer than the board", std::string(50, 'A'), std::string(CELL_COUNT, '1')},
    };
    TestGame test(false);
    PuzzleFolder folder;
    for (const Case &c : cases) {
        std::string file = "H\n";
        for (char byte : c.puzzle)
            file += store_puzzle_byte(byte);
        folder.write(0, file + "\n");
        ASSERT_EQ(puzzle_drawn(test, 1), c.puzzle) << c.what;
        std::string faces;
        for (int cell = 1; cell <= CELL_COUNT; ++cell)
            faces += static_cast<char>('0' + game.cell_face[cell]);
        EXPECT_EQ(faces, c.faces) << c.what;
    }
}

// The problems of one file, by what is wrong; each names the file and,
// where it applies, the line.
TEST(PuzzleCheck, NamesEveryProblemOfAFile)
{
    struct Case {
        const char *what;
        std::string bytes;                  // as stored, written as plain text (see stored)
        std::vector<std::string> problems;  // what each problem says, after the file name
    };
    const std::string full_board(CELL_COUNT, 'A');
    const Case cases[] = {
        {"a valid file", "Powiedzenie\nKOT\n   ALA MA KOTA\n", {}},
        {"line breaks of a carriage return and a line feed", "H\r\nKOT\r\nPIES\r\n", {}},
        {"a heading of any content", "12, Q-3!\nKOT\n", {}},
        {"a full board", "H\n" + full_board + "\n", {}},
        {"missing", "(none)", {": nie ma takiego pliku"}},
        {"empty", "", {": brak haseł"}},
        {"a heading alone", "H\n", {": brak haseł"}},
        {"a heading and a puzzle without a line feed", "H\nKOT", {": brak haseł"}},
        {"a last line without a line feed, never drawn", "H\nKOT\nPIES", {}},
        {"a last line without a line feed is not checked", "H\nKOT\nQ-1", {}},
        {"a line longer than the board", "H\nKOT\n" + full_board + "B\n", {":3: ma 49 pól"}},
        {"a Q", "H\nKOT\nQUIZ\n", {":3: znak 1 to 'Q'"}},
        {"a digit", "H\nKOT 4\n", {":2: znak 5 to '4'"}},
        {"a hyphen", "H\nBIELSKO-BIALA\n", {":2: znak 8 to '-'"}},
        {"a small letter outside the alphabet", "H\nKOt\n", {":2: znak 3 to 't'"}},
        {"a control byte", "H\nK\rT\n", {":2: znak 2 to bajt 13"}},
        // It would only leave its cell blank, but a valid file holds letters and blanks alone.
        {"a byte of 128 or more", "H\nK\xc4T\n", {":2: znak 2 to bajt 196"}},
        {"blanks only", "H\nKOT\n    \n", {":3: nie ma litery"}},
        {"an empty line", "H\n\nKOT\n", {":2: nie ma litery"}},
        {"two problems on two lines", "H\nA1\n\nKOT\n", {":2: znak 2 to '1'", ":3: nie ma litery"}},
    };
    PuzzleFolder folder;
    for (const Case &c : cases) {
        const std::string path = puzzle_file_name(0);
        fs::remove(path);
        if (c.bytes != "(none)")
            folder.write(0, stored(c.bytes));
        const std::vector<std::string> problems = puzzle_file_problems(path);
        ASSERT_EQ(problems.size(), c.problems.size()) << c.what;
        for (size_t k = 0; k < problems.size(); ++k)
            EXPECT_EQ(problems[k].rfind(path + c.problems[k], 0), 0u)
                << c.what << ": " << problems[k];
    }
}

// The start-up check reports the problems of all seven files, one line
// each, then ends the program with status 1.
TEST(PuzzleCheck, StartUpCheckEndsTheProgramAfterListingProblems)
{
    PuzzleFolder folder;
    for (int n = 0; n < 7; ++n)
        folder.write(n, stored("H\nKOT\n"));
    fs::remove(puzzle_file_name(3));
    folder.write(5, stored("H\nKOT\nQUIZ\n"));
    // A fork of a process whose Allegro threads are running may hang on a
    // lock one of them held: the child starts afresh and runs this test alone.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(check_puzzle_files(), testing::ExitedWithCode(1),
                "obrotnik: .*hh3.txt: nie ma takiego pliku\nobrotnik: .*hh5.txt:3: znak 1");
}
