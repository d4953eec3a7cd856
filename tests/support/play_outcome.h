// What a few passes of the game leave that a player could tell apart, for
// tests that play one moment two ways (a click and a typed letter, a slow
// click and a quick one) and compare.
#pragma once

#include "support/harness.h"

#include "record/game_state.h"

#include <vector>

// What a few passes leave that a player could tell apart.
struct Outcome {
    std::vector<int> cash, keys_used, faces;
    int consonant_count, letter_phase, current_player, last_pick, solve_mode, spin_value;
    int wheel_angle, presents;
    std::vector<double> rests;
    size_t sounds;

    bool operator==(const Outcome &) const = default;
};

inline Outcome outcome(const TestGame &test)
{
    Outcome o{};
    o.cash.assign(game.player_cash, game.player_cash + PLAYER_COUNT);
    o.keys_used.assign(game.key_used + 1, game.key_used + KEY_COUNT + 1);
    o.faces.assign(game.cell_face + 1, game.cell_face + CELL_COUNT + 1);
    o.consonant_count = game.consonant_count;
    o.letter_phase = game.letter_phase;
    o.current_player = game.current_player;
    o.last_pick = game.last_pick;
    o.solve_mode = game.solve_mode;
    o.spin_value = game.spin_value;
    o.wheel_angle = game.wheel_angle;
    o.presents = test.presents;
    o.rests = test.rests;
    o.sounds = test.sounds.size();
    return o;
}
