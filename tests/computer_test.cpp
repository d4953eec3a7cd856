// The computer players: what they read from the board, the moves they
// choose, the pace of their hand, and that the people's input during their
// turn changes nothing.
#include "support/files.h"
#include "support/rules_support.h"

#include "computer/computer.h"
#include "computer/letter_counts.h"
#include "computer/plan.h"
#include "program/program.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// A category file of its own holding `phrases`, played as category 0.
struct Category {
    ScratchFolder folder;
    explicit Category(const std::vector<std::string> &phrases)
    {
        std::string file = "H\n";
        for (const std::string &phrase : phrases) {
            for (char byte : phrase)
                file += store_puzzle_byte(byte);
            file += "\n";
        }
        folder.write("hh0.txt", file);
        puzzle_folder = folder.dir.string() + "/";
        game.category_no = 0;
    }
    ~Category() { puzzle_folder = "media/h/"; }
};

const std::string KOT = "KOT I PIES";
const std::string LAS = "LAS I RYBA";
const std::string KOTY = "KOTY I PSY";

// The stage with `puzzle` on the board and `tried` letters tried (each
// shown where it stands, a miss where it does not).
void board(const std::string &puzzle, const std::string &tried)
{
    load_board(puzzle);
    tried_before(tried);
}

TEST(ComputerPlan, PhrasesFitWhatTheBoardShows)
{
    const struct {
        const char *what;
        std::string tried;
        std::vector<std::string> fitting;
    } cases[] = {
        {"nothing tried: the same words' lengths", "", {KOT, LAS}},
        {"a shown letter", "K", {KOT}},
        {"a missed letter rules out the phrases that hold it", "L", {KOT}},
        {"a missed letter neither holds", "Z", {KOT, LAS}},
        {"every letter shown", "KOTIPES", {KOT}},
    };
    Category category({KOT, LAS, KOTY});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        board(KOT, c.tried);
        EXPECT_EQ(fitting_phrases(), c.fitting);
    }
}

// The board of KOT I PIES with `tried` letters tried, at seat 2 (index 1)
// of a computer at `level`, in `stage`, with the cash of the seats.
struct Table {
    int level;
    std::string tried;
    int letter_phase, consonant_count, solve_mode;
    int stage, cash, rival_cash;
};

void set_table(const Table &t)
{
    board(KOT, t.tried);
    spun(150);
    game.letter_phase = t.letter_phase;
    game.consonant_count = t.consonant_count;
    game.solve_mode = t.solve_mode;
    game.stage_no = t.stage;
    game.current_player = 1;
    game.player_cash[0] = t.rival_cash;
    game.player_cash[1] = t.cash;
    game.player_cash[2] = 0;
    game.computer_level[1] = t.level;
}

