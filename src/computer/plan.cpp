// The computer's moves. It reads the table as a person does: the board's
// covered and uncovered cells, the keys tried, the category on the plate,
// every player's cash, the stage, the wheel's fields, and what the rules
// every player can see say may be done (puzzle/open_rules.h).
//
// It knows the phrases of each category and matches the board against
// them. Only consonants earn and a BANKRUT takes all the cash, so before
// each further spin it weighs what the spin is likely to earn (the wheel's
// prizes and their odds, times the letters its best consonant is likely to
// uncover) against what it is likely to cost (the cash at stake on a
// BANKRUT).
//
// The hard computer plays for the game, not the stage: it counts the
// letters each consonant would uncover in every phrase that still fits,
// picks the consonant that brings the most with the turn it keeps, holds a
// lead as worth more than its cash, makes for the solve rather than spin
// on while it leads and from the stage before the last on (whoever ends a
// stage begins the next), solves the last stage as soon
// as it leads and can, never solves it from behind while a consonant is
// left to earn, and from behind with nothing left to earn, or a lead the
// consonants left cannot make up, passes the turn with a letter the phrase
// cannot hold. It buys a vowel only on the way to the solve, when spinning
// costs more or it leads the last stage.
// The normal computer weighs the spin by rougher counts and only its own
// cash, and buys a vowel only when few letters are covered; the easy one
// misses sure consonants, buys vowels at random and may slip while solving.
#include "computer/plan.h"

#include "computer/computer.h"
#include "computer/letter_counts.h"
#include "puzzle/open_rules.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"

#include <algorithm>
#include <map>

namespace {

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

// A letter's share of all the letters of the game's phrases.
double share_of(int key)
{
    int all = 0;
    for (int count : LETTER_COUNTS)
        all += count;
    return double(LETTER_COUNTS[key]) / all;
}

// The share of `phrases` in which key's letter lies under a covered cell;
// with no phrase to go by, its share of all the letters.
double chance_of(int key, const std::vector<std::string> &phrases)
{
    if (phrases.empty())
        return share_of(key);
    int holding = 0;
    for (const std::string &phrase : phrases)
        holding += phrase.find(ALPHABET[key - 1]) != std::string::npos;
    return double(holding) / phrases.size();
}

// How many covered cells an untried key is likely to uncover: its count
// over `phrases` on average; with no phrase to go by, its share of the
// covered cells.
double letters_of(int key, const std::vector<std::string> &phrases)
{
    if (phrases.empty())
        return share_of(key) * covered_cells();
    long found = 0;
    for (const std::string &phrase : phrases)
        found += std::count(phrase.begin(), phrase.end(), ALPHABET[key - 1]);
    return double(found) / phrases.size();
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

// The key that scores best by `score`, ties going to the more frequent
// letter; 0 when there is none.
int best_by(const std::vector<int> &keys, const std::vector<std::string> &phrases,
            double (*score)(int, const std::vector<std::string> &))
{
    int best = 0;
    double best_score = -1;
    for (int key : by_frequency(keys)) {
        const double value = score(key, phrases);
        if (value > best_score) {
            best = key;
            best_score = value;
        }
    }
    return best;
}

// The key with the best chance of standing in the phrase.
int likeliest(const std::vector<int> &keys, const std::vector<std::string> &phrases)
{
    return best_by(keys, phrases, chance_of);
}

// The key likely to uncover the most letters.
int richest(const std::vector<int> &keys, const std::vector<std::string> &phrases)
{
    return best_by(keys, phrases, letters_of);
}

int one_of(const std::vector<int> &keys, std::mt19937 &random)
{
    return keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random)];
}

bool chance(double p, std::mt19937 &random) { return std::bernoulli_distribution(p)(random); }

int level() { return game.computer_level[game.current_player]; }

// The phrases a level reads the board by: the hard computer keeps them all
// in mind, the normal one only once they are few.
const std::vector<std::string> &phrases_in_mind(const std::vector<std::string> &phrases)
{
    static const std::vector<std::string> none;
    return level() == LEVEL_HARD || phrases.size() <= 12 ? phrases : none;
}

// What the wheel offers, as every player sees it: each of its twenty
// fields is as likely as the others (index 20 is index 0's STOP again).
struct WheelOdds {
    double bankrut = 0, stop = 0, prize = 0;
    double mean_prize = 0;  // over the fields with a prize
};

