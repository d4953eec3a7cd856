// The computer's choice of its next move, from what the table shows.
#pragma once

#include <random>
#include <string>
#include <vector>

struct Move {
    enum Kind { SPIN, KEY, SOLVE } kind = SPIN;
    int key = 0;      // KEY: the letter's key, 1..32
    double hold = 0;  // SPIN: how long the button stays down on the wheel, in seconds
};

// The move of the player whose turn it is, at that seat's level.
Move choose_move(std::mt19937 &random);

// The phrases of the stage's category that fit the board as it shows: the
// same cells hold letters, the uncovered ones show the same letters, and no
// covered cell holds a letter already tried.
std::vector<std::string> fitting_phrases();
