// A player's own folder of phrases: what it may hold, what keeps it from
// being played (said in Polish, the same words in the game and in
// `puzzles check`), the files in it the game does not read, and the history
// of puzzles played kept apart for it.
#include "authoring/authoring.h"
#include "puzzle/puzzle.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs `puzzles` built beside the tests; what it says, on either stream.
std::string tool_said(const std::string &arguments)
{
    return command_output(std::string(BUILD_ROOT) + "/puzzles " + arguments + " 2>&1");
}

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
    folder.write("0-zwierzeta.txt",
                 "\xEF\xBB\xBF# Kategoria:  Zwierzęta domowe \r\n"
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
        {"a letter no key has",
         {{"1-a.txt", "QUIZ\n"}},
         {"1-a.txt:1: 'Q' nie jest jedną z 32 liter gry; pisz tylko litery i odstępy"}},
        {"a digit",
         {{"1-a.txt", "ALA\n101 DALMATYŃCZYKÓW\n"}},
         {"1-a.txt:2: '1' nie jest jedną z 32 liter gry; pisz tylko litery i odstępy"}},
        {"a word longer than a row",
         {{"2-a.txt", "KONSTANTYNOPOLITAŃCZYK\n"}},
         {"2-a.txt:1: słowo KONSTANTYNOPOLITAŃCZYK ma za dużo liter (22); rząd mieści "
          "najwyżej 13"}},
        {"too long for the board",
         {{"3-a.txt", "KTO POD KIM DOŁKI KOPIE TEN SAM W NIE WPADA A KTO NIE TEN TEŻ\n"}},
         {"3-a.txt:1: za długie na tablicę: cztery rzędy po 11, 13, 13 i 11 pól, bez dzielenia "
          "słów"}},
        {"an empty label",
         {{"4-a.txt", "# Kategoria:   \nKOT\n"}},
         {"4-a.txt:1: nazwa kategorii jest pusta"}},
        {"a label too long",
         {{"4-a.txt", "# Kategoria: Zwierzęta domowe i dzikie\nKOT\n"}},
         {"4-a.txt:1: nazwa Zwierzęta domowe i dzikie ma za dużo znaków (25); tabliczka mieści "
          "najwyżej 16"}},
        {"two files for one category",
         {{"6-a.txt", "KOT\n"}, {"6-b.txt", "PIES\n"}},
         {"plików kategorii 6: 2; może być najwyżej jeden, nazwany 6-NAZWA.txt"}},
        {"no phrase at all",
         {{"0-a.txt", "# Kategoria: Pusta\n# nic\n\n"}},
         {"nie ma hasła do gry; hasła, po jednym w wierszu, trzymają pliki nazwane od 0-NAZWA.txt "
          "do 6-NAZWA.txt"}},
        {"no category's file",
         {{"hasla.txt", "KOT\n"}},
         {"nie ma hasła do gry; hasła, po jednym w wierszu, trzymają pliki nazwane od 0-NAZWA.txt "
          "do 6-NAZWA.txt"}},
        {"more phrases than any set holds",
         {{"5-a.txt", "# Kategoria: Dużo\n" + std::string(10000, '\n') +
                          [] {
                              std::string phrases;
                              for (int n = 0; n <= 10000; ++n)
                                  phrases += "KOT\n";
                              return phrases;
                          }()}},
         {"5-a.txt: ma ponad 10 000 haseł, za dużo jak na plik haseł"}},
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
            problem.erase(0, folder.dir.string().size() +
                                 (problem[folder.dir.string().size()] == '/'));
            if (problem.starts_with(": "))
                problem.erase(0, 2);
        }
        EXPECT_EQ(problems, c.problems);
    }
}

// A folder that is not there is said in the same words by the game and by
// `puzzles check`; a file given for a folder is no folder.
TEST(PuzzleOwnSet, AFolderThatCannotBeReadIsNamed)
{
    const ScratchFolder folder;
    const std::string missing = (folder.dir / "brak").string();
    const std::string file = folder.write("0-a.txt", "KOT\n");
    PuzzleSet set;
    EXPECT_EQ(read_puzzle_set(missing, set),
              std::vector<std::string>{missing + ": nie ma takiego folderu"});
    EXPECT_EQ(tool_said("check " + missing), missing + ": nie ma takiego folderu\n");
    EXPECT_EQ(read_puzzle_set(file, set), std::vector<std::string>{file + ": to nie folder"});
}

