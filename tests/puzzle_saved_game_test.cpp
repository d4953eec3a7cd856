// The saved game: every field comes back as it was kept; any changed byte,
// a cut file, a value out of its range or a board that contradicts its
// puzzle and keys is refused with the record untouched; the file is read
// and written in the state folder, and a bad one costs one line on
// standard error and a new game. A save belongs to its puzzles: offered
// only with them, waiting while others are played; a game nothing was done
// in is not kept.
#include "puzzle/saved_game.h"

#include "puzzle/puzzle.h"
#include "record/game_state.h"
#include "support/files.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// "ALA MĄ KOTA" on the first row: A and Ą tried and shown, the rest hidden,
// in stage 2 with player 3 to pick a letter after a prize of 300.
void set_game_in_progress()
{
    game.stage_no = 2;
    game.stage_category[1] = 3;
    game.stage_category[2] = 5;
    game.category_no = 5;
    game.puzzle_text = "ALA Ma KOTA";
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        game.cell_face[cell] = FACE_BLANK;
    for (int j = 0; j < 11; ++j) {
        const int key = key_of_byte(game.puzzle_text[j]);
        if (key == 0)
            continue;
        const bool shown = game.puzzle_text[j] == 'A' || game.puzzle_text[j] == 'a';
        game.cell_face[j + 1] = shown ? FACE_SHOWN : FACE_HIDDEN;
        game.cell_letter[j + 1] = shown ? key : 0;
    }
    game.key_used[key_of_byte('A')] = 1;
    game.key_used[key_of_byte('a')] = 1;
    game.key_used[key_of_byte('Z')] = 1;  // tried, not in the puzzle
    game.player_cash[0] = 1250;
    game.player_cash[1] = 0;
    game.player_cash[2] = 300;
    game.current_player = 2;
    game.letter_phase = 1;
    game.spin_value = 300;
    game.consonant_count = 1;
    game.wheel_locked = 1;
    game.solve_mode = 1;
    game.turn_announced = 1;
    game.puzzle_ready = 1;
}

// The text with its first `from` replaced by `to`, sealed again, so that
// only the fields' own checks can refuse it.
std::string changed(const std::string &text, const std::string &from, const std::string &to)
{
    std::string body = text.substr(0, text.rfind("checksum "));
    const std::size_t at = body.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return sealed_save(body.replace(at, from.size(), to));
}

// A copy of the fields a save holds, to see that a refusal left them alone.
std::string record_now() { return saved_game_text(); }

TEST(SavedGame, EveryFieldComesBackAsItWasKept)
{
    TestGame test(false);
    set_game_in_progress();
    const std::string text = saved_game_text();
    game = GameState{};
    ASSERT_EQ(take_saved_game(text), "");

    EXPECT_EQ(game.stage_no, 2);
    EXPECT_EQ(game.category_no, 5);
    EXPECT_EQ(game.stage_category[1], 3);
    EXPECT_EQ(game.stage_category[2], 5);
    EXPECT_EQ(game.category_names[5], CATEGORY_LABELS[5]);
    EXPECT_EQ(game.puzzle_text, "ALA Ma KOTA");
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        const char byte = cell <= 11 ? game.puzzle_text[cell - 1] : ' ';
        const bool shown = byte == 'A' || byte == 'a';
        EXPECT_EQ(game.cell_face[cell], byte == ' ' ? FACE_BLANK
                                        : shown     ? FACE_SHOWN
                                                    : FACE_HIDDEN)
            << cell;
        EXPECT_EQ(game.cell_letter[cell], shown ? key_of_byte(byte) : 0) << cell;
    }
    for (int key = 1; key <= KEY_COUNT; ++key)
        EXPECT_EQ(game.key_used[key],
                  ALPHABET[key - 1] == 'A' || ALPHABET[key - 1] == 'a' || ALPHABET[key - 1] == 'Z')
            << key;
    EXPECT_EQ(game.player_cash[0], 1250);
    EXPECT_EQ(game.player_cash[1], 0);
    EXPECT_EQ(game.player_cash[2], 300);
    EXPECT_EQ(game.current_player, 2);
    EXPECT_EQ(game.letter_phase, 1);
    EXPECT_EQ(game.spin_value, 300);
    EXPECT_EQ(game.consonant_count, 1);
    EXPECT_EQ(game.wheel_locked, 1);
    EXPECT_EQ(game.solve_mode, 1);
    EXPECT_EQ(game.turn_announced, 1);
    EXPECT_EQ(game.puzzle_ready, 1);
    EXPECT_EQ(game.hidden_count, 5);  // L, M, K, O, T
    EXPECT_EQ(saved_game_text(), text);
}