TEST(ComputerPlan, MovesFollowTheTableAndTheLevel)
{
    struct Case {
        const char *what;
        Table table;
        Move::Kind kind;
        char letter;  // KEY: the letter picked
    };
    const Case cases[] = {
        {"before a spin, a spin", {LEVEL_HARD, "", 0, 0, 0, 1, 0, 0}, Move::SPIN, 0},
        {"after a prize, the consonant of both phrases",
         {LEVEL_HARD, "", 1, 0, 0, 1, 0, 0},
         Move::KEY,
         'S'},
        {"behind, the phrase known, a consonant left and little cash at stake: spin on",
         {LEVEL_HARD, "KTS", 1, 1, 0, 1, 0, 300},
         Move::SPIN,
         0},
        {"the phrase known with much cash at stake: solve",
         {LEVEL_HARD, "KTS", 1, 1, 0, 1, 5000, 0},
         Move::SOLVE,
         0},
        {"leading, the phrase known, even with little at stake: solve",
         {LEVEL_HARD, "KTS", 1, 1, 0, 1, 300, 0},
         Move::SOLVE,
         0},
        {"behind in the stage before the last, the phrase known: solve, to begin the last",
         {LEVEL_HARD, "KTS", 1, 1, 0, 2, 0, 300},
         Move::SOLVE,
         0},
        {"leading the last stage: solve",
         {LEVEL_HARD, "KTS", 1, 1, 0, 3, 300, 200},
         Move::SOLVE,
         0},
        {"behind in the last stage, a consonant left that could make it up: spin",
         {LEVEL_HARD, "KTS", 1, 1, 0, 3, 5800, 6000},
         Move::SPIN,
         0},
        {"behind in the last stage beyond the consonants left: pass with a vowel",
         {LEVEL_HARD, "KTS", 1, 1, 0, 3, 5000, 6000},
         Move::KEY,
         'A'},
        {"behind beyond them after a prize: pass with a consonant",
         {LEVEL_HARD, "KTS", 1, 0, 0, 3, 5000, 6000},
         Move::KEY,
         'B'},
        {"much at stake, seven covered: the vowel that brings the solve",
         {LEVEL_HARD, "K", 1, 1, 0, 1, 5000, 0},
         Move::KEY,
         'I'},
        {"behind with little at stake: a consonant's spin pays more than a vowel",
         {LEVEL_HARD, "K", 1, 1, 0, 1, 500, 1000},
         Move::SPIN,
         0},
        {"leading the last stage, the vowel not affordable: spin",
         {LEVEL_HARD, "K", 1, 1, 0, 3, 100, 0},
         Move::SPIN,
         0},
        {"leading the last stage by less than the vowel: spin",
         {LEVEL_HARD, "K", 1, 1, 0, 3, 5100, 5000},
         Move::SPIN,
         0},
        {"normal waits while five are covered",
         {LEVEL_NORMAL, "KTS", 1, 1, 0, 1, 0, 0},
         Move::SPIN,
         0},
        {"normal solves with four covered",
         {LEVEL_NORMAL, "KTSP", 1, 1, 0, 1, 0, 0},
         Move::SOLVE,
         0},
        {"normal solves when the cash at stake outweighs a spin",
         {LEVEL_NORMAL, "KTS", 1, 1, 0, 1, 5000, 0},
         Move::SOLVE,
         0},
        {"solving, the first covered letter",
         {LEVEL_HARD, "KTS", 1, 1, 1, 1, 0, 0},
         Move::KEY,
         'O'},
        {"only vowels covered after a prize: solve",
         {LEVEL_EASY, "KTPS", 1, 0, 0, 1, 0, 0},
         Move::SOLVE,
         0},
        {"only vowels covered, leading the last stage: solve",
         {LEVEL_HARD, "KTPS", 1, 0, 0, 3, 100, 0},
         Move::SOLVE,
         0},
    };
    Category category({KOT, LAS, KOTY});
    TestGame test(false);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        set_table(c.table);
        std::mt19937 random(7);
        const Move move = choose_move(random);
        EXPECT_EQ(move.kind, c.kind);
        if (c.kind == Move::KEY) {
            EXPECT_EQ(move.key, key_of_byte(c.letter));
        }
        if (c.kind == Move::SPIN) {
            EXPECT_GE(move.hold, 0.05);
            EXPECT_LE(move.hold, 1.2);
        }
    }
}

// Behind in the last stage with only vowels covered, solving would end the
// game lost: the hard computer passes the turn with a consonant the
// phrase cannot hold, and after a find with a vowel it cannot hold.
TEST(ComputerPlan, BehindInTheLastStageTheHardComputerPassesTheTurn)
{
    Category category({KOT, LAS, KOTY});
    TestGame test(false);
    for (int consonant_count : {0, 1}) {
        SCOPED_TRACE(consonant_count);
        set_table({LEVEL_HARD, "KTPS", 1, consonant_count, 0, 3, 300, 400});
        std::mt19937 random(7);
        const Move move = choose_move(random);
        ASSERT_EQ(move.kind, Move::KEY);
        EXPECT_EQ(is_consonant(move.key), consonant_count == 0);
        EXPECT_EQ(KOT.find(ALPHABET[move.key - 1]), std::string::npos);
    }
}

// The computer reads the board, never the phrase under it: with the phrase
// behind the covered cells swapped for another the board cannot tell apart,
// every level makes the very same moves.
TEST(ComputerPlan, MovesDoNotDependOnTheCoveredPhrase)
{
    Category category({KOT, LAS, KOTY});
    TestGame test(false);
    for (int level : {LEVEL_EASY, LEVEL_NORMAL, LEVEL_HARD})
        for (int stage : {1, 3})
            for (int consonant_count : {0, 1}) {
                SCOPED_TRACE(std::to_string(level) + " " + std::to_string(stage) + " " +
                             std::to_string(consonant_count));
                std::vector<int> moves[2];
                for (const std::string &phrase : {KOT, LAS}) {
                    set_table({level, "", 1, consonant_count, 0, stage, 5000, 4000});
                    game.puzzle_text = phrase;
                    for (unsigned seed = 1; seed <= 8; ++seed) {
                        std::mt19937 random(seed);
                        const Move move = choose_move(random);
                        moves[phrase == LAS].push_back(move.kind * 100 + move.key);
                    }
                }
                EXPECT_EQ(moves[0], moves[1]);
            }
}