WheelOdds wheel_odds()
{
    WheelOdds odds;
    for (int field = 0; field < WHEEL_FIELDS; ++field) {
        const int value = prize_table[field];
        odds.bankrut += value < 0;
        odds.stop += value == 0;
        odds.prize += value > 0;
        odds.mean_prize += std::max(value, 0);
    }
    odds.mean_prize /= odds.prize;
    odds.bankrut /= WHEEL_FIELDS;
    odds.stop /= WHEEL_FIELDS;
    odds.prize /= WHEEL_FIELDS;
    return odds;
}

int own_cash() { return game.player_cash[game.current_player]; }

// The most cash among the other players.
int best_rival_cash()
{
    int best = 0;
    for (int player = 0; player < PLAYER_COUNT; ++player)
        if (player != game.current_player)
            best = std::max(best, game.player_cash[player]);
    return best;
}

bool last_stage() { return game.stage_no >= STAGE_COUNT; }
bool leading() { return own_cash() >= best_rival_cash(); }

// What the computer would lose on a BANKRUT: its cash and, to the hard
// computer, a lead counts again.
double at_stake()
{
    const double lead = std::max(0, own_cash() - best_rival_cash());
    return own_cash() + (level() == LEVEL_HARD ? lead : 0);
}

// What one more spin is likely to be worth: its prize times the letters of
// the best consonant left, less the cash at stake on a BANKRUT.
double spin_worth(const std::vector<std::string> &phrases)
{
    const std::vector<std::string> &mind = phrases_in_mind(phrases);
    const int best = richest(untried(consonant), mind);
    const double letters = best == 0 ? 0 : letters_of(best, mind);
    const WheelOdds odds = wheel_odds();
    return odds.prize * odds.mean_prize * letters - odds.bankrut * at_stake();
}

// Whether the hidden phrase still holds a consonant to earn by, as far as
// the phrases that fit tell.
bool consonant_left(const std::vector<std::string> &phrases)
{
    if (phrases.empty())
        return !untried(consonant).empty() && !only_vowels_hidden();
    for (int key : untried(consonant))
        if (chance_of(key, phrases) > 0)
            return true;
    return false;
}

// Whether the computer is sure enough of the phrase to solve it.
bool knows_phrase(const std::vector<std::string> &phrases)
{
    return phrases.size() == 1 && (level() != LEVEL_EASY || covered_cells() <= 2);
}

Move spin(std::mt19937 &random)
{
    return {Move::SPIN, 0, std::uniform_real_distribution<double>(0.05, 1.2)(random)};
}

Move key(int key) { return {Move::KEY, key, 0}; }

Move solve() { return {Move::SOLVE, 0, 0}; }

// What keeping the turn is worth to the hard computer: a further spin.
constexpr double TURN_WORTH = 600;

// What picking key is likely to bring: the prize for each letter it
// uncovers, and the turn kept when it is there at all.
double pick_worth(int key, const std::vector<std::string> &phrases)
{
    return game.spin_value * letters_of(key, phrases) + TURN_WORTH * chance_of(key, phrases);
}

