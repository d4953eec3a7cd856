// Puzzle files of the kind the fuzzer feeds the reader (fuzz/run): NUL and
// high bytes, huge lines, no line feed, carriage returns alone, and the
// inputs it kept in fuzz/corpus. The check must give its verdict and the
// loader a puzzle without fault, and whatever the check passes must load
// as a puzzle that can be played to its end.
#include "../fuzz/puzzle_playable.h"
#include "authoring/authoring.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_file.h"

#include "support/files.h"

#include "record/game_state.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace std::string_literals;

// Loads category 0 of `folder` for every draw of PUZZLE_LINE_DRAWS; the
// puzzles, in order. With `checked`, each must also be playable.
std::vector<std::string> load_every_draw(TestGame &test, bool checked, const std::string &what)
{
    std::vector<std::string> puzzles;
    for (int draw : PUZZLE_LINE_DRAWS) {
        test.randoms = {0, draw};
        game = GameState{};
        choose_puzzle();
        puzzles.push_back(game.puzzle_text);
        if (checked) {
            EXPECT_EQ(loaded_puzzle_fault(), "") << what << ", draw " << draw;
        }
    }
    return puzzles;
}

}  // namespace

// Files as stored, byte for byte: a stored letter is its puzzle byte plus
// three ("NRW" is KOT, "D" is A) and '#' is the blank.
TEST(PuzzleFuzz, ReaderGivesItsVerdictOnOddFiles)
{
    struct Case {
        const char *what;
        std::string bytes;
        std::vector<std::string> problems;  // each problem's start, after the file name
        std::string first_puzzle;           // loaded for the smallest draw
    };
    const Case cases[] = {
        {"NUL bytes in a puzzle", "H\nNRW\0\0\n"s, {":2: znak 4 to bajt 253"}, "KOT\xfd\xfd"},
        {"a byte that decodes to NUL", "H\n\x03NRW\n", {":2: znak 1 to bajt 0"}, "\0KOT"s},
        {"byte 26, the end of a text file on some systems",
         "H\n\x1aNRW\nDOD\n",
         {":2: znak 1 to bajt 23"},
         "\x17KOT"},
        {"bytes of 128 and more", "H\nNRW\xff\x80\n", {":2: znak 4 to bajt 252"}, "KOT\xfc}"},
        {"a line far longer than the board",
         "H\n" + std::string(5000, 'D') + "\n",
         {":2: ma 5000 pól"},
         std::string(5000, 'A')},
        {"a huge heading", std::string(100000, '\xff') + "\nNRW\n", {}, "KOT"},
        {"an empty heading", "\nNRW\n", {}, "KOT"},
        {"no line feed at all", "NRW", {": brak haseł"}, ""},
        {"carriage returns only", "H\rNRW\rSLHV\r", {": brak haseł"}, ""},
        {"a carriage return inside a puzzle", "H\nNR\rW\n", {":2: znak 3 to bajt 10"}, "KO\nT"},
        {"two carriage returns before the line feed",
         "H\nNRW\r\r\n",
         {":2: znak 4 to bajt 10"},
         "KOT\n"},
        {"a full board with carriage returns",
         "H\r\n" + std::string(48, 'D') + "\r\n",
         {},
         std::string(48, 'A')},
        {"blanks only", "H\n###\n", {":2: nie ma litery do odgadnięcia"}, "   "},
        {"an empty line between puzzles",
         "H\nNRW\n\nDOD\n",
         {":3: nie ma litery do odgadnięcia"},
         "KOT"},
    };
    TestGame test(false);
    ScratchFolder folder;
    puzzle_folder = folder.dir.string() + "/";
    for (const Case &c : cases) {
        const std::string path = folder.write(puzzle_file_name(0, ""), c.bytes);
        const std::vector<std::string> problems = puzzle_file_problems(path);
        ASSERT_EQ(problems.size(), c.problems.size()) << c.what;
        for (size_t k = 0; k < problems.size(); ++k)
            EXPECT_TRUE(problems[k].starts_with(path + c.problems[k]))
                << c.what << ": " << problems[k];
        const std::vector<std::string> puzzles = load_every_draw(test, problems.empty(), c.what);
        EXPECT_EQ(puzzles.front(), c.first_puzzle) << c.what;
        EXPECT_FALSE(show_puzzle_file(c.bytes).empty()) << c.what;
    }
    puzzle_folder = "media/h/";
}

// Every input the fuzzer kept: what the check passes loads as a playable
// puzzle for every draw, and nothing it reads goes wrong (the sanitizer
// build of the suite sees every byte read).
TEST(PuzzleFuzz, CorpusFilesThatPassTheCheckArePlayable)
{
    TestGame test(false);
    ScratchFolder folder;
    puzzle_folder = folder.dir.string() + "/";
    int inputs = 0, passed = 0;
    for (const fs::directory_entry &entry : fs::directory_iterator(SOURCE_ROOT "/fuzz/corpus")) {
        std::string bytes;
        ASSERT_TRUE(read_whole_file(entry.path().string(), bytes));
        const std::string path = folder.write(puzzle_file_name(0, ""), bytes);
        const bool checked = puzzle_file_problems(path).empty();
        load_every_draw(test, checked, entry.path().filename().string());
        show_puzzle_file(bytes);
        ++inputs;
        passed += checked ? 1 : 0;
    }
    puzzle_folder = "media/h/";
    EXPECT_GT(inputs, 0);
    EXPECT_GT(passed, 0) << "the corpus holds no file the check passes";
}
