// Whole games played by a scripted player through the game's own frame loop,
// with the real wheel and the real puzzle files, in virtual time. The player
// spins and clicks at random, legal and illegal clicks alike, and every pass
// is checked against the rules: cash never below 0 and moving only by the
// rules, the turn passing only on STOP, BANKRUT and a miss, hidden_count
// matching the board, every stage ending with the board complete and then
// empty (within a bounded number of spins, with no cash lent to anyone),
// every game ending at stage 4.
//
// OBROTNIK_GAMES sets the number of games (3 by default) and OBROTNIK_SEED
// the player's seed, so a long run can hunt for rare paths (with
// OBROTNIK_SKIP_DRAWING=1 nothing is drawn, for a soak of the rules alone):
//     OBROTNIK_GAMES=200 OBROTNIK_SEED=7 obrotnik_tests --gtest_filter='*RulesWholeGame*'
#include "support/files.h"
#include "support/rules_support.h"
#include "support/wheel_pixels.h"

#include "authoring/authoring.h"
#include "computer/computer.h"
#include "program/program.h"
#include "puzzle/open_rules.h"
#include "rules/rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

namespace {

int env_or(const char *name, int fallback)
{
    const char *value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

// The player's hand on the mouse: a gesture puts the pointer somewhere with
// some buttons down for a number of captures, then lets go. Captures made by
// the game's own loops (the wheel's charge, the solve button's release wait)
// count too, so a long hold charges the wheel and a wait always ends.
//
// Most gestures are moves a player might make (spin, pick a consonant,
// buy a vowel, try to solve), chosen at random and often with an eye on the
// board so that games end; one in six is anything at all: a used key, a
// vowel without cash, a second consonant, the locked wheel, the greyed
// solve button, the secondary button.
class ScriptedPlayer {
public:
    ScriptedPlayer(TestGame &test, unsigned seed) : test(test), random(seed)
    {
        test.on_mouse_capture = [this](int) {
            if (hold > 0) {
                --hold;
            } else {
                this->test.mouse(x, y, 0);
                idle = true;
            }
        };
    }

    // Chooses the input of the next pass once the last gesture is over;
    // with no `hands`, only the wheel's random numbers.
    void next_pass(bool hands = true)
    {
        while (test.randoms.size() < 4)
            test.randoms.push_back(int(random() % 32768));
        if (!hands || !idle || game.stage_no > 3)
            return;
        if (below(6) == 0)
            anything();
        else if (game.solve_mode == 1)
            click_key(below(10) == 0 ? any_key() : hidden_key(VOWELS_AND_CONSONANTS));
        else if (game.letter_phase == 1 && game.spin_value > 0)
            pick_or_solve();
        else
            spin();
    }

private:
    enum Kind { CONSONANT = 1, VOWEL = 2, VOWELS_AND_CONSONANTS = 3 };

    int below(int n) { return int(random() % unsigned(n)); }

    void press(int px, int py, int buttons, int captures)
    {
        x = px;
        y = py;
        hold = captures;
        idle = false;
        test.mouse(x, y, buttons);
    }

    // The random numbers of a gesture are drawn one statement at a time, in
    // a fixed order: drawn in a call's arguments, they would come in the
    // order the compiler chose, and a seed would play another game in
    // another build.
    void click_key(int key, int buttons = 1)
    {
        const int captures = below(4) == 0 ? 1 + below(4) : 1;
        const int key_y = game.key_y[key] + 1 + below(34);
        press(game.key_x[key] + 1 + below(28), key_y, buttons, captures);
    }

    // Mostly short clicks, which spin weakly; now and then a long charge.
    void spin()
    {
        const int captures = below(16) == 0 ? 1 + below(45) : 1 + below(2);
        press_wheel(captures);
    }

    void press_wheel(int captures)
    {
        const int wheel_y = 400 + below(190);
        press(600 + below(190), wheel_y, 1, captures);
    }

    void press_solve()
    {
        const int captures = 1 + below(4);
        const int button_y = 571 + below(25);
        press(387 + below(149), button_y, 1, captures);
    }

    int any_key() { return 1 + below(KEY_COUNT); }

    static bool of_kind(int key, int kind)
    {
        return (kind & (is_consonant(key) ? CONSONANT : VOWEL)) != 0;
    }

    // An untried key of the kind whose letter is still hidden on the board,
    // or any untried key of the kind, or any key at all.
    int hidden_key(int kind)
    {
        int hidden[KEY_COUNT], untried[KEY_COUNT], n_hidden = 0, n_untried = 0;
        for (int key = 1; key <= KEY_COUNT; ++key) {
            if (game.key_used[key] || !of_kind(key, kind))
                continue;
            untried[n_untried++] = key;
            for (int cell = 1; cell <= CELL_COUNT; ++cell) {
                if (game.cell_face[cell] == FACE_HIDDEN &&
                    key_of_byte(game.puzzle_text[cell - 1]) == key) {
                    hidden[n_hidden++] = key;
                    break;
                }
            }
        }
        if (n_hidden > 0 && below(8) != 0)
            return hidden[below(n_hidden)];
        return n_untried > 0 ? untried[below(n_untried)] : any_key();
    }

    void pick_or_solve()
    {
        const bool rich = game.player_cash[game.current_player] >= VOWEL_PRICE;
        const bool solvable =
            (game.consonant_count == 1 && game.hidden_count <= SOLVE_COVERED_MOST) ||
            only_vowels_hidden();
        if (solvable && below(4) != 0)
            press_solve();
        else if (game.consonant_count == 0)
            click_key(hidden_key(below(4) == 0 && rich ? VOWEL : CONSONANT));
        else if (rich && below(3) != 0)
            click_key(hidden_key(VOWEL));
        else
            spin();
    }

    void anything()
    {
        switch (below(6)) {
        case 0: press_solve(); break;
        case 1: press_wheel(1); break;  // the wheel, even locked
        case 2: {                       // secondary button, or both
            const int buttons = 2 + below(2);
            click_key(any_key(), buttons);
            break;
        }
        case 3: {  // the board
            const int buttons = below(2);
            const int board_y = 40 + below(300);
            press(70 + below(660), board_y, buttons, 1);
            break;
        }
        default: click_key(any_key()); break;
        }
    }

    TestGame &test;
    std::mt19937 random;
    int x = 0, y = 0, hold = 0;
    bool idle = true;
};

// What a pass starts from.
struct Before {
    int cash[3], player, stage, solve_mode;
    size_t sounds;
};

Before snapshot(const TestGame &test)
{
    return {{game.player_cash[0], game.player_cash[1], game.player_cash[2]},
            game.current_player,
            game.stage_no,
            game.solve_mode,
            test.sounds.size()};
}

// How often a sample, played at any gain, sounded during the pass.
int sounds_since(const TestGame &test, const Before &before, ALLEGRO_SAMPLE *sample,
                 float below_gain = 10)
{
    int count = 0;
    for (size_t i = before.sounds; i < test.sounds.size(); ++i)
        count += test.sounds[i].sample == sample && test.sounds[i].gain < below_gain;
    return count;
}

// Every letter cell shows its own letter.
::testing::AssertionResult board_complete()
{
    const int cells = std::min<int>(game.puzzle_text.size(), CELL_COUNT);
    for (int cell = 1; cell <= cells; ++cell) {
        const char byte = game.puzzle_text[cell - 1];
        if (static_cast<signed char>(byte) <= 32)
            continue;
        if (game.cell_face[cell] != FACE_SHOWN || game.cell_letter[cell] != key_of_byte(byte))
            return ::testing::AssertionFailure()
                   << "cell " << cell << " of \"" << game.puzzle_text << "\"";
    }
    return ::testing::AssertionSuccess();
}

// The checks of one pass of a stage (not the pass of a new game).
void check_pass(const TestGame &test, const Before &before)
{
    for (int player = 0; player < 3; ++player)
        ASSERT_GE(game.player_cash[player], 0) << "player " << player;

    const int lost_turns = sounds_since(test, before, game.sample_lost_turn) +
                           sounds_since(test, before, game.sample_bankrupt);
    if (game.current_player != before.player) {
        ASSERT_EQ(game.current_player, (before.player + 1) % 3);
        ASSERT_EQ(lost_turns, 1) << "the turn passed without STOP, BANKRUT or a miss";
        ASSERT_EQ(game.letter_phase, 0);
    } else {
        ASSERT_EQ(lost_turns, 0) << "a lost turn that did not pass";
    }

    // Cash moves only for the player whose turn it was, by the rules.
    const int p = before.player;
    for (int player = 0; player < 3; ++player)
        if (player != p) {
            ASSERT_EQ(game.player_cash[player], before.cash[player]) << "player " << player;
        }
    const int found = sounds_since(test, before, game.sample_letter_found);
    int expected = before.cash[p];
    if (sounds_since(test, before, game.sample_bankrupt) == 1)
        expected = 0;
    else if (found > 0 && before.solve_mode == 0)
        expected += is_consonant(game.last_pick) ? found * game.spin_value : -200;
    ASSERT_EQ(game.player_cash[p], expected) << "found " << found << " of key " << game.last_pick;

    if (count_faces(FACE_SHOWN) > 0) {
        ASSERT_EQ(game.hidden_count, count_faces(FACE_HIDDEN));
    }
    if (game.solve_mode == 1) {
        ASSERT_EQ(game.wheel_locked, 1);
        ASSERT_TRUE((game.consonant_count == 1 && game.hidden_count <= SOLVE_COVERED_MOST) ||
                    only_vowels_hidden());
    }
    if (game.stage_no != before.stage) {
        ASSERT_EQ(game.stage_no, before.stage + 1);
        ASSERT_EQ(count_faces(FACE_BLANK), CELL_COUNT) << "the board is emptied";
        ASSERT_EQ(sounds_since(test, before, game.sample_stage_won), 1);
        ASSERT_EQ(game.current_player, before.player);
        ASSERT_EQ(game.solve_mode, 0);
    }
}

struct Tally {
    int games = 0, stages = 0, passes = 0, spins = 0, solves = 0;
    int stage_spins = 0, most_stage_spins = 0;  // spins in this stage, and in the longest
    std::vector<int> spins_by_stage;            // every stage's spins, in order
    int wins[PLAYER_COUNT] = {};                // games each seat ended alone with the most cash
};

// The seat with the most cash, or -1 when two or three share it.
int richest()
{
    int best = 0;
    for (int player = 1; player < PLAYER_COUNT; ++player)
        if (game.player_cash[player] > game.player_cash[best])
            best = player;
    for (int player = 0; player < PLAYER_COUNT; ++player)
        if (player != best && game.player_cash[player] == game.player_cash[best])
            return -1;
    return best;
}

// Far more spins than any stage needs: a stage still going after them has
// no way to end.
constexpr int STAGE_SPIN_LIMIT = 400;

// Plays `games` whole games; fails at the first broken rule, or when
// `after_pass` (if given) fails after a pass.
void play_games(TestGame &test, unsigned seed, int games, Tally &tally,
                const std::function<void()> &after_pass = nullptr, bool people_play = true)
{
    ScriptedPlayer player(test, seed);
    // At the fanfare of a stage end the board must be complete.
    test.on_rest = [&](double seconds) {
        if (seconds == 2.0 && !test.sounds.empty() &&
            test.sounds.back().sample == game.sample_stage_won) {
            EXPECT_EQ(count_faces(FACE_HIDDEN), 0);
            EXPECT_TRUE(board_complete());
        }
    };
    const int pass_limit = 40000 * games;
    while (tally.games < games) {
        ASSERT_LT(tally.passes, pass_limit) << "a game that does not end";
        test.key(ALLEGRO_KEY_ENTER, game.stage_no == 4);
        const bool new_game = game.stage_no == 4;
        player.next_pass(people_play);
        const Before before = snapshot(test);
        ASSERT_TRUE(run_frame());
        ++tally.passes;
        if (after_pass) {
            ASSERT_NO_FATAL_FAILURE(after_pass());
        }
        const int spins =
            sounds_since(test, before, game.sample_wheel_click, 1.0f);  // the settling click
        tally.spins += spins;
        tally.stage_spins += spins;
        ASSERT_LT(tally.stage_spins, STAGE_SPIN_LIMIT)
            << "a stage that cannot end: \"" << game.puzzle_text << "\"";
        tally.solves += game.solve_mode == 1 && before.solve_mode == 0;
        if (new_game) {
            ASSERT_EQ(game.stage_no, 1);
            for (int cash : game.player_cash)
                ASSERT_EQ(cash, 0);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(check_pass(test, before));
        if (game.stage_no != before.stage) {
            ++tally.stages;
            tally.spins_by_stage.push_back(tally.stage_spins);
            tally.most_stage_spins = std::max(tally.most_stage_spins, tally.stage_spins);
            tally.stage_spins = 0;
        }
        if (before.stage == 3 && game.stage_no == 4) {
            ASSERT_EQ(game.puzzle_ready, 1);
            ++tally.games;
            if (const int winner = richest(); winner >= 0)
                ++tally.wins[winner];
        }
    }
}

// The games are played in two halves, each with a seed of its own, so that
// two processes can share them.
class RulesWholeGame : public ::testing::TestWithParam<int> {};

TEST_P(RulesWholeGame, RandomPlayerPlaysWholeGames)
{
    TestGame test;
    ASSERT_FALSE(test.really_present);
    const int half = GetParam();
    const int games = (env_or("OBROTNIK_GAMES", 3) + 1 - half) / 2;
    const unsigned seed = unsigned(env_or("OBROTNIK_SEED", 20240611)) + half;
    // A soak of thousands of games checks the rules alone (scripts/soak).
    skip_drawing(env_or("OBROTNIK_SKIP_DRAWING", 0) != 0);
    Tally tally;
    play_games(test, seed, games, tally);
    skip_drawing(false);
    EXPECT_EQ(tally.games, games);
    EXPECT_EQ(tally.stages, 3 * games);
    EXPECT_GT(tally.spins, 0);
    std::printf(
        "%d games, %d stages, %d passes, %d spins (at most %d in a stage), "
        "%d solve attempts, %.0f virtual seconds\n",
        tally.games, tally.stages, tally.passes, tally.spins, tally.most_stage_spins, tally.solves,
        test.seconds);
}

INSTANTIATE_TEST_SUITE_P(Halves, RulesWholeGame, ::testing::Values(0, 1));

// A folder of the player's own phrases, of two categories, one labelled by
// its file: whole games draw every stage from it, under its labels.
TEST(RulesOwnPuzzles, WholeGamesDrawOnlyTheFoldersPhrases)
{
    const ScratchFolder folder;
    folder.write("2-miasta.txt", "# Kategoria: Miasta nad Wisłą\nKraków\nWarszawa\nToruń\n");
    folder.write("5-lektury.txt", "Pan Tadeusz\nLalka\nChłopi\n");
    struct Restore {
        ~Restore() { own_puzzles = PuzzleSet{}; }
    } restore;
    ASSERT_EQ(read_puzzle_set(folder.dir.string(), own_puzzles), std::vector<std::string>{});

    TestGame test;
    std::map<int, std::vector<std::string>> drawn;  // by category, in order
    int stage_seen = 0;
    const auto from_the_folder = [&] {
        if (game.puzzle_ready == 0 || game.stage_no > 3)
            return;
        const int category = game.category_no;
        ASSERT_TRUE(category == 2 || category == 5) << category;
        const std::vector<std::string> &puzzles = own_puzzles.puzzles[category];
        ASSERT_NE(std::find(puzzles.begin(), puzzles.end(), game.puzzle_text), puzzles.end())
            << game.puzzle_text;
        EXPECT_EQ(game.category_names[category], category == 2 ? "Miasta nad Wisłą" : "Tytuł");
        if (game.stage_no != stage_seen)
            drawn[category].push_back(game.puzzle_text);
        stage_seen = game.stage_no;
    };
    // Only the phrases drawn for each stage matter here, not the pictures.
    skip_drawing(true);
    Tally tally;
    play_games(test, 20261217, 3, tally, from_the_folder);
    skip_drawing(false);
    EXPECT_EQ(tally.stages, 9);
    // No puzzle comes back before the others of its category were played.
    for (const auto &[category, puzzles] : drawn)
        for (size_t round = 0; round < puzzles.size(); round += 3) {
            const std::set<std::string> once(puzzles.begin() + round,
                                             puzzles.begin() + std::min(round + 3, puzzles.size()));
            EXPECT_EQ(once.size(), std::min<size_t>(3, puzzles.size() - round)) << category;
        }
}

// The computer in every seat, at the levels OBROTNIK_COMPUTER names in seat
// order ("hard,easy,easy" by default), plays OBROTNIK_COMPUTER_GAMES whole
// games (2 by default) by itself through
// the pointer, every pass within the rules. scripts/soak --computer plays
// many and judges the levels by the games won and the spins a stage takes.
// They are played undrawn: the hand's glides make thousands of frames a
// game, and the hand is drawn at every moment of its move by the controls'
// tests.
TEST_P(RulesWholeGame, ComputerPlayersPlayWholeGames)
{
    TestGame test;
    const int half = GetParam();
    const int games = (env_or("OBROTNIK_COMPUTER_GAMES", 2) + 1 - half) / 2;
    const unsigned seed = unsigned(env_or("OBROTNIK_SEED", 20261217)) + half;
    const char *levels = std::getenv("OBROTNIK_COMPUTER");
    std::string words = levels && *levels ? levels : "hard,easy,easy";
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        const std::string word = words.substr(0, words.find(','));
        words.erase(0, word.size() + 1);
        game.computer_seat[player] = 1;
        game.computer_level[player] = word == "easy"   ? LEVEL_EASY
                                      : word == "hard" ? LEVEL_HARD
                                                       : LEVEL_NORMAL;
    }
    seed_computer(seed);
    skip_drawing(true);
    Tally tally;
    play_games(test, seed, games, tally, nullptr, false);
    skip_drawing(false);
    EXPECT_EQ(tally.games, games);
    std::vector<int> spins = tally.spins_by_stage;
    std::sort(spins.begin(), spins.end());
    std::printf(
        "%d games, wins by seat %d %d %d, median %d spins a stage (at most %d), "
        "%d solve attempts, %.0f virtual seconds\n",
        tally.games, tally.wins[0], tally.wins[1], tally.wins[2],
        spins.empty() ? 0 : spins[spins.size() / 2], tally.most_stage_spins, tally.solves,
        test.seconds);
    // Every stage's spins, for a soak to take the median of both halves.
    std::printf("spins of each stage:");
    for (int n : tally.spins_by_stage)
        std::printf(" %d", n);
    std::printf("\n");
}

// The screen gets only the cells that each batch of drawing changes. The
// same calls drawn in full on a mirror must give the very same picture at
// every point of a game. Both are bitmaps of one kind (composed presenting):
// a rotated bitmap may come out a few pixels apart on the back buffer.
TEST(RulesWholeGamePicture, IsTheSameAsWithEveryCallDrawnInFull)
{
    TestGame test;
    destroy_screen();
    ASSERT_TRUE(create_screen(false));
    ALLEGRO_BITMAP *mirror = al_create_bitmap(SCREEN_W, SCREEN_H);
    draw_into(mirror, [] { al_clear_to_color(al_map_rgb(0, 0, 0)); });
    mirror_screen(mirror);
    Tally tally;
    play_games(test, 20261217, 1, tally, [&] {
        if (tally.passes % 16 == 0) {
            ASSERT_EQ(differing_pixels(screen_bitmap(), mirror, 0, 0, SCREEN_W, SCREEN_H), 0)
                << "after pass " << tally.passes;
        }
    });
    EXPECT_EQ(differing_pixels(screen_bitmap(), mirror, 0, 0, SCREEN_W, SCREEN_H), 0);
    mirror_screen(nullptr);
    al_destroy_bitmap(mirror);
}

}  // namespace