// Whatever byte of a save is changed, and wherever it is cut, the save is
// refused and the record stays as it was.
TEST(SavedGame, AnyChangedByteOrCutIsRefused)
{
    TestGame test(false);
    set_game_in_progress();
    const std::string text = saved_game_text();
    game.stage_no = 3;
    const std::string before = record_now();
    for (std::size_t at = 0; at < text.size(); ++at) {
        std::string bad = text;
        bad[at] ^= 0x01;
        EXPECT_NE(take_saved_game(bad), "") << "byte " << at;
        EXPECT_NE(take_saved_game(text.substr(0, at)), "") << "cut at " << at;
    }
    EXPECT_EQ(record_now(), before);
}

// Saves sealed as the game seals them, so that their fields' checks alone
// refuse them.
TEST(SavedGame, FieldsOutOfRangeOrContradictingTheBoardAreRefused)
{
    TestGame test(false);
    set_game_in_progress();
    const std::string good = saved_game_text();
    const std::string faces = good.substr(good.find("faces ") + 6, CELL_COUNT);
    const std::string keys = good.substr(good.find("keys ") + 5, KEY_COUNT);
    const struct {
        const char *what;
        const char *problem;  // what take_saved_game says of it
        std::string text;
    } cases[] = {
        {"empty", "to nie zapisana gra tej wersji", ""},
        {"another version", "to nie zapisana gra tej wersji",
         changed(good, "obrotnik save 2", "obrotnik save 3")},
        {"only the checksum", "to nie zapisana gra tej wersji", sealed_save("")},
        {"a line missing", "zapisana gra jest niepełna", changed(good, "categories 3 5\n", "")},
        {"a line too many", "zapisana gra jest niepełna",
         changed(good, "stage 2\n", "stage 2\nstage 2\n")},
        {"no puzzles line", "wiersz 2 nie podaje źródła haseł",
         changed(good, "puzzles game 0000000000000000\n", "stage 2\n")},
        {"puzzles of no kind", "wiersz 2 nie podaje źródła haseł",
         changed(good, "puzzles game", "puzzles book")},
        {"a digest too short", "wiersz 2 nie podaje źródła haseł",
         changed(good, "game 0000000000000000", "game 000000000000000")},
        {"a digest in capitals", "wiersz 2 nie podaje źródła haseł",
         changed(good, "game 0000000000000000", "game 00000000000000AB")},
        {"the game's own with a path", "wiersz 2 nie podaje źródła haseł",
         changed(good, "game 0000000000000000", "game 0000000000000000 /tmp")},
        {"a folder without a path", "wiersz 2 nie podaje źródła haseł",
         changed(good, "game 0000000000000000", "folder 0000000000000000")},
        {"fields swapped", "wiersz 3 nie podaje etapu",
         changed(good, "stage 2\ncategories 3 5", "categories 3 5\nstage 2")},
        {"stage 0", "wiersz 3 nie podaje etapu", changed(good, "stage 2", "stage 0")},
        {"stage 4: the game is over", "wiersz 3 nie podaje etapu",
         changed(good, "stage 2", "stage 4")},
        {"stage not a number", "wiersz 3 nie podaje etapu", changed(good, "stage 2", "stage two")},
        {"stage with more after it", "wiersz 3 nie podaje etapu",
         changed(good, "stage 2", "stage 2 1")},
        {"category 7", "wiersz 4 nie podaje kategorii",
         changed(good, "categories 3 5", "categories 3 7")},
        {"this stage's category not known", "wiersz 4 nie podaje kategorii",
         changed(good, "categories 3 5", "categories 3 -1")},
        {"a category below -1", "wiersz 4 nie podaje kategorii",
         changed(good, "categories 3 5", "categories -2 5")},
        {"fewer categories than stages", "wiersz 4 nie podaje kategorii",
         changed(good, "categories 3 5", "categories 5")},
        {"no puzzle", "wiersz 5 nie podaje hasła",
         changed(good, "puzzle " + good.substr(good.find("puzzle ") + 7, 11), "puzzle ")},
        {"a puzzle byte no key uncovers", "wiersz 5 nie podaje hasła",
         changed(good, "puzzle ", std::string("puzzle ") + store_puzzle_byte('!'))},
        {"a puzzle too long for the board", "wiersz 5 nie podaje hasła",
         changed(good, "puzzle ", "puzzle " + std::string(40, store_puzzle_byte(' ')))},
        {"47 faces", "wiersz 6 nie podaje planszy",
         changed(good, "faces " + faces, "faces " + faces.substr(1))},
        {"face 3", "wiersz 6 nie podaje planszy",
         changed(good, "faces " + faces, "faces " + faces.substr(0, 47) + "3")},
        {"33 keys", "wiersz 7 nie podaje klawiszy",
         changed(good, "keys " + keys, "keys " + keys + "0")},
        {"key 2", "wiersz 7 nie podaje klawiszy",
         changed(good, "keys " + keys, "keys 2" + keys.substr(1))},
        {"cash negative", "wiersz 8 nie podaje kasy", changed(good, "cash 1250", "cash -50")},
        {"cash beyond any game", "wiersz 8 nie podaje kasy",
         changed(good, "cash 1250", "cash 99999999999")},
        {"two players' cash", "wiersz 8 nie podaje kasy",
         changed(good, "cash 1250 0 300", "cash 1250 0")},
        {"player 4 to move", "wiersz 9 nie podaje kolejki", changed(good, "turn 2 ", "turn 3 ")},
        {"a spin value no segment holds", "wiersz 9 nie podaje kolejki",
         changed(good, "turn 2 1 300", "turn 2 1 310")},
        {"three consonants", "wiersz 9 nie podaje kolejki",
         changed(good, "300 1 1 1 1", "300 3 1 1 1")},
        {"letter phase 2", "wiersz 9 nie podaje kolejki", changed(good, "turn 2 1 ", "turn 2 2 ")},
        {"a blank cell where the puzzle has a letter", "pole 1 nie zgadza się z hasłem",
         changed(good, "faces 2", "faces 0")},
        {"a letter cell where the puzzle has a blank", "pole 4 nie zgadza się z hasłem",
         changed(good, "faces 2120", "faces 2121")},
        {"a letter shown whose key was not tried", "pole 1 pokazuje literę, której nikt nie wybrał",
         changed(good, "keys " + keys, "keys 0" + keys.substr(1))},
        {"a letter hidden whose key was tried", "pole 8 kryje literę już wybraną",
         changed(good, "keys " + keys, "keys " + keys.substr(0, 13) + "1" + keys.substr(14))},
        {"no letter left hidden", "na planszy nie ma zakrytej litery",
         changed(changed(good, "faces 21201201112", "faces 22202202222"), "keys " + keys,
                 "keys " + std::string(KEY_COUNT, '1'))},
    };
    game.stage_no = 1;
    const std::string before = record_now();
    for (const auto &c : cases) {
        EXPECT_EQ(take_saved_game(c.text), c.problem) << c.what;
        EXPECT_EQ(record_now(), before) << c.what;
    }
}

