// The rules every player can see at the table, in one place: the wheel's
// fields, the price of a vowel, when the solve button may be used and whether only vowels are
// still covered. The turn rules play by them, the computer players plan by
// them and the help screen states them; the stages of a game are
// STAGE_COUNT of the game record.
#pragma once

// The prize under the pointer for each segment index (wheel_angle + 8) / 18:
// -1 BANKRUT, 0 STOP, otherwise the prize per consonant. Entries 0 and 20
// are both STOP and together form the one segment around 0/360 units, so
// the wheel shows twenty fields, each as likely to come up as the others.
inline constexpr int prize_table[21] = {0,   100, 300, 250,  1000, -1,  100, 250, 50,  150, 400,
                                        200, 50,  300, 1500, -1,   150, 400, 200, 500, 0};
constexpr int WHEEL_FIELDS = 20;

// What a vowel costs, once per pick, when it is in the phrase.
constexpr int VOWEL_PRICE = 200;

// Right after a found consonant the solve button may be used while at most
// this many letters are still covered.
constexpr int SOLVE_COVERED_MOST = 5;

// Letters are still covered, and not one of them is a consonant: the spin
// that follows opens the solve attempt. The hint beside the keys tells
// every player so.
bool only_vowels_hidden();

// Whether the solve button may be used now: right after a found consonant
// while SOLVE_COVERED_MOST or fewer letters are hidden, or after any prize
// while only vowels are hidden.
bool solve_button_usable();
