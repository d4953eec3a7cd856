// The turn rules after a spin: a table of cases, each one frame of the
// letter phase with at most one click, checked for cash, turn, keys, board,
// the phase fields, sounds and pauses; then short sequences of picks.
#include "support/rules_support.h"

#include "program/program.h"
#include "rules/rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// The sample is kept as a pointer to a GameState field, not as a loaded sample, so the constants
// below can be built before the game holds any sound. The test reads the field from the running
// game when it compares.
struct Sound {
    ALLEGRO_SAMPLE *GameState::*sample;
    float gain, speed;
};

// STOP and MISS name the same sample and gain, so the speed alone, 0.9 against 0.6, tells a spun
// STOP from a letter that is not in the phrase.
const Sound STOP_SOUND{&GameState::sample_lost_turn, 1.3f, 0.9f};
const Sound BANKRUT_SOUND{&GameState::sample_bankrupt, 1.3f, 0.6f};
const Sound SECOND_CONSONANT{&GameState::sample_consonant_refused, 1.0f, 0.8f};
const Sound FOUND{&GameState::sample_letter_found, 1.0f, 1.0f};
const Sound SHOWN{&GameState::sample_letter_shown, 1.0f, 1.5f};
const Sound MISS{&GameState::sample_lost_turn, 1.3f, 0.6f};
const Sound STAGE_WON{&GameState::sample_stage_won, 1.3f, 1.0f};

// One digit stands for one cell: 0 is blank, 1 hidden, 2 shown. The zeros here are the two spaces,
// at cells 4 and 7.
const char *const ALA = "ALA MA KOTA";  // faces 11101101111

// A row names only what differs from these defaults: player 0 with 500, one primary click after a
// spin of 300. The expected fields do not follow the starting ones, so a row that sets cash or
// player must also set cash_after or player_after unless the default is right. Designated
// initialisers must keep the order of declaration.
struct PickCase {
    const char *name;
    // The frame: the board, what was tried, the spin, the player's state.
    const char *puzzle = ALA;
    // Letters picked earlier: their cells start out shown and their keys used. "K" on the default
    // board gives 11101102111.
    const char *tried = "";
    // Above zero it is the prize for each cell a consonant uncovers; 0 is STOP and -1 BANKRUT,
    // which both pass the turn without waiting for a click.
    int spin_value = 300;
    // 1 once the consonant of this spin is found. A further consonant is then refused and the
    // count goes back to 0, while a vowel leaves it alone. In a solve attempt consonants are still
    // taken and the count stays at 1.
    int consonant_count = 0;
    // With 1 a found consonant pays nothing and a vowel costs nothing. A miss or a completed
    // phrase sets it back to 0.
    int solve_mode = 0;
    int stage_no = 1;
    int player = 0;
    int cash = 500;
    char pick = 0;  // the clicked letter, 0 for the pointer on nothing
    // A mask of the buttons held: 1 primary, 2 secondary, 3 both. A pick needs exactly 1.
    int buttons = 1;
    // What it leaves.
    bool ignored = false;  // the click is not accepted
    int cash_after = 500;
    int player_after = 0;
    // The flag of the clicked key after the frame. A refused letter stays free for later, and a
    // finished stage frees its last key too.
    bool key_used = true;
    const char *faces = "11101101111";
    int letter_phase = 1;
    // Stays 1 in the rows where the frame accepts no click. A vowel refused for lack of cash was
    // still an accepted click, so that row expects 0.
    int wheel_locked = 0;
    int consonant_count_after = 0;
    int solve_mode_after = 0;
    int stage_no_after = 1;
    int hidden_after = -1;  // -1: as the board shows
    // An empty list is a check as well: the frame must play nothing.
    std::vector<Sound> sounds = {};
    std::vector<double> rests = {};
};

// GoogleTest finds this overload by the type of its argument and prints the row's name in a
// failure instead of the raw bytes of the struct.
void PrintTo(const PickCase &c, std::ostream *out) { *out << c.name; }