// The save in a state folder of the test's own: kept, read back, dropped;
// a missing file is no game, silently; anything else that is not a save is
// no game and one line naming the file.
TEST(SavedGame, TheFileInTheStateFolder)
{
    TestGame test(false);
    ScratchFolder scratch;
    saved_game_file = (scratch.dir / "state" / "saved-game.txt").string();
    set_game_in_progress();
    const std::string kept = saved_game_text();

    testing::internal::CaptureStderr();
    EXPECT_FALSE(load_saved_game());
    keep_saved_game();
    EXPECT_EQ(read_file(saved_game_file), kept);
    game = GameState{};
    EXPECT_TRUE(load_saved_game());
    EXPECT_EQ(saved_game_text(), kept);
    drop_saved_game();
    EXPECT_FALSE(fs::exists(saved_game_file));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    const struct {
        const char *what;
        void (*make)(const std::string &file, const std::string &kept);
    } bad_files[] = {
        {"empty", [](const std::string &f,
                     const std::string &) { std::fclose(std::fopen(f.c_str(), "w")); }},
        {"garbled",
         [](const std::string &f, const std::string &k) {
             std::string text = k;
             text[20] = '#';
             FILE *out = std::fopen(f.c_str(), "w");
             std::fputs(text.c_str(), out);
             std::fclose(out);
         }},
        {"a folder", [](const std::string &f, const std::string &) { fs::create_directory(f); }},
    };
    for (const auto &c : bad_files) {
        c.make(saved_game_file, kept);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load_saved_game()) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said.rfind("obrotnik: " + saved_game_file + ": ", 0), 0u) << c.what << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.what << said;
        fs::remove_all(saved_game_file);
    }
    saved_game_file.clear();
}

