// The computer's moves. It reads the table as a person does: the board's
// covered and uncovered cells, the keys tried, the category on the plate,
// its cash, and what the prompt and the solve button say may be done.
//
// Consonants are chosen by how often they occur in the game's phrases
// (letter_counts.h), vowels bought when one is likely to pay, and the solve
// attempt taken once the computer knows the phrase. It knows the phrases of
// each category, and matches the board against them: the hard computer
// solves as soon as one phrase alone fits; the normal one only once few
// letters are still covered; the easy one later still, and it also misses
// sure consonants, buys vowels at random and may slip while solving.
#include "computer/plan.h"

#include "computer/computer.h"
#include "computer/letter_counts.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"

#include <algorithm>
#include <map>

namespace {

constexpr int VOWEL_PRICE = 200;

// The phrases of a category, read once.
const std::vector<std::string> &phrases_of(int category)
{
    static std::map<std::string, std::vector<std::string>> read;
    const std::string file = puzzle_file_name(category);
    auto found = read.find(file);
    if (found == read.end())
        found = read.emplace(file, category_puzzles(category)).first;
    return found->second;
}

bool fits(const std::string &phrase)
{
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        const char byte = cell <= int(phrase.size()) ? phrase[cell - 1] : ' ';
        const int key = key_of_byte(byte);
        switch (game.cell_face[cell]) {
        case FACE_BLANK:
            if (key != 0)
                return false;
            break;
        case FACE_SHOWN:
            if (key != game.cell_letter[cell])
                return false;
            break;
        default:
            if (key == 0 || game.key_used[key])
                return false;
        }
    }
    return int(phrase.size()) <= CELL_COUNT;
}

int covered_cells()
{
    int covered = 0;
    for (int cell = 1; cell <= CELL_COUNT; ++cell)
        covered += game.cell_face[cell] == FACE_HIDDEN;
    return covered;
}

// The share of `phrases` in which key's letter lies under a covered cell;
// with no phrase to go by, its share of all the letters of the game's
// phrases.
double chance_of(int key, const std::vector<std::string> &phrases)
{
    if (phrases.empty()) {
        int all = 0;
        for (int count : LETTER_COUNTS)
            all += count;
        return double(LETTER_COUNTS[key]) / all;
    }
    int holding = 0;
    for (const std::string &phrase : phrases)
        holding += phrase.find(ALPHABET[key - 1]) != std::string::npos;
    return double(holding) / phrases.size();
}

std::vector<int> untried(bool (*kind)(int key))
{
    std::vector<int> keys;
    for (int key = 1; key <= KEY_COUNT; ++key)
        if (kind(key) && !game.key_used[key])
            keys.push_back(key);
    return keys;
}

bool consonant(int key) { return is_consonant(key); }
bool vowel(int key) { return is_vowel(key); }

// Keys in order of how often their letters occur, the most frequent first.
std::vector<int> by_frequency(std::vector<int> keys)
{
    std::stable_sort(keys.begin(), keys.end(),
                     [](int a, int b) { return LETTER_COUNTS[a] > LETTER_COUNTS[b]; });
    return keys;
}

// The key with the best chance, ties going to the more frequent letter.
int likeliest(const std::vector<int> &keys, const std::vector<std::string> &phrases)
{
    int best = 0;
    double best_chance = -1;
    for (int key : by_frequency(keys)) {
        const double chance = chance_of(key, phrases);
        if (chance > best_chance) {
            best = key;
            best_chance = chance;
        }
    }
    return best;
}

int one_of(const std::vector<int> &keys, std::mt19937 &random)
{
    return keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)];
}

bool chance(double p, std::mt19937 &random) { return std::bernoulli_distribution(p)(random); }

int level() { return game.computer_level[game.current_player]; }

// Whether the computer is sure enough of the phrase to solve it.
bool knows_phrase(const std::vector<std::string> &phrases)
{
    if (phrases.size() != 1)
        return false;
    const int covered = covered_cells();
    switch (level()) {
    case LEVEL_HARD: return true;
    case LEVEL_NORMAL: return covered <= 4;
    default: return covered <= 2;
    }
}