// How the numbers arise: a consonant pays per cell, so three T at 300 turn 500 into 1400, while a
// vowel costs 200 once, so four A leave 300. Each uncovered cell rests 0.5 as it opens and 0.2 as
// its letter appears. A completed phrase adds a rest of 2.0 and then 0.1 for each letter cell,
// three for "KOT" and four for "KOT A". In the row about the last cell, Z lies beyond the board,
// so picking it is a miss.
const PickCase PICK_CASES[] = {
    {.name = "StopPassesTheTurn",
     .spin_value = 0,
     .cash = 300,
     .cash_after = 300,
     .player_after = 1,
     .key_used = false,
     .letter_phase = 0,
     .sounds = {STOP_SOUND},
     .rests = {1.0}},
    {.name = "BankrutTakesTheCash",
     .spin_value = -1,
     .cash = 700,
     .cash_after = 0,
     .player_after = 1,
     .key_used = false,
     .letter_phase = 0,
     .sounds = {BANKRUT_SOUND},
     .rests = {1.0}},
    {.name = "BankrutOnPlayerThreePassesToPlayerOne",
     .spin_value = -1,
     .player = 2,
     .cash = 0,
     .cash_after = 0,
     .player_after = 0,
     .key_used = false,
     .letter_phase = 0,
     .sounds = {BANKRUT_SOUND},
     .rests = {1.0}},
    {.name = "StopInTheMiddleOfATurnForgetsTheConsonant",
     .tried = "K",
     .spin_value = 0,
     .consonant_count = 1,
     .cash_after = 500,
     .player_after = 1,
     .key_used = false,
     .faces = "11101102111",
     .letter_phase = 0,
     .sounds = {STOP_SOUND},
     .rests = {1.0}},
    {.name = "PointerOnAKeyWithoutAClick",
     .pick = 'K',
     .buttons = 0,
     .ignored = true,
     .key_used = false,
     .wheel_locked = 1},
    {.name = "ConsonantFoundThreeTimesPaysThreeTimes",
     .puzzle = "TATO TO",
     .pick = 'T',
     .cash_after = 1400,
     .faces = "2121021",
     .consonant_count_after = 1,
     .sounds = {FOUND, FOUND, FOUND, SHOWN, SHOWN, SHOWN},
     .rests = {0.5, 0.5, 0.5, 0.2, 0.2, 0.2}},
    {.name = "VowelFoundFourTimesCostsOnce",
     .pick = 'A',
     .cash_after = 300,
     .faces = "21201201112",
     .sounds = {FOUND, FOUND, FOUND, FOUND, SHOWN, SHOWN, SHOWN, SHOWN},
     .rests = {0.5, 0.5, 0.5, 0.5, 0.2, 0.2, 0.2, 0.2}},
    {.name = "VowelMissingCostsNothingAndPassesTheTurn",
     .pick = 'E',
     .player_after = 1,
     .letter_phase = 0,
     .sounds = {MISS},
     .rests = {1.0}},
    {.name = "TwoHundredBuysAVowel",
     .cash = 200,
     .pick = 'O',
     .cash_after = 0,
     .faces = "11101101211",
     .sounds = {FOUND, SHOWN},
     .rests = {0.5, 0.2}},
    {.name = "TooLittleCashRefusesTheVowel",
     .cash = 199,
     .pick = 'O',
     .cash_after = 199,
     .key_used = false},
    {.name = "VowelAfterTheConsonantKeepsTheCount",
     .tried = "K",
     .consonant_count = 1,
     .pick = 'O',
     .cash_after = 300,
     .faces = "11101102211",
     .consonant_count_after = 1,
     .sounds = {FOUND, SHOWN},
     .rests = {0.5, 0.2}},
    {.name = "SecondConsonantUncoversNothingAndKeepsTheTurn",
     .tried = "K",
     .consonant_count = 1,
     .pick = 'T',
     .key_used = false,
     .faces = "11101102111",
     .letter_phase = 0,
     .sounds = {SECOND_CONSONANT}},
    {.name = "SecondConsonantIsRefusedBeforeTheVowelPrice",
     .tried = "K",
     .consonant_count = 1,
     .cash = 0,
     .pick = 'M',
     .cash_after = 0,
     .key_used = false,
     .faces = "11101102111",
     .letter_phase = 0,
     .sounds = {SECOND_CONSONANT}},
    {.name = "ConsonantMissingPassesTheTurn",
     .player = 1,
     .pick = 'B',
     .player_after = 2,
     .letter_phase = 0,
     .sounds = {MISS},
     .rests = {1.0}},
    {.name = "SolvingConsonantPaysNothing",
     .tried = "A",
     .consonant_count = 1,
     .solve_mode = 1,
     .pick = 'K',
     .faces = "21201202112",
     .consonant_count_after = 1,
     .solve_mode_after = 1,
     .sounds = {FOUND, SHOWN},
     .rests = {0.5, 0.2}},
    {.name = "SolvingConsonantWithNoCountSetsIt",
     .tried = "A",
     .solve_mode = 1,
     .pick = 'K',
     .faces = "21201202112",
     .consonant_count_after = 1,
     .solve_mode_after = 1,
     .sounds = {FOUND, SHOWN},
     .rests = {0.5, 0.2}},
    {.name = "SolvingVowelNeedsNoCash",
     .tried = "K",
     .consonant_count = 1,
     .solve_mode = 1,
     .cash = 0,
     .pick = 'A',
     .cash_after = 0,
     .faces = "21201202112",
     .consonant_count_after = 1,
     .solve_mode_after = 1,
     .sounds = {FOUND, FOUND, FOUND, FOUND, SHOWN, SHOWN, SHOWN, SHOWN},
     .rests = {0.5, 0.5, 0.5, 0.5, 0.2, 0.2, 0.2, 0.2}},
    {.name = "SolvingMissEndsTheAttempt",
     .tried = "K",
     .consonant_count = 1,
     .solve_mode = 1,
     .pick = 'E',
     .player_after = 1,
     .faces = "11101102111",
     .letter_phase = 0,
     .sounds = {MISS},
     .rests = {1.0}},
    {.name = "UsedKeyIsNoClick",
     .tried = "K",
     .pick = 'K',
     .ignored = true,
     .faces = "11101102111",
     .wheel_locked = 1},
    {.name = "SecondaryButtonIsNoClick",
     .pick = 'K',
     .buttons = 2,
     .ignored = true,
     .key_used = false,
     .wheel_locked = 1},
    {.name = "BothButtonsAreNoClick",
     .pick = 'K',
     .buttons = 3,
     .ignored = true,
     .key_used = false,
     .wheel_locked = 1},
    {.name = "LettersPastTheLastCellAreNotScanned",
     .puzzle = "K                                              KZ",
     .pick = 'Z',
     .player_after = 1,
     .faces = "100000000000000000000000000000000000000000000001",
     .letter_phase = 0,
     .sounds = {MISS},
     .rests = {1.0}},
    {.name = "ByteNoKeyCarriesStaysHidden",
     .puzzle = "QA",
     .pick = 'A',
     .cash_after = 300,
     .faces = "12",
     .hidden_after = 1,
     .sounds = {FOUND, SHOWN},
     .rests = {0.5, 0.2}},
    {.name = "LastLetterEndsTheStage",
     .puzzle = "KOT",
     .tried = "OT",
     .spin_value = 100,
     .player = 1,
     .pick = 'K',
     .cash_after = 600,
     .player_after = 1,
     .key_used = false,
     .faces = "000",
     .letter_phase = 0,
     .stage_no_after = 2,
     .hidden_after = 0,
     .sounds = {FOUND, SHOWN, STAGE_WON},
     .rests = {0.5, 0.2, 2.0, 0.1, 0.1, 0.1}},
    {.name = "LastVowelEndsTheThirdStage",
     .puzzle = "KOT",
     .tried = "KT",
     .stage_no = 3,
     .pick = 'O',
     .cash_after = 300,
     .key_used = false,
     .faces = "000",
     .letter_phase = 0,
     .stage_no_after = 4,
     .hidden_after = 0,
     .sounds = {FOUND, SHOWN, STAGE_WON},
     .rests = {0.5, 0.2, 2.0, 0.1, 0.1, 0.1}},
    {.name = "SolvingToTheEndEndsTheAttempt",
     .puzzle = "KOT A",
     .tried = "OTA",
     .consonant_count = 1,
     .solve_mode = 1,
     .pick = 'K',
     .key_used = false,
     .faces = "00000",
     .letter_phase = 0,
     .stage_no_after = 2,
     .hidden_after = 0,
     .sounds = {FOUND, SHOWN, STAGE_WON},
     .rests = {0.5, 0.2, 2.0, 0.1, 0.1, 0.1, 0.1}},
};

