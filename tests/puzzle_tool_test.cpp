// The puzzle tool: how it lays phrases out on the board, what it refuses,
// the stored files it writes, and the game's stock of puzzles, which must
// be exactly what the tool makes of the sources in puzzles/.
#include "authoring/authoring.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_file.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the tool built beside the tests; its exit status.
int run_tool(const std::string &arguments)
{
    const std::string command = std::string(BUILD_ROOT) + "/puzzles " + arguments + " 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// Where phrases go: centred rows from the middle of the board, words
// whole, no one-letter word left at the end of a row, Polish letters in
// either case.
TEST(PuzzleTool, LaysPhrasesOutOnTheBoard)
{
    struct Case {
        const char *phrase;
        std::array<std::string, 4> rows;  // as show_board draws them
    };
    const std::string top = " ...........", middle = ".............";
    const Case cases[] = {
        {"kot", {top, ".....KOT.....", middle, top}},
        {"źdźbło", {top, "...ŹDŹBŁO....", middle, top}},
        {"FOTOGRAFICZNY", {top, "FOTOGRAFICZNY", middle, top}},
        {"  kot \t w   butach ", {top, "KOT.W.BUTACH.", middle, top}},
        {"Grać pierwsze skrzypce", {top, "GRAĆ.PIERWSZE", "..SKRZYPCE...", top}},
        {"Nabrać wody w usta", {top, "...NABRAĆ....", ".WODY.W.USTA.", top}},
        {"Michał Wołodyjowski", {top, "...MICHAŁ....", "WOŁODYJOWSKI.", top}},
        {"Przelewać z pustego w próżne", {" .PRZELEWAĆ.", "..Z.PUSTEGO..", "..W.PRÓŻNE...", top}},
        {"Nie wszystko złoto co się świeci",
         {top, "NIE.WSZYSTKO.", "..ZŁOTO.CO...", " SIĘ.ŚWIECI."}},
        {"Kto pod kim dołki kopie ten sam w nie wpada",
         {" KTO.POD.KIM", ".DOŁKI.KOPIE.", "...TEN.SAM...", " W.NIE.WPADA"}},
    };
    for (const Case &c : cases) {
        std::string error;
        const std::string board = lay_out_phrase(c.phrase, error);
        ASSERT_EQ(board.size(), 48u) << c.phrase << ": " << error;
        EXPECT_EQ(show_board(board), c.rows) << c.phrase;
    }
}

// What cannot be shown on the board is refused with the reason.
TEST(PuzzleTool, RefusesPhrasesTheBoardCannotShow)
{
    struct Case {
        const char *phrase;
        const char *error;
    };
    const Case cases[] = {
        {"Konstantynopolitańczyk", "słowo KONSTANTYNOPOLITAŃCZYK ma za dużo liter (22)"},
        {"Bielsko-Biała", "'-' nie jest jedną z 32 liter gry"},
        {"Quo vadis", "'Q' nie jest jedną z 32 liter gry"},
        {"Ala, ma kota", "',' nie jest jedną z 32 liter gry"},
        {"Alternatywy 4", "'4' nie jest jedną z 32 liter gry"},
        {"Lepszy wróbel w garści niż gołąb na dachu", "za długie na tablicę"},
        {"dwanaścioro dwanaścioro dwanaścioro dwanaścioro dwanaścioro", "za długie na tablicę"},
        {"za\xC5", "to nie jest poprawny tekst UTF-8"},
        {"   ", "ani jednej litery"},
    };
    for (const Case &c : cases) {
        std::string error;
        EXPECT_EQ(lay_out_phrase(c.phrase, error), "") << c.phrase;
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.phrase << ": " << error;
    }
}

TEST(PuzzleTool, FindsCategoriesByNumberOrLabel)
{
    const std::pair<const char *, int> cases[] = {
        {"4", 4},     {"Postać", 4}, {"postac", 4}, {"POSTAĆ", 4}, {"tytul", 5},
        {"Tytuł", 5}, {"0", 0},      {"7", -1},     {"Cytat", -1}, {"osob", -1},
    };
    for (const auto &[name, category] : cases)
        EXPECT_EQ(find_category(name), category) << name;
    EXPECT_EQ(puzzle_heading(4), "Postac");
}

// A source with comments, blank lines, a byte-order mark and Windows line
// breaks becomes a heading and one stored line per phrase, which passes
// the game's check and reads back as boards.
TEST(PuzzleTool, EncodesASourceIntoAValidStoredFile)
{
    ScratchFolder folder;
    const std::string source =
        folder.write("4-postacie.txt", "\xEF\xBB\xBF# Postać\r\n\r\nKot w butach\r\nSmok\r\n");
    std::string stored;
    ASSERT_EQ(encode_puzzle_source(source, 4, stored), std::vector<std::string>{});
    const auto store = [](std::string plain) {
        for (char &byte : plain)
            byte = store_puzzle_byte(byte);
        return plain;
    };
    EXPECT_EQ(stored, "Postac\n" + store(std::string(11, ' ') + "KOT W BUTACH") + "\n" +
                          store(std::string(15, ' ') + "SMOK") + "\n");

    const std::string file = folder.write("hh4.txt", stored);
    EXPECT_EQ(puzzle_file_problems(file), std::vector<std::string>{});
    EXPECT_EQ(show_puzzle_file(stored),
              "heading: Postac\n"
              "line 2:\n   ...........\n  KOT.W.BUTACH.\n  .............\n   ...........\n"
              "line 3:\n   ...........\n  ....SMOK.....\n  .............\n   ...........\n");
}

// Each refused line is named with its source and line; duplicates are
// refused whatever their case and spacing.
TEST(PuzzleTool, NamesEveryRefusedLineOfASource)
{
    ScratchFolder folder;
    const std::string source =
        folder.write("0.txt", "Kot w butach\nKOT  W BUTACH\n# Q-3\nQuiz\nAla ma kota\n");
    std::string stored;
    const std::vector<std::string> problems = encode_puzzle_source(source, 0, stored);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], source + ":2: to samo hasło co " + source + ":1");
    EXPECT_EQ(problems[1].rfind(source + ":4: 'Q'", 0), 0u) << problems[1];
    EXPECT_EQ(encode_puzzle_source((folder.dir / "none.txt").string(), 0, stored),
              std::vector<std::string>{(folder.dir / "none.txt").string() +
                                       ": nie ma takiego pliku"});
}