// What the hint beside the keys says: only vowels are still covered (the
// game tells every player so).
bool only_vowels_covered()
{
    bool any = false;
    for (int cell = 1; cell <= CELL_COUNT && cell <= int(game.puzzle_text.size()); ++cell)
        if (game.cell_face[cell] == FACE_HIDDEN) {
            if (!is_vowel(key_of_byte(game.puzzle_text[cell - 1])))
                return false;
            any = true;
        }
    return any;
}

// Whether the solve button is lit: right after a found consonant with five
// or fewer letters covered, or after any prize once only vowels are.
bool solve_button_lit()
{
    if (game.consonant_count == 1 && game.hidden_count <= 5)
        return true;
    return game.letter_phase == 1 && game.spin_value > 0 && only_vowels_covered();
}

Move spin(std::mt19937 &random)
{
    return {Move::SPIN, 0, std::uniform_real_distribution<double>(0.05, 1.2)(random)};
}

Move key(int key) { return {Move::KEY, key, 0}; }

// The consonant to pick after a prize.
int consonant_to_pick(const std::vector<std::string> &phrases, std::mt19937 &random)
{
    const std::vector<int> keys = untried(consonant);
    switch (level()) {
    case LEVEL_HARD: return likeliest(keys, phrases);
    case LEVEL_NORMAL:
        if (phrases.size() <= 12)
            return likeliest(keys, phrases);
        break;
    default:
        if (chance(0.3, random))
            return one_of(keys, random);
    }
    const std::vector<int> frequent = by_frequency(keys);
    return frequent[std::uniform_int_distribution<size_t>(0, std::min<size_t>(3, frequent.size()) -
                                                                 1)(random)];
}

// The vowel to buy after a found consonant, or 0 to spin again instead.
int vowel_to_buy(const std::vector<std::string> &phrases, std::mt19937 &random)
{
    const std::vector<int> keys = untried(vowel);
    if (keys.empty() || game.player_cash[game.current_player] < VOWEL_PRICE)
        return 0;
    if (level() == LEVEL_EASY)
        return chance(0.3, random) ? one_of(keys, random) : 0;
    const int best = likeliest(keys, phrases);
    const double sure_enough = level() == LEVEL_HARD ? 0.75 : 0.6;
    const bool by_phrases = level() == LEVEL_HARD || phrases.size() <= 12;
    if (by_phrases && !phrases.empty())
        return chance_of(best, phrases) >= sure_enough ? best : 0;
    return chance(0.4, random) ? best : 0;
}

// The next letter of a solve attempt: the first covered one of the phrase
// the computer takes it to be, or the likeliest there; the easy computer
// slips now and then.
int letter_to_solve(const std::vector<std::string> &phrases, std::mt19937 &random)
{
    std::vector<int> keys;
    for (int key = 1; key <= KEY_COUNT; ++key)
        if (!game.key_used[key])
            keys.push_back(key);
    if (keys.empty())
        return 1;
    if (level() == LEVEL_EASY && chance(0.1, random))
        return one_of(keys, random);
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        if (game.cell_face[cell] != FACE_HIDDEN)
            continue;
        std::map<int, int> votes;
        for (const std::string &phrase : phrases)
            ++votes[key_of_byte(phrase[cell - 1])];
        int best = 0;
        for (const auto &[key, count] : votes)
            if (best == 0 || count > votes[best])
                best = key;
        if (best != 0)
            return best;
        break;
    }
    return likeliest(keys, {});
}

}  // namespace

std::vector<std::string> fitting_phrases()
{
    std::vector<std::string> fitting;
    for (const std::string &phrase : phrases_of(game.category_no))
        if (fits(phrase))
            fitting.push_back(phrase);
    return fitting;
}

Move choose_move(std::mt19937 &random)
{
    if (game.letter_phase == 0)
        return spin(random);
    const std::vector<std::string> phrases = fitting_phrases();
    if (game.solve_mode == 1)
        return key(letter_to_solve(phrases, random));
    const bool no_consonant_left = untried(consonant).empty();
    if (solve_button_lit() && (knows_phrase(phrases) || only_vowels_covered()))
        return {Move::SOLVE, 0, 0};
    if (game.consonant_count == 0 && !no_consonant_left)
        return key(consonant_to_pick(phrases, random));
    if (const int vowel = vowel_to_buy(phrases, random))
        return key(vowel);
    return spin(random);
}