// GoogleTest builds a new fixture for each row, so the sounds and rests recorded by one row are
// not there for the next.
class RulesPick : public ::testing::TestWithParam<PickCase> {
protected:
    TestGame test;
};

// Sets up the row's state, runs the handler once, then compares everything the frame may touch.
// The handler is called directly, without the frame loop, so the pointer set here is what it sees
// in this very call.
TEST_P(RulesPick, OneFrameOfTheLetterPhase)
{
    const PickCase &c = GetParam();
    // The board comes first, because the tried letters are shown on its cells. The single fields
    // are written after the helpers, so the row's own values are the ones that stand.
    load_board(c.puzzle);
    tried_before(c.tried);
    spun(c.spin_value);
    game.consonant_count = c.consonant_count;
    game.solve_mode = c.solve_mode;
    game.stage_no = c.stage_no;
    game.puzzle_ready = 1;
    game.current_player = c.player;
    // The other two players hold 50, so cash paid to or taken from the wrong seat shows up. The
    // seat to move is then overwritten with the row's cash.
    game.player_cash[0] = game.player_cash[1] = game.player_cash[2] = 50;
    game.player_cash[c.player] = c.cash;
    const int key = key_of_byte(c.pick);
    pointer_on(key, c.buttons);

    handle_letter_pick();

    // The change belongs to the player who made the pick, even when the turn has passed: after
    // BANKRUT player 0 drops from 700 to 0 while current_player is already 1.
    int cash_after[3] = {50, 50, 50};
    cash_after[c.player] = c.cash_after;
    for (int player = 0; player < 3; ++player)
        EXPECT_EQ(game.player_cash[player], cash_after[player]) << "player " << player;
    EXPECT_EQ(game.current_player, c.player_after);
    // Keys are numbered from 1; 0 means the pointer was on nothing, and there is no flag to
    // compare.
    if (key != 0) {
        EXPECT_EQ(game.key_used[key], c.key_used ? 1 : 0);
    }
    // A row gives only the cells of its phrase, and the rest of the board must be blank. The
    // subtraction is unsigned, so a faces string longer than CELL_COUNT would wrap to a huge
    // length and throw.
    EXPECT_EQ(faces(CELL_COUNT), c.faces + std::string(CELL_COUNT - std::strlen(c.faces), '0'));
    EXPECT_EQ(game.letter_phase, c.letter_phase);
    EXPECT_EQ(game.wheel_locked, c.wheel_locked);
    EXPECT_EQ(game.consonant_count, c.consonant_count_after);
    EXPECT_EQ(game.solve_mode, c.solve_mode_after);
    EXPECT_EQ(game.stage_no, c.stage_no_after);
    // Moving on to stage 2 or 3 calls for a new phrase, so the flag drops to 0; after the third
    // stage, with stage_no at 4, it stays 1. The formula looks only at the final stage, so it
    // holds as long as no row stays in stage 2 or 3.
    EXPECT_EQ(game.puzzle_ready, c.stage_no_after == 2 || c.stage_no_after == 3 ? 0 : 1);
    // A click that was accepted but refused by the rules, such as a vowel without its price, is
    // still remembered as the last pick. Ignored clicks, STOP and BANKRUT leave 0.
    EXPECT_EQ(game.last_pick, c.ignored || key == 0 || c.spin_value <= 0 ? 0 : key);
    // An open letter phase together with a sound means that a letter was found and the stage goes
    // on. Those are the rows in which the count is compared with the cells still hidden.
    if (c.stage_no_after == c.stage_no && game.letter_phase == 1 && !c.sounds.empty()) {
        EXPECT_EQ(game.hidden_count,
                  c.hidden_after >= 0 ? c.hidden_after : count_faces(FACE_HIDDEN));
    }
    if (c.stage_no_after != c.stage_no) {
        EXPECT_EQ(game.hidden_count, 0);
    }

    // This must stop the test on a mismatch, since the loop below indexes the recorded sounds by
    // the expected length.
    ASSERT_EQ(test.sounds.size(), c.sounds.size());
    for (size_t i = 0; i < c.sounds.size(); ++i) {
        // Member access and indexing bind tighter than the .* operator, so the field pointer is
        // taken from the row first and then applied to game.
        EXPECT_EQ(test.sounds[i].sample, game.*c.sounds[i].sample) << "sound " << i;
        EXPECT_FLOAT_EQ(test.sounds[i].gain, c.sounds[i].gain) << "sound " << i;
        EXPECT_FLOAT_EQ(test.sounds[i].speed, c.sounds[i].speed) << "sound " << i;
    }
    // Compares number, order and exact values, so a missing or an extra pause fails as surely as a
    // wrong length.
    EXPECT_EQ(test.rests, c.rests);
}

