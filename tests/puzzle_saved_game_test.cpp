// The saved game: every field comes back as it was kept; any changed byte,
// a cut file, a value out of its range or a board that contradicts its
// puzzle and keys is refused with the record untouched; the file is read
// and written in the state folder, and a bad one costs one line on
// standard error and a new game.
#include "puzzle/saved_game.h"

#include "puzzle/puzzle.h"
#include "record/game_state.h"
#include "support/files.h"
#include "support/harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// "ALA MĄ KOTA" on the first row: A and Ą tried and shown, the rest hidden,
// in stage 2 with player 3 to pick a letter after a prize of 300.
void set_game_in_progress()
{
    game.stage_no = 2;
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
        {"empty", "not a saved game of this version", ""},
        {"another version", "not a saved game of this version",
         changed(good, "obrotnik save 1", "obrotnik save 2")},
        {"only the checksum", "not a saved game of this version", sealed_save("")},
        {"a line missing", "not a whole saved game", changed(good, "category 5\n", "")},
        {"a line too many", "not a whole saved game",
         changed(good, "stage 2\n", "stage 2\nstage 2\n")},
        {"fields swapped", "line 2 is not the stage",
         changed(good, "stage 2\ncategory 5", "category 5\nstage 2")},
        {"stage 0", "line 2 is not the stage", changed(good, "stage 2", "stage 0")},
        {"stage 4: the game is over", "line 2 is not the stage",
         changed(good, "stage 2", "stage 4")},
        {"stage not a number", "line 2 is not the stage", changed(good, "stage 2", "stage two")},
        {"stage with more after it", "line 2 is not the stage",
         changed(good, "stage 2", "stage 2 1")},
        {"category 7", "line 3 is not the category", changed(good, "category 5", "category 7")},
        {"category negative", "line 3 is not the category",
         changed(good, "category 5", "category -1")},
        {"no puzzle", "line 4 is not a puzzle",
         changed(good, "puzzle " + good.substr(good.find("puzzle ") + 7, 11), "puzzle ")},
        {"a puzzle byte no key uncovers", "line 4 is not a puzzle",
         changed(good, "puzzle ", std::string("puzzle ") + store_puzzle_byte('!'))},
        {"a puzzle too long for the board", "line 4 is not a puzzle",
         changed(good, "puzzle ", "puzzle " + std::string(40, store_puzzle_byte(' ')))},
        {"47 faces", "line 5 is not the board",
         changed(good, "faces " + faces, "faces " + faces.substr(1))},
        {"face 3", "line 5 is not the board",
         changed(good, "faces " + faces, "faces " + faces.substr(0, 47) + "3")},
        {"33 keys", "line 6 is not the keys", changed(good, "keys " + keys, "keys " + keys + "0")},
        {"key 2", "line 6 is not the keys",
         changed(good, "keys " + keys, "keys 2" + keys.substr(1))},
        {"cash negative", "line 7 is not the cash", changed(good, "cash 1250", "cash -50")},
        {"cash beyond any game", "line 7 is not the cash",
         changed(good, "cash 1250", "cash 99999999999")},
        {"two players' cash", "line 7 is not the cash",
         changed(good, "cash 1250 0 300", "cash 1250 0")},
        {"player 4 to move", "line 8 is not the turn", changed(good, "turn 2 ", "turn 3 ")},
        {"a spin value no segment holds", "line 8 is not the turn",
         changed(good, "turn 2 1 300", "turn 2 1 310")},
        {"three consonants", "line 8 is not the turn", changed(good, "300 1 1 1 1", "300 3 1 1 1")},
        {"letter phase 2", "line 8 is not the turn", changed(good, "turn 2 1 ", "turn 2 2 ")},
        {"a blank cell where the puzzle has a letter", "cell 1 does not match the puzzle",
         changed(good, "faces 2", "faces 0")},
        {"a letter cell where the puzzle has a blank", "cell 4 does not match the puzzle",
         changed(good, "faces 2120", "faces 2121")},
        {"a letter shown whose key was not tried", "cell 1 shows a letter not tried",
         changed(good, "keys " + keys, "keys 0" + keys.substr(1))},
        {"a letter hidden whose key was tried", "cell 8 hides a letter tried",
         changed(good, "keys " + keys, "keys " + keys.substr(0, 13) + "1" + keys.substr(14))},
        {"no letter left hidden", "the board holds no hidden letter",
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

}  // namespace
