// A player's own folder of phrases: what it may hold, what keeps it from
// being played, and the history of puzzles played kept apart for it.
#include "authoring/authoring.h"
#include "puzzle/puzzle.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Boards as the game holds them: the 48 cells, the blanks after the last
// letter left out.
std::string board_of(const std::string &phrase)
{
    std::string error;
    const std::string board = lay_out_phrase(phrase, error);
    return board.substr(0, board.find_last_not_of(' ') + 1);
}

}  // namespace

// Categories come from the files' numbers; a first line "# Kategoria:"
// names the plate, other comment and blank lines are skipped, phrases are
// laid out in any case, and categories without a file are not played.
TEST(PuzzleOwnSet, ReadsEachCategorysLabelAndPhrases)
{
    const ScratchFolder folder;
    folder.write("0-zwierzeta.txt", "\xEF\xBB\xBF# Kategoria:  Zwierzęta domowe \r\n"
                                    "# koty i psy\r\n"
                                    "\r\n"
                                    "ala ma kota\r\n"
                                    "PIES BURek\r\n");
    folder.write("5-lektury.txt", "Pan Tadeusz\n# Kategoria: Nie na pierwszym wierszu\n");
    folder.write("notatki.txt", "nie jest kategorią\n");
    PuzzleSet set;
    EXPECT_EQ(read_puzzle_set(folder.dir.string(), set), std::vector<std::string>{});
    EXPECT_EQ(set.labels[0], "Zwierzęta domowe");
    EXPECT_EQ(set.puzzles[0], (std::vector{board_of("ALA MA KOTA"), board_of("PIES BUREK")}));
    EXPECT_EQ(set.labels[5], "");
    EXPECT_EQ(set.puzzles[5], std::vector{board_of("PAN TADEUSZ")});
    for (int category : {1, 2, 3, 4, 6})
        EXPECT_TRUE(set.puzzles[category].empty()) << category;
}

// Every problem of a folder is named, with the file and line where there
// is one; a folder with anything wrong is not played at all.
TEST(PuzzleOwnSet, NamesEveryProblem)
{
    struct Case {
        const char *what;
        std::map<std::string, std::string> files;
        std::vector<std::string> problems;  // each after the folder's path and "/"
    };
    const Case cases[] = {
        {"a letter no key has", {{"1-a.txt", "QUIZ\n"}},
         {"1-a.txt:1: 'Q' is not one of the game's 32 letters; write letters and blanks only"}},
        {"a digit", {{"1-a.txt", "ALA\n101 DALMATYŃCZYKÓW\n"}},
         {"1-a.txt:2: '1' is not one of the game's 32 letters; write letters and blanks only"}},
        {"a word longer than a row", {{"2-a.txt", "KONSTANTYNOPOLITAŃCZYK\n"}},
         {"2-a.txt:1: the word KONSTANTYNOPOLITAŃCZYK has 22 letters; a row holds 13 at most"}},
        {"too long for the board",
         {{"3-a.txt", "KTO POD KIM DOŁKI KOPIE TEN SAM W NIE WPADA A KTO NIE TEN TEŻ\n"}},
         {"3-a.txt:1: too long for the board: four rows of 11, 13, 13 and 11 cells, words "
          "kept whole"}},
        {"an empty label", {{"4-a.txt", "# Kategoria:   \nKOT\n"}},
         {"4-a.txt:1: the category's label is empty"}},
        {"a label too long", {{"4-a.txt", "# Kategoria: Zwierzęta domowe i dzikie\nKOT\n"}},
         {"4-a.txt:1: the label Zwierzęta domowe i dzikie has 25 characters; the plate holds "
          "16 at most"}},
        {"two files for one category", {{"6-a.txt", "KOT\n"}, {"6-b.txt", "PIES\n"}},
         {"2 sources for category 6; one at most, named 6-NAME.txt"}},
        {"no phrase at all", {{"0-a.txt", "# Kategoria: Pusta\n# nic\n\n"}},
         {"no phrase to play; files named 0-NAME.txt to 6-NAME.txt hold one phrase a line"}},
        {"no category's file", {{"hasla.txt", "KOT\n"}},
         {"no phrase to play; files named 0-NAME.txt to 6-NAME.txt hold one phrase a line"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchFolder folder;
        for (const auto &[name, bytes] : c.files)
            folder.write(name, bytes);
        PuzzleSet set;
        std::vector<std::string> problems = read_puzzle_set(folder.dir.string(), set);
        for (std::string &problem : problems) {
            ASSERT_EQ(problem.rfind(folder.dir.string(), 0), 0u) << problem;
            problem.erase(0, folder.dir.string().size() + (problem[folder.dir.string().size()] == '/'));
            if (problem.starts_with(": "))
                problem.erase(0, 2);
        }
        EXPECT_EQ(problems, c.problems);
    }
}

TEST(PuzzleOwnSet, AFolderThatCannotBeReadIsNamed)
{
    const ScratchFolder folder;
    const std::string file = folder.write("0-a.txt", "KOT\n");
    for (const std::string &path : {(folder.dir / "missing").string(), file}) {
        PuzzleSet set;
        EXPECT_EQ(read_puzzle_set(path, set),
                  std::vector<std::string>{path + ": cannot be read as a folder"});
    }
}

// Each folder of own phrases keeps its own history of puzzles played,
// whichever way its path is written; the game's own puzzles keep theirs.
TEST(PuzzleOwnSet, KeepsItsOwnPuzzlesPlayed)
{
    const ScratchFolder folder;
    std::filesystem::create_directories(folder.dir / "a");
    std::filesystem::create_directories(folder.dir / "b");
    const std::string a = played_file_name((folder.dir / "a").string());
    EXPECT_EQ(played_file_name(""), "played.txt");
    EXPECT_EQ(a.size(), std::string("played-0123456789abcdef.txt").size());
    EXPECT_EQ(a.rfind("played-", 0), 0u);
    EXPECT_EQ(played_file_name((folder.dir / "b" / ".." / "a" / "").string()), a);
    EXPECT_NE(played_file_name((folder.dir / "b").string()), a);
}