// The row's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, RulesPick, ::testing::ValuesIn(PICK_CASES),
                         [](const auto &info) { return std::string(info.param.name); });

// The cells of a pick are uncovered in board order, each shown with its tile
// and the cash so far before the pause; the letters come after the last one.
TEST(RulesPickAnimation, TilesOpenOneByOneThenTheLettersAppear)
{
    TestGame test;
    load_board("TATO TO");
    spun(300);
    game.player_cash[0] = 100;
    pointer_on(key_of_byte('T'), 1);
    std::vector<std::string> boards;
    std::vector<int> cash_shown;
    // The callback runs at each pause inside the handler, the one way to see the board between two
    // tiles; after the call only the final state is left.
    test.on_rest = [&](double) {
        boards.push_back(faces(7));
        std::string letters;
        // Cells count from 1. Each reveal mark is added as 0 or 1, so "2111011/1000000" reads as
        // the first T open and marked.
        for (int cell = 1; cell <= 7; ++cell)
            letters += char('0' + (game.cell_new[cell] != 0));
        boards.back() += "/" + letters;
        cash_shown.push_back(game.player_cash[0]);
    };
    handle_letter_pick();
    // T stands in cells 1, 3 and 6. The first three snapshots open one tile each; the last three
    // are equal, because drawing the letters changes neither faces nor marks.
    EXPECT_EQ(boards,
              (std::vector<std::string>{"2111011/1000000", "2121011/1010000", "2121021/1010010",
                                        "2121021/1010010", "2121021/1010010", "2121021/1010010"}));
    // Each tile adds the prize of 300 to the 100 at the start as it opens, so the sum is complete
    // before the first letter appears.
    EXPECT_EQ(cash_shown, (std::vector<int>{400, 700, 1000, 1000, 1000, 1000}));
    EXPECT_EQ(test.presents, 6) << "one frame per tile and per letter";
    for (int cell : {1, 3, 6})
        EXPECT_EQ(game.cell_letter[cell], key_of_byte('T'));
    EXPECT_EQ(game.cell_letter[2], 0);
}