// A save of version 1, written before saves knew their puzzles, is read as
// a game of the game's own puzzles whose earlier stages' categories are not
// known; the next save of it is of version 2.
TEST(SavedGame, AVersionOneSaveIsStillRead)
{
    TestGame test(false);
    set_game_in_progress();
    const std::string old_save =
        changed(changed(changed(saved_game_text(), "obrotnik save 2", "obrotnik save 1"),
                        "puzzles game 0000000000000000\n", ""),
                "categories 3 5", "category 5");
    game = GameState{};
    ASSERT_EQ(take_saved_game(old_save), "");
    EXPECT_EQ(game.category_no, 5);
    EXPECT_EQ(game.stage_category[1], -1);
    EXPECT_EQ(game.stage_category[2], 5);
    EXPECT_EQ(game.player_cash[0], 1250);
    const std::string again = saved_game_text();
    EXPECT_EQ(again.rfind(
                  "obrotnik save 2\npuzzles game 0000000000000000\nstage 2\ncategories -1 5\n", 0),
              0u)
        << again;
}

// A folder of own phrases whose category 5 holds the game in progress's
// phrase, or, with `moved`, whose category 2 holds it instead.
PuzzleSet own_set(bool moved)
{
    PuzzleSet set;
    set.puzzles[moved ? 2 : 5] = {"KOT", "ALA Ma KOTA"};
    set.puzzles[4] = {"PIES"};
    return set;
}

// A save belongs to its puzzles: it is offered to a start with the same
// folder (or the game's own puzzles), even after the folder's phrases
// changed, as long as its phrase is still in its category; a game whose
// phrase is gone, or one nothing was done in, is not, and its file goes.
TEST(SavedGame, IsOfferedOnlyWithItsPuzzles)
{
    const struct {
        const char *what;
        const char *run_folder;  // this run's source: "" for the game's own puzzles
        bool moved;              // the folder's phrase moved to another category
        void (*save)();          // writes the save file
        bool offered, kept;
        const char *said;  // on standard error, after the file's name
    } cases[] = {
        {"the same folder, its phrases as they were", "/klasa", false, [] { keep_saved_game(); },
         true, true, ""},
        {"the same folder, its phrases changed, the game's phrase still in its category", "/klasa",
         false,
         [] {
             puzzle_source.digest = 1;
             keep_saved_game();
         },
         true, true, ""},
        {"the same folder, the game's phrase moved to another category", "/klasa", true,
         [] {
             puzzle_source.digest = 1;
             keep_saved_game();
         },
         false, false,
         "hasła się zmieniły i hasła tej gry nie ma już w jej kategorii; zaczyna się nowa gra"},
        {"a game nothing was done in", "/klasa", false,
         [] {
             game = GameState{};
             game.category_no = game.stage_category[1] = 5;
             game.puzzle_text = "ALA Ma KOTA";
             cover_puzzle_letters();
             std::ofstream(saved_game_file) << saved_game_text();
         },
         false, false, ""},
        {"a version 1 save, its phrase not among the game's own puzzles", "", false,
         [] {
             std::ofstream(saved_game_file)
                 << changed(changed(changed(saved_game_text(), "obrotnik save 2",
                                            "obrotnik save 1"),
                                    "puzzles game 0000000000000007\n", ""),
                            "categories 3 5", "category 5");
         },
         false, false,
         "hasła się zmieniły i hasła tej gry nie ma już w jej kategorii; zaczyna się nowa gra"},
        {"another folder's game in this folder's file", "/klasa", false,
         [] {
             puzzle_source.folder = "/inna";
             keep_saved_game();
         },
         false, true, "to gra innych haseł; zaczyna się nowa gra"},
    };
    TestGame test(false);
    ScratchFolder scratch;
    fs::create_directories(scratch.dir / "state");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        saved_game_file = (scratch.dir / "state" / saved_game_file_name(c.run_folder)).string();
        own_puzzles = *c.run_folder ? own_set(false) : PuzzleSet{};
        puzzle_source = {c.run_folder, 7};
        game = GameState{};
        set_game_in_progress();
        c.save();
        own_puzzles = *c.run_folder ? own_set(c.moved) : PuzzleSet{};
        puzzle_source = {c.run_folder, 7};
        const std::string kept = read_file(saved_game_file);
        game = GameState{};
        testing::internal::CaptureStderr();
        EXPECT_EQ(load_saved_game(), c.offered);
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(said, *c.said ? "obrotnik: " + saved_game_file + ": " + c.said + "\n" : "");
        EXPECT_EQ(fs::exists(saved_game_file), c.kept);
        if (c.offered) {
            EXPECT_EQ(game.puzzle_text, "ALA Ma KOTA");
        } else {
            EXPECT_EQ(game.puzzle_text, "");
        }
        if (c.kept) {
            EXPECT_EQ(read_file(saved_game_file), kept) << "the file as it was";
        }
        fs::remove(saved_game_file);
    }
    own_puzzles = PuzzleSet{};
    puzzle_source = {};
    saved_game_file.clear();
}