// Every file of the folder the game does not read is named: one line at
// the game's start, a problem each in `puzzles check`; hidden files and
// folders are passed over. The files of phrases are played all the same.
TEST(PuzzleOwnSet, NamesEveryFileItDoesNotRead)
{
    const ScratchFolder folder;
    folder.write("0-zwierzeta.txt", "KOT\n");
    folder.write("7-x.txt", "PIES\n");
    folder.write("zwierzaki.txt", "KOT\n");
    folder.write("1-x.TXT", "KOT\n");
    folder.write(".ukryty", "KOT\n");
    std::filesystem::create_directory(folder.dir / "stare");
    PuzzleSet set;
    std::vector<std::string> unread;
    EXPECT_EQ(read_puzzle_set(folder.dir.string(), set, &unread), std::vector<std::string>{});
    EXPECT_EQ(set.puzzles[0], std::vector{board_of("KOT")});
    const auto in_folder = [&](const char *name) { return (folder.dir / name).string(); };
    EXPECT_EQ(unread, (std::vector{in_folder("1-x.TXT"), in_folder("7-x.txt"),
                                   in_folder("zwierzaki.txt")}));
    EXPECT_EQ(unread_files_warning(folder.dir.string(), unread),
              "uwaga: " + folder.dir.string() +
                  ": gra nie czyta: 1-x.TXT, 7-x.txt, zwierzaki.txt; czyta tylko pliki nazwane od "
                  "0-NAZWA.txt do 6-NAZWA.txt");
    std::string said;
    for (const std::string &path : unread)
        said += unread_file_problem(path) + "\n";
    EXPECT_EQ(said.rfind(in_folder("1-x.TXT") + ": gra nie czyta tego pliku; czyta tylko pliki "
                                                "nazwane od 0-NAZWA.txt do 6-NAZWA.txt\n",
                         0),
              0u)
        << said;
    EXPECT_EQ(tool_said("check " + folder.dir.string()), said);
}

// A file of phrases that is no regular file, cannot be read or is beyond
// any set is refused in one line naming it and why, and the reading ends
// at once: it never waits on a named pipe nor reads an endless device.
TEST(PuzzleOwnSet, RefusesWhatIsNoFileOfPhrases)
{
    const struct {
        const char *what;
        void (*make)(const std::string &path);
        const char *said;
    } cases[] = {
        {"a named pipe", [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "to potok, a nie zwykły plik"},
        {"a link to an endless device",
         [](const std::string &path) { std::filesystem::create_symlink("/dev/zero", path); },
         "to urządzenie, a nie zwykły plik"},
        {"a link to nothing",
         [](const std::string &path) { std::filesystem::create_symlink(path + ".brak", path); },
         "nie ma takiego pliku"},
        {"a file over 1 MB",
         [](const std::string &path) { std::ofstream(path) << std::string((1 << 20) + 1, '\n'); },
         "ma ponad 1 MB, za dużo jak na plik haseł"},
        {"a folder", [](const std::string &path) { std::filesystem::create_directory(path); },
         "to folder, a nie plik"},
        // Its first page is never mapped: reading it fails, whoever reads.
        {"a file whose reading fails",
         [](const std::string &path) { std::filesystem::create_symlink("/proc/self/mem", path); },
         "nie da się go odczytać"},
        {"a file no one may read",
         [](const std::string &path) {
             std::ofstream(path) << "KOT\n";
             std::filesystem::permissions(path, std::filesystem::perms::none);
         },
         "nie wolno go czytać"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // The superuser reads a file whatever its permissions say: the file
        // whose reading fails stands for it then.
        if (std::string(c.said) == "nie wolno go czytać" && geteuid() == 0) {
            std::printf("[  SKIPPED ] %s: the superuser may read it\n", c.what);
            continue;
        }
        const ScratchFolder folder;
        folder.write("0-a.txt", "KOT\n");
        const std::string path = (folder.dir / "3-osoby.txt").string();
        c.make(path);
        PuzzleSet set;
        EXPECT_EQ(read_puzzle_set(folder.dir.string(), set),
                  std::vector<std::string>{path + ": " + c.said});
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