// The next frame's call starts from fresh reveal marks.
TEST(RulesPickAnimation, RevealMarksLastOnePick)
{
    TestGame test;
    load_board("TATO TO");
    spun(300);
    pointer_on(key_of_byte('T'), 1);
    handle_letter_pick();
    // The T was found, so the letter phase is still open and its cells were marked. A second call
    // without a click must clear those marks, or the same cells would count as newly revealed
    // again.
    pointer_on(HOT_NOTHING, 0);
    handle_letter_pick();
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        EXPECT_EQ(game.cell_new[cell], 0) << "cell " << cell;
}

// A stage end empties only the cells that held letters, tile by tile.
TEST(RulesPickAnimation, StageEndBlanksTheLetterCellsInOrder)
{
    TestGame test;
    load_board("A  B");
    tried_before("B");
    spun(100);
    game.player_cash[0] = 200;
    game.puzzle_ready = 1;
    pointer_on(key_of_byte('A'), 1);
    std::vector<int> hidden_at_rest;
    test.on_rest = [&](double) {
        // Packs two counts into one number: 20 is two letters shown and none hidden.
        hidden_at_rest.push_back(count_faces(FACE_HIDDEN) + 10 * count_faces(FACE_SHOWN));
    };
    handle_letter_pick();
    // After the reveal the board is complete; it is cleared only after the
    // last blank tile is shown.
    EXPECT_EQ(hidden_at_rest, (std::vector<int>{20, 20, 20, 20, 20}));
    EXPECT_EQ(test.presents, 5);  // the reveal, the solver named, three blank tiles
    EXPECT_EQ(game.stage_no, 2);
    EXPECT_EQ(count_faces(FACE_BLANK), CELL_COUNT);
    // The keys tried in the finished stage must be free again for the next phrase.
    for (int key = 1; key <= KEY_COUNT; ++key)
        EXPECT_EQ(game.key_used[key], 0);
}