// Each source of puzzles keeps its game in a file of its own, so a start
// with other puzzles neither offers nor loses it: it says in one line, for
// each game of other puzzles, which puzzles it waits for.
TEST(SavedGame, GamesOfOtherPuzzlesWaitForThem)
{
    TestGame test(false);
    ScratchFolder scratch;
    const fs::path state = scratch.dir / "state";
    const std::string klasa = canonical_folder(scratch.dir.string());
    const std::string the_game = (state / saved_game_file_name("")).string();
    const std::string the_folder = (state / saved_game_file_name(klasa)).string();
    EXPECT_NE(the_game, the_folder);
    EXPECT_EQ(fs::path(the_folder).filename().string().size(),
              std::string("saved-game-0123456789abcdef.txt").size());
    for (const auto &[folder, file] : {std::pair{std::string(), the_game}, {klasa, the_folder}}) {
        game = GameState{};
        set_game_in_progress();
        puzzle_source = {folder, 0};
        saved_game_file = file;
        keep_saved_game();
    }
    std::ofstream(state / "saved-game-old.txt") << "not a save\n";
    const std::string for_the_game =
        "obrotnik: czeka zapisana gra z hasłami samej gry; wróci, gdy uruchomisz grę bez "
        "--puzzles\n";
    const std::string for_the_folder = "obrotnik: czeka zapisana gra z hasłami z folderu " + klasa +
                                       "; wróci, gdy uruchomisz grę z --puzzles " + klasa + "\n";
    const struct {
        std::string run_folder;
        std::string said;
    } cases[] = {
        {"", for_the_folder},
        {klasa, for_the_game},
        {"/inna", for_the_game + for_the_folder},
    };
    const std::string game_kept = read_file(the_game), folder_kept = read_file(the_folder);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.run_folder);
        puzzle_source = {c.run_folder, 0};
        saved_game_file = (state / saved_game_file_name(c.run_folder)).string();
        testing::internal::CaptureStderr();
        mention_games_waiting_elsewhere();
        std::string said = testing::internal::GetCapturedStderr();
        // The folder is listed in no particular order.
        if (said != c.said && c.said.size() == said.size())
            said = said.substr(for_the_folder.size()) + said.substr(0, for_the_folder.size());
        EXPECT_EQ(said, c.said);
    }
    EXPECT_EQ(read_file(the_game), game_kept);
    EXPECT_EQ(read_file(the_folder), folder_kept);
    puzzle_source = {};
    saved_game_file.clear();
}

// A game nothing was done in yet (the first stage, no letter shown, no
// cash) leaves no save, and takes the place of an older one: the file goes.
TEST(SavedGame, AGameNothingWasDoneInLeavesNoSave)
{
    const struct {
        const char *what;
        int stage_no;
        bool letter_shown;
        int cash;
        bool kept;
    } cases[] = {
        {"just dealt", 1, false, 0, false},
        {"a letter shown", 1, true, 0, true},
        {"cash won", 1, false, 300, true},
        {"the second stage", 2, false, 0, true},
    };
    TestGame test(false);
    ScratchFolder scratch;
    saved_game_file = (scratch.dir / "saved-game.txt").string();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(saved_game_file) << "an older save\n";
        game = GameState{};
        game.stage_no = c.stage_no;
        game.category_no = game.stage_category[c.stage_no] = 4;
        game.puzzle_text = "KOT";
        cover_puzzle_letters();
        if (c.letter_shown) {
            game.cell_face[1] = FACE_SHOWN;
            game.key_used[key_of_byte('K')] = 1;
        }
        game.key_used[key_of_byte('Z')] = 1;  // a miss shows nothing
        game.player_cash[2] = c.cash;
        keep_saved_game();
        EXPECT_EQ(fs::exists(saved_game_file), c.kept);
        if (c.kept) {
            EXPECT_EQ(read_file(saved_game_file), saved_game_text());
        }
    }
    saved_game_file.clear();
}

}  // namespace