// The consonant to pick after a prize.
int consonant_to_pick(const std::vector<std::string> &phrases, std::mt19937 &random)
{
    const std::vector<int> keys = untried(consonant);
    switch (level()) {
    case LEVEL_HARD: return best_by(keys, phrases, pick_worth);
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

// The vowels a known phrase would need uncovered, the most letters first,
// before the solve button may be used after a find; empty when they cost
// more than the cash, or than the lead where the lead is what counts.
std::vector<int> vowels_to_solve(const std::string &phrase)
{
    std::vector<int> keys = untried(vowel);
    std::stable_sort(keys.begin(), keys.end(), [&](int a, int b) {
        return letters_of(a, {phrase}) > letters_of(b, {phrase});
    });
    std::vector<int> needed;
    int covered = covered_cells();
    for (int key : keys) {
        if (covered <= SOLVE_COVERED_MOST)
            break;
        const int letters = int(letters_of(key, {phrase}));
        if (letters == 0)
            return {};
        covered -= letters;
        needed.push_back(key);
    }
    const int cost = VOWEL_PRICE * int(needed.size());
    const int spare = last_stage() ? own_cash() - best_rival_cash() - 1 : own_cash();
    return cost <= spare ? needed : std::vector<int>{};
}

// A letter of `kind` that cannot stand in the known phrase: trying it costs
// nothing (though a vowel's price must be in hand) and passes the turn. 0
// when there is none.
int letter_to_miss(bool (*kind)(int key), const std::string &phrase)
{
    for (int key : untried(kind))
        if (letters_of(key, {phrase}) == 0)
            return key;
    return 0;
}

// Whether the hard computer, behind in the last stage with the phrase
// known, could not catch up even were it to earn every consonant left at
// the wheel's mean prize: it then keeps the board covered, passing the
// turn, so that the leader must go on spinning (and may go bankrupt)
// before the solve button may be used.
bool out_of_reach(const std::vector<std::string> &phrases)
{
    if (level() != LEVEL_HARD || !last_stage() || leading() || phrases.size() != 1)
        return false;
    double letters = 0;
    for (int key : untried(consonant))
        letters += letters_of(key, phrases);
    return best_rival_cash() - own_cash() > wheel_odds().mean_prize * letters;
}

// A vowel worth its price on the way to the solve: for a known phrase the
// first of those it needs, else the likeliest vowel when it is likely
// enough. 0 when none is, or when the price would eat the cash (or the
// lead, where the lead is what counts).
int vowel_toward_solving(const std::vector<std::string> &phrases)
{
    if (phrases.size() == 1) {
        const std::vector<int> needed = vowels_to_solve(phrases[0]);
        return needed.empty() ? 0 : needed[0];
    }
    const int spare = last_stage() ? own_cash() - best_rival_cash() - 1 : own_cash();
    const int best = likeliest(untried(vowel), phrases);
    if (best == 0 || phrases.empty() || spare < VOWEL_PRICE || chance_of(best, phrases) < 0.8)
        return 0;
    return best;
}

// Whether the hard computer makes for the solve rather than spinning on
// while a spin would still pay. It does from the stage before the last on:
// the one who ends a stage begins the next, and the last stage is short,
// so its first turn is worth more than the cash a few more spins bring. In
// earlier stages it does while it leads, the lead being what counts.
bool closing_the_stage() { return game.stage_no >= STAGE_COUNT - 1 || leading(); }

// The hard computer after a find. Behind in the last stage it keeps the
// stage going while there is anything to earn, and passes the turn when
// there is not or the lead is out of reach; elsewhere it spins while a spin
// is worth it and it is not closing the stage, and else makes for the
// solve: at once when the button may be used and the phrase is known or
// nearly, else through the vowels, spinning only when no vowel is worth
// buying.
Move hard_after_a_find(const std::vector<std::string> &phrases, std::mt19937 &random)
{
    const bool earning = consonant_left(phrases);
    if (last_stage() && !leading()) {
        const bool passing = !earning || out_of_reach(phrases);
        const int miss = phrases.size() == 1 && passing && own_cash() >= VOWEL_PRICE
                             ? letter_to_miss(vowel, phrases[0])
                             : 0;
        return miss != 0 ? key(miss) : spin(random);
    }
    if (!closing_the_stage() && earning && spin_worth(phrases) > 0)
        return spin(random);
    const size_t guess = last_stage() ? 2 : 1;
    if (solve_button_usable() && !phrases.empty() && phrases.size() <= guess)
        return solve();
    if (const int vowel = vowel_toward_solving(phrases))
        return key(vowel);
    return spin(random);
}

// After a find: spin again, buy a vowel or solve.
Move after_a_find(const std::vector<std::string> &phrases, std::mt19937 &random)
{
    if (level() == LEVEL_HARD)
        return hard_after_a_find(phrases, random);
    const bool worth_spinning = spin_worth(phrases) > 0 && consonant_left(phrases);
    if (solve_button_usable() && knows_phrase(phrases) && (!worth_spinning || covered_cells() <= 4))
        return solve();
    const std::vector<int> vowels = untried(vowel);
    if (vowels.empty() || own_cash() < VOWEL_PRICE)
        return spin(random);
    if (level() == LEVEL_NORMAL) {
        const int best = likeliest(vowels, phrases);
        if (phrases.size() > 1 && phrases.size() <= 12 && covered_cells() <= 8 &&
            chance_of(best, phrases) >= 0.6)
            return key(best);
    } else if (chance(0.3, random)) {
        return key(one_of(vowels, random));
    }
    return spin(random);
}

// After a prize with nothing found yet: a consonant, or the solve attempt
// once only vowels are covered. The hard computer, behind in the last
// stage with nothing left to earn or the lead out of reach, passes the
// turn with a consonant the board shows cannot be there.
Move after_a_prize(const std::vector<std::string> &phrases, std::mt19937 &random)
{
    const std::vector<int> consonants = untried(consonant);
    if (only_vowels_hidden()) {
        if (level() == LEVEL_HARD && last_stage() && !leading() && !consonants.empty())
            return key(consonants[0]);
        return solve();
    }
    if (const int miss = out_of_reach(phrases) ? letter_to_miss(consonant, phrases[0]) : 0)
        return key(miss);
    return key(consonant_to_pick(phrases, random));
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
    if (game.consonant_count == 0)
        return after_a_prize(phrases, random);
    return after_a_find(phrases, random);
}