// One frame of the frame loop with the pointer at (x, y): the rules see it
// one frame later.
void frame_with_pointer(TestGame &test, int x, int y, int buttons)
{
    test.mouse(x, y, buttons);
    run_frame();
}

// The centre of key k on the screen.
int key_centre_x(int key) { return game.key_x[key] + 14; }
int key_centre_y(int key) { return game.key_y[key] + 17; }

// A stage in play with the letter phase open after a prize.
void stage_in_play(const char *puzzle, int prize)
{
    game.puzzle_ready = 1;
    load_board(puzzle);
    spun(prize);
}

TEST(RulesPickSequence, HoldingTheButtonOverAKeyPicksItOnce)
{
    TestGame test;
    stage_in_play(ALA, 250);
    const int k = key_of_byte('K');
    // Several frames in a row see the button held. The first pick marks the key as used, so the
    // later ones are no clicks; a second payment would make the cash 500 instead of 250.
    for (int frame = 0; frame < 6; ++frame)
        frame_with_pointer(test, key_centre_x(k), key_centre_y(k), 1);
    EXPECT_EQ(game.player_cash[0], 250);
    EXPECT_EQ(game.consonant_count, 1);
    int found = 0;
    for (const SoundPlayed &sound : test.sounds)
        found += sound.sample == game.sample_letter_found;
    EXPECT_EQ(found, 1);
}

TEST(RulesPickSequence, HoldingTheButtonOverARefusedVowelChangesNothing)
{
    TestGame test;
    stage_in_play(ALA, 250);
    // Below the vowel price of 200, so each frame that sees the click must refuse it without
    // taking cash, using the key or closing the letter phase.
    game.player_cash[0] = 150;
    const int a = key_of_byte('A');
    for (int frame = 0; frame < 4; ++frame)
        frame_with_pointer(test, key_centre_x(a), key_centre_y(a), 1);
    EXPECT_EQ(game.player_cash[0], 150);
    EXPECT_EQ(game.key_used[a], 0);
    EXPECT_EQ(game.letter_phase, 1);
    EXPECT_EQ(game.last_pick, a);
    EXPECT_TRUE(test.sounds.empty());
}

// Vowels bought before the consonant leave the consonant of the spin to
// pick; after the consonant a second one is refused, vowels are not.
TEST(RulesPickSequence, VowelsBeforeTheConsonantLeaveItToPick)
{
    TestGame test;
    load_board(ALA);
    spun(150);
    game.player_cash[0] = 1000;
    struct Step {
        char pick;
        int cash, consonant_count, letter_phase;
    };
    // From 1000, A and O cost 200 each and leave 600, though A uncovers four cells. K is found
    // once and pays 150, giving 750. L is a second consonant: the cash stays, the letter phase
    // closes and the count returns to 0, but the turn does not pass.
    const Step steps[] = {{'A', 800, 0, 1}, {'O', 600, 0, 1}, {'K', 750, 1, 1}, {'L', 750, 0, 0}};
    // The steps share one board and one spin, so each expectation builds on the step before and
    // their order matters.
    for (const Step &step : steps) {
        pointer_on(key_of_byte(step.pick), 1);
        handle_letter_pick();
        EXPECT_EQ(game.player_cash[0], step.cash) << step.pick;
        EXPECT_EQ(game.consonant_count, step.consonant_count) << step.pick;
        EXPECT_EQ(game.letter_phase, step.letter_phase) << step.pick;
        EXPECT_EQ(game.current_player, 0) << step.pick;
    }
    EXPECT_EQ(game.key_used[key_of_byte('L')], 0);
}

