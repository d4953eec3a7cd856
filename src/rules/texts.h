// What the turn rules tell the players: the prompt under the keys, the hint
// beside them and the messages of the message line. The one place to edit
// these texts.
#pragma once

// The prompt while no solve attempt runs: after a spin, with the consonant
// still to pick; after the consonant, with six or more letters hidden; and
// after it with five or fewer, when the solve button may be used. Once only
// vowels are hidden, no consonant is left to pick and the button is usable.
inline constexpr const char *PROMPT_PICK = "Wybierz spółgłoskę lub kup samogłoskę";
inline constexpr const char *PROMPT_BUY_OR_SPIN = "Kup samogłoskę lub zakręć kołem ";
inline constexpr const char *PROMPT_BUY_SPIN_OR_SOLVE =
    "Kup samogłoskę, zakręć kołem lub odgadnij hasło";
inline constexpr const char *PROMPT_BUY_OR_SOLVE = "Kup samogłoskę lub odgadnij hasło";
// The prompt during a solve attempt.
inline constexpr const char *PROMPT_SOLVING = "Wstaw literki hasła";

// The hint beside the keys; once only vowels are hidden, a prize opens the
// solve attempt.
inline constexpr const char *HINT_SPIN = "Zakręć kołem >>>";
inline constexpr const char *HINT_SPIN_AND_SOLVE = "Zakręć kołem i odgadnij hasło >>>";

// While the computer plays the seat to move, the line under the keys names
// it and says what it does, instead of asking: before its spin, while it
// picks the spin's letter, once it may buy a vowel, spin or solve, and in
// its solve attempt. Each takes the player's number from 1.
inline constexpr const char *COMPUTER_SPINS = "Gracz %d (komputer) kręci kołem";
inline constexpr const char *COMPUTER_PICKS = "Gracz %d (komputer) wybiera literę";
inline constexpr const char *COMPUTER_CHOOSES = "Gracz %d (komputer) decyduje, co dalej";
inline constexpr const char *COMPUTER_SOLVES = "Gracz %d (komputer) odgaduje hasło";

// The message line. A pick's outcome: a vowel without its price, a letter
// that is not in the puzzle.
inline constexpr const char *MESSAGE_NO_CASH = "Masz za mało kasy";
inline constexpr const char *MESSAGE_MISS = "Nie ma takiej litery";
// A refused move, saying what to do instead: a letter before the spin (or
// a second consonant, or a letter after it, before the next spin); the
// greyed solve button before a found consonant, or with too many letters
// still hidden.
inline constexpr const char *MESSAGE_SPIN_FIRST = "Zakręć kołem";
inline constexpr const char *MESSAGE_CONSONANT_FIRST = "Najpierw spółgłoska";
inline constexpr const char *MESSAGE_TOO_MANY_HIDDEN = "Zostało za dużo liter";
// Whose turn it is, until that player acts; who completed the phrase, while
// it stays up; and at the end, the winner (the most cash; a tie names the
// players who share it). Each takes the players' numbers from 1. Every
// message fits the line: at most 208 pixels wide in the large face.
inline constexpr const char *MESSAGE_TURN = "Kolej gracza %d";
inline constexpr const char *MESSAGE_SOLVED = "Odgadł gracz %d";
inline constexpr const char *MESSAGE_WINNER = "Wygrywa gracz %d";
inline constexpr const char *MESSAGE_TIE_OF_TWO = "Remis: gracze %d i %d";
inline constexpr const char *MESSAGE_TIE_OF_THREE = "Remis trzech graczy";

// Said aloud for a player who does not see the table (announce), besides
// the messages: a stage begins, with its number, the number of stages and
// its category; a stage ends, with its number; the game ends, before the
// winner's message.
inline constexpr const char *SAID_STAGE = "Etap %d z %d, kategoria: %s";
inline constexpr const char *SAID_STAGE_END = "Koniec etapu %d z %d";
inline constexpr const char *SAID_GAME_OVER = "Koniec gry. ";

// The notices about the program: a seat that changed hands (its number from
// 1, and the computer's level), the computer's level moved on, and a click
// on the speaker mark where no sound device was found.
inline constexpr const char *NOTICE_COMPUTER_SEAT = "Gracz %d: komputer, poziom %s";
inline constexpr const char *NOTICE_PERSON_SEAT = "Gracz %d: człowiek";
inline constexpr const char *NOTICE_LEVEL = "Poziom komputera: %s";
inline constexpr const char *NOTICE_NO_SOUND_DEVICE = "Brak urządzenia dźwiękowego";
// The computer's levels by name, easy to hard.
inline constexpr const char *LEVEL_NAMES[] = {"łatwy", "średni", "trudny"};