// The table of letter counts is the one `puzzles frequencies` makes from
// the game's puzzle files.
TEST(ComputerPlan, LetterCountsAgreeWithThePuzzles)
{
    EXPECT_EQ(letter_counts(),
              std::vector<int>(std::begin(LETTER_COUNTS), std::end(LETTER_COUNTS)));
}

// What a game has come to: everything but the pointer.
std::string state_of_play()
{
    std::string state = std::to_string(game.stage_no) + "/" + std::to_string(game.current_player) +
                        "/" + std::to_string(game.letter_phase) + "/" +
                        std::to_string(game.spin_value) + "/" + std::to_string(game.solve_mode) +
                        "/" + std::to_string(game.wheel_angle) + "/" + game.puzzle_text + "/";
    for (int cash : game.player_cash)
        state += std::to_string(cash) + ",";
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        state += char('0' + game.cell_face[cell]);
    for (int key = 1; key <= KEY_COUNT; ++key)
        state += char('0' + game.key_used[key]);
    return state;
}

// A game of computers played for `seconds` of virtual time: every state it came to,
// and the time of every press of the hand and of the last change of state
// before it. With `people` the people click, hold Space and type letters
// all along.
struct Played {
    std::vector<std::string> states;
    std::vector<double> presses, changes_before;
};

Played play_computers(double seconds, bool people)
{
    TestGame test;
    skip_drawing(true);
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        game.computer_seat[player] = 1;
        game.computer_level[player] = LEVEL_NORMAL;
    }
    seed_computer(11);
    Played played;
    std::mt19937 noise(5);
    bool was_down = false;
    double last_change = 0;
    test.on_mouse_capture = [&](int) {
        const std::string state = state_of_play();
        if (played.states.empty() || state != played.states.back()) {
            played.states.push_back(state);
            last_change = test.seconds;
        }
        if (people) {
            // Anywhere on the keys or the wheel: the bottom buttons and the
            // players' boxes stay the people's.
            const bool wheel = noise() % 2;
            test.mouse(wheel ? 600 + int(noise() % 190) : 40 + int(noise() % 450),
                       wheel ? 400 + int(noise() % 190) : 440 + int(noise() % 110),
                       int(noise() % 2));
            test.key(ALLEGRO_KEY_SPACE, noise() % 3 == 0);
            test.typed.push_back("KOTAEISR"[noise() % 8]);
            test.quick_click(600 + int(noise() % 190), 400 + int(noise() % 190));
        }
    };
    std::mt19937 wheel(3);
    while (test.seconds < seconds && game.stage_no <= 3) {
        while (test.randoms.size() < 4)
            test.randoms.push_back(int(wheel() % 32768));
        const bool down = game.mouse_state.buttons & 1;
        run_frame();
        if (game.mouse_state.buttons & 1 && !was_down && !down) {
            played.presses.push_back(test.seconds);
            played.changes_before.push_back(last_change);
        }
        was_down = game.mouse_state.buttons & 1;
    }
    skip_drawing(false);
    return played;
}

// Each move of the hand comes 0.4 to 1.5 s after the last change the move
// before it made (watchable, never instant), and the people's clicks,
// Space and letters meanwhile change nothing: the game goes through the
// very same states.
TEST(ComputerHand, MovesAtAWatchablePaceAndThePeopleCannotPlayForIt)
{
    const Played quiet = play_computers(200, false);
    ASSERT_GT(quiet.presses.size(), 20u);
    for (size_t i = 1; i < quiet.presses.size(); ++i) {
        SCOPED_TRACE("move " + std::to_string(i));
        const double after = quiet.presses[i] - quiet.changes_before[i];
        EXPECT_GE(after, 0.4);
        EXPECT_LE(after, 1.5);
    }
    Played noisy = play_computers(200, true);
    EXPECT_EQ(noisy.states, quiet.states);
}

}  // namespace