// The turn goes round the three players and back to the first.
TEST(RulesPickSequence, MissesPassTheTurnRound)
{
    TestGame test;
    load_board(ALA);
    // None of these letters is in the phrase; one that was would be paid and keep the turn.
    const char misses[] = {'B', 'C', 'D', 'F'};
    const int players[] = {1, 2, 0, 1};
    for (int i = 0; i < 4; ++i) {
        // A miss closes the letter phase, so each player needs a new spin before the next pick can
        // count.
        spun(100);
        pointer_on(key_of_byte(misses[i]), 1);
        handle_letter_pick();
        EXPECT_EQ(game.current_player, players[i]);
    }
}

// --- The texts of the letter phase, compared with the same sheet regions,
// background and texts drawn by the test into a scratch copy.

// The prompt line under the keys, for each state of the letter phase: it is
// restored from the background first, and a solve attempt leaves it to the
// buttons.
struct PromptCase {
    int consonant_count, hidden, solve_mode;
    const char *text;  // nullptr: only the restored line
};

TEST(RulesPickTexts, PromptForEachState)
{
    TestGame test;
    // The offer to guess the phrase needs both a found consonant and at most five hidden letters:
    // 6 does not offer it and 5 does, while 3 without a consonant still gives the first prompt.
    const PromptCase cases[] = {
        {0, 0, 0, "Wybierz spółgłoskę lub kup samogłoskę"},
        {0, 3, 0, "Wybierz spółgłoskę lub kup samogłoskę"},
        {1, 6, 0, "Kup samogłoskę lub zakręć kołem "},
        {1, 5, 0, "Kup samogłoskę, zakręć kołem lub odgadnij hasło"},
        {1, 2, 1, nullptr},
    };
    for (const PromptCase &c : cases) {
        load_board("ALA MA KOTA");
        spun(100);
        game.consonant_count = c.consonant_count;
        // Written directly after the board is loaded, so the limit can be tested without
        // uncovering letters; the fresh board has nine hidden.
        game.hidden_count = c.hidden;
        game.solve_mode = c.solve_mode;
        pointer_on(HOT_NOTHING, 0);
        // The smear reaches past the prompt area on every side, so a line drawn without restoring
        // its background leaves dirt that the comparison finds.
        smear(30, 515, 470, 40);
        Scratch expected;
        expected.draw([&] {
            background_area(40, 520, 450, 28);
            if (c.text)
                shadowed_text(game.font_medium, al_map_rgb(0, 88, 88), 265, 523,
                              al_map_rgb(150, 200, 200), 263, 522, c.text);
        });
        handle_letter_pick();
        EXPECT_TRUE(area_matches(expected, 40, 520, 450, 28))
            << (c.text ? c.text : "solving") << " / hidden " << c.hidden;
    }
}

// The glow falls on an untried key while it may be picked for money: the
// pass lights the key under the pointer, and leaves it as it was when the
// key may not be picked.
TEST(RulesPickTexts, KeyGlowsWhileItMayBePicked)
{
    TestGame test;
    struct GlowCase {
        char letter;
        int consonant_count, used;
        bool glows;
    };
    const GlowCase cases[] = {
        {'K', 0, 0, true},  {'A', 0, 0, true},  {'A', 1, 0, true},
        {'K', 1, 0, false}, {'A', 0, 1, false},
    };
    for (const GlowCase &c : cases) {
        load_board("ALA MA KOTA");
        spun(100);
        game.consonant_count = c.consonant_count;
        game.hidden_count = 9;
        const int key = key_of_byte(c.letter);
        game.key_used[key] = c.used;
        pointer_on(key, 0);
        // Copies the screen before the call, so any pixel that differs afterwards was painted by
        // this pass.
        const Scratch before;
        handle_letter_pick();
        int on_key = 0;
        // Counts only changes on the key itself, found by asking which item each pixel belongs to.
        // The prompt line and other drawing may change without affecting the result.
        for_each_differing_pixel(before.bitmap, screen_bitmap(), 0, 0, SCREEN_W, SCREEN_H,
                                 [&](int x, int y) { on_key += hot_item_at(x, y) == key; });
        const std::string which = std::string(1, c.letter) + " after " +
                                  std::to_string(c.consonant_count) + " consonants, used " +
                                  std::to_string(c.used);
        EXPECT_EQ(on_key > 0, c.glows) << which;
    }
}