// The build wants one source per category and writes nothing when any
// source has a problem, a phrase in two categories included; a file not
// named N-NAME.txt beside the sources (the accepted words) is no source.
TEST(PuzzleTool, BuildWritesAllSevenFilesOrNone)
{
    ScratchFolder folder;
    const fs::path sources = folder.dir / "src", out = folder.dir / "out";
    fs::create_directories(sources);
    for (int n = 0; n < 7; ++n)
        std::ofstream(sources / (std::to_string(n) + "-kategoria.txt")) << "Hasło " << n << "\n";
    std::vector<std::string> problems = build_puzzle_files(sources.string(), out.string());
    ASSERT_EQ(problems.size(), 7u);
    EXPECT_FALSE(fs::exists(out));

    for (int n = 0; n < 7; ++n)
        std::ofstream(sources / (std::to_string(n) + "-kategoria.txt"))
            << "Hasło " << std::string(n + 1, 'A') << "\n";
    std::ofstream(sources / "6-kategoria.txt") << "Hasło A\n";
    problems = build_puzzle_files(sources.string(), out.string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("6-kategoria.txt:1: to samo hasło co"), std::string::npos);

    std::ofstream(sources / "6-kategoria.txt") << "Hasło Z\n";
    std::ofstream(sources / "accepted-words.txt") << "HASŁO\nQUIZ\n";
    EXPECT_EQ(build_puzzle_files(sources.string(), out.string()), std::vector<std::string>{});
    for (int n = 0; n < 7; ++n)
        EXPECT_EQ(puzzle_file_problems(puzzle_file_name(n, out.string() + "/")),
                  std::vector<std::string>{});
    fs::remove(sources / "3-kategoria.txt");
    problems = build_puzzle_files(sources.string(), out.string());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("plików kategorii 3: 0; potrzebny jest jeden, nazwany 3-NAZWA.txt"),
              std::string::npos)
        << problems[0];
}

// The stock: media/h holds exactly what the tool makes of puzzles/, every
// file passes the game's check, and every category has 100 puzzles or more.
TEST(PuzzleStock, FilesAreBuiltFromTheSourcesAndPassTheCheck)
{
    ScratchFolder folder;
    ASSERT_EQ(run_tool("build " + std::string(SOURCE_ROOT) + "/puzzles " + folder.dir.string()), 0);
    for (int n = 0; n < CATEGORY_COUNT; ++n) {
        const std::string game_file = puzzle_file_name(n, std::string(SOURCE_ROOT) + "/media/h/");
        std::string built, shipped;
        ASSERT_TRUE(read_whole_file(puzzle_file_name(n, folder.dir.string() + "/"), built));
        ASSERT_TRUE(read_whole_file(game_file, shipped)) << game_file;
        EXPECT_EQ(built, shipped) << game_file << " differs from its source: run puzzles build";
        EXPECT_EQ(puzzle_file_problems(game_file), std::vector<std::string>{});
        EXPECT_GE(split_puzzle_file(shipped).size(), 101u) << game_file;
    }
    EXPECT_EQ(run_tool("check"), 0);
}

// The tool's command line: the check's status, a bad command's status.
TEST(PuzzleTool, CommandLineReportsThroughItsStatus)
{
    ScratchFolder folder;
    const std::string bad = folder.write("hh0.txt", "H\n");
    const std::string source = folder.write("src.txt", "Kot w butach\n");
    const std::string out = (folder.dir / "out.txt").string();
    EXPECT_EQ(run_tool("check " + bad), 1);
    EXPECT_EQ(run_tool("encode Postać " + source + " " + out), 0);
    EXPECT_EQ(run_tool("check " + out), 0);
    EXPECT_EQ(run_tool("decode " + out), 0);
    EXPECT_EQ(run_tool("encode Cytat " + source + " " + out), 1);
    EXPECT_EQ(run_tool("frobnicate"), 2);
}