// The two messages of a pick, each over a restored message area: the cash
// refusal, and the miss, which the frame that follows shows.
TEST(RulesPickTexts, MessagesOfAPick)
{
    TestGame test;
    load_board("ALA MA KOTA");
    spun(100);
    game.player_cash[0] = 150;
    smear(140, 405, 250, 35);
    Scratch refusal;
    refusal.draw([] {
        background_area(150, 410, 240, 28);
        al_draw_text(game.font_large, al_map_rgb(200, 200, 40), 285, 412, ALLEGRO_ALIGN_CENTRE,
                     "Masz za mało kasy");
    });
    pointer_on(key_of_byte('O'), 1);
    handle_letter_pick();
    EXPECT_TRUE(area_matches(refusal, 150, 410, 240, 28));

    // This copy is taken after the refusal, so it starts with that text on it. The handler has to
    // wipe the old message before writing the new one in order to match.
    Scratch miss;
    miss.draw([] {
        background_area(150, 410, 240, 28);
        al_draw_text(game.font_large, al_map_rgb(250, 50, 0), 285, 412, ALLEGRO_ALIGN_CENTRE,
                     "Nie ma takiej litery");
    });
    pointer_on(key_of_byte('B'), 1);
    // The miss has to be looked at during its pause, as the message may be replaced once the turn
    // has passed. The flag limits the comparison to the first pause and, checked at the end,
    // proves that there was one.
    bool seen = false;
    test.on_rest = [&](double) {
        if (!seen) {
            EXPECT_TRUE(area_matches(miss, 150, 410, 240, 28));
        }
        seen = true;
    };
    handle_letter_pick();
    EXPECT_TRUE(seen);
}

// While the letters are uncovered the current player's cash is rewritten
// over the cash area of the lit box, and each letter lands on its tile.
TEST(RulesPickTexts, CashAndLettersDuringTheUncovering)
{
    TestGame test;
    load_board("ALA MA KOTA");
    spun(400);
    // The second player is used so that the box offset of 163 pixels is tested as well as the
    // cash.
    game.current_player = 1;
    game.player_cash[1] = 250;
    // Painted before the copy is made, so the expected picture already holds the boxes and only
    // the changed parts need drawing.
    draw_scoreboard();
    Scratch expected;
    expected.draw([] {
        // One K at 400 on top of 250 gives the 650 written below. The old figure is covered with
        // the sheet's cash area first, since text drawn over it would leave both readable.
        sheet_area(770, 290, 104, 36, 200 + 163, 303);
        al_draw_text(game.font_large, al_map_rgb(0, 0, 0), 298 + 163, 309, ALLEGRO_ALIGN_RIGHT,
                     " 650");
        sheet_area(104, 0, 50, 62, game.cell_x[8], game.cell_y[8]);
        // The letters lie side by side on the sheet, 34 pixels wide in key order, so key 1 starts
        // at x 0 and key 2 at 34. K is the eighth character of the phrase, hence cell 8.
        sheet_area(34 * (key_of_byte('K') - 1), 500, 34, 48, game.cell_x[8] + 7,
                   game.cell_y[8] + 6);
        background_area(385, 410, 120, 28);
    });
    pointer_on(key_of_byte('K'), 1);
    handle_letter_pick();
    // The compared area is wider than the rewritten one, 40 pixels to the left and 10 to the
    // right, so the rest of the box must be as draw_scoreboard left it.
    EXPECT_TRUE(area_matches(expected, 160 + 163, 303, 154, 36)) << "the cash in the box";
    EXPECT_TRUE(area_matches(expected, game.cell_x[8], game.cell_y[8], 50, 62)) << "cell 8";
    EXPECT_TRUE(area_matches(expected, 385, 410, 120, 28)) << "the spin readout is wiped";
}

}  // namespace
