// The computer's hand on the pointer, and its seats.
//
// The hand moves in steps of a sixtieth of a second, so that the frame loop
// can wait between them as it waits for a person's input. Before each move
// it thinks, then glides to the place of the move and presses there: a
// click is the button down for one capture, like a typed letter's; a spin
// holds it on the wheel as long as the strength chosen. Thinking starts when
// the game takes input again after the move before: captures come at least
// every step while the hand is in play, so a longer gap means the game was
// busy (the wheel turned, letters were uncovered, a help screen was held),
// and the hand thinks afresh from where it is. Waits the frame loop makes
// for the hand's next step (computer_hand_due) do not count.
#include "computer/computer.h"

#include "computer/plan.h"
#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "platform/platform.h"
#include "record/game_state.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

constexpr double STEP = 1.0 / 60;
constexpr double THINK_SHORTEST = 0.4, THINK_LONGEST = 0.9;
constexpr double GLIDE_SPEED = 1400;  // pixels a second
constexpr double GLIDE_SHORTEST = 0.15, GLIDE_LONGEST = 0.45;
constexpr double BUSY_GAP = 0.1;
// Times this close count as the same: a wait for what is left of a phase
// may end a rounding error short of it.
constexpr double SAME_TIME = 1e-6;

// Where each move is made: the wheel, a key's middle, the solve button.
constexpr int WHEEL_X = 680, WHEEL_Y = 485;
constexpr int SOLVE_X = 460, SOLVE_Y = 583;

enum class Phase { THINKING, GLIDING, PRESSING, RELEASED };

struct HandState {
    Phase phase = Phase::RELEASED;
    double since = 0;   // when the phase began
    double length = 0;  // how long it lasts: the think, the glide, the hold
    double x = 620, y = 420, from_x = 0, from_y = 0, to_x = 0, to_y = 0;
    int captures_down = 0;  // captures that showed the button down in this press
    double last_capture = -1;
    double quiet_until = -1;  // the frame loop waits for the hand's next step until then
    int player = -1;          // the seat it plays for now
    Move move;
    std::mt19937 random{unsigned(std::chrono::steady_clock::now().time_since_epoch().count())};
};
HandState hand;

// Whether the phase has lasted its length at `now`.
bool over(double now) { return now - hand.since >= hand.length - SAME_TIME; }

void begin(Phase phase, double now, double length)
{
    hand.phase = phase;
    hand.since = now;
    hand.length = length;
}

void think(double now)
{
    begin(Phase::THINKING, now,
          std::uniform_real_distribution<double>(THINK_SHORTEST, THINK_LONGEST)(hand.random));
}

void glide_to_move(double now)
{
    hand.move = choose_move(hand.random);
    switch (hand.move.kind) {
    case Move::SPIN: hand.to_x = WHEEL_X, hand.to_y = WHEEL_Y; break;
    case Move::SOLVE: hand.to_x = SOLVE_X, hand.to_y = SOLVE_Y; break;
    case Move::KEY:
        hand.to_x = game.key_x[hand.move.key] + 14;
        hand.to_y = game.key_y[hand.move.key] + 17;
        break;
    }
    hand.from_x = hand.x;
    hand.from_y = hand.y;
    const double distance = std::hypot(hand.to_x - hand.x, hand.to_y - hand.y);
    begin(Phase::GLIDING, now, std::clamp(distance / GLIDE_SPEED, GLIDE_SHORTEST, GLIDE_LONGEST));
}

// The whole steps in `elapsed` seconds.
double steps_in(double elapsed) { return std::floor(elapsed / STEP + SAME_TIME); }

// The glide's place after `elapsed` seconds, counted in whole steps: slow
// at both ends.
void glide(double elapsed)
{
    const double t = std::min(steps_in(elapsed) * STEP / hand.length, 1.0);
    const double eased = t * t * (3 - 2 * t);
    hand.x = hand.from_x + (hand.to_x - hand.from_x) * eased;
    hand.y = hand.from_y + (hand.to_y - hand.from_y) * eased;
}

}  // namespace

// At an online table the computer's seats are played by the screen that runs
// the game; the others see its moves come from the table.
bool computer_has_turn()
{
    return game.stage_no <= STAGE_COUNT && game.computer_seat[game.current_player] == 1 &&
           game.question_open == 0 && (game.table_seat == 0 || game.table_host == 1);
}

void move_computer_hand(PointerState &state)
{
    const double now = clock_now();
    const bool busy_meanwhile = now - std::max(hand.last_capture, hand.quiet_until) > BUSY_GAP;
    hand.last_capture = now;
    if (hand.player != game.current_player) {
        hand.player = game.current_player;
        think(now);
    } else if (hand.phase == Phase::RELEASED || (busy_meanwhile && hand.phase != Phase::PRESSING)) {
        think(now);
    }
    bool down = false;
    switch (hand.phase) {
    case Phase::THINKING:
        if (over(now))
            glide_to_move(now);
        break;
    case Phase::GLIDING:
        glide(now - hand.since);
        if (over(now)) {
            begin(Phase::PRESSING, now, hand.move.kind == Move::SPIN ? hand.move.hold : 0);
            hand.captures_down = 0;
        }
        break;
    default: break;
    }
    if (hand.phase == Phase::PRESSING) {
        // A spin's hold is timed from the pass that takes the press, so that
        // the wheel's charge sees it down for the same number of its frames
        // however the passes before fell.
        if (hand.captures_down == 1)
            hand.since = now;
        if (hand.captures_down > 0 && over(now)) {
            begin(Phase::RELEASED, now, 0);
        } else {
            down = true;
            ++hand.captures_down;
        }
    }
    state.x = int(std::lround(hand.x));
    state.y = int(std::lround(hand.y));
    state.buttons = down ? 1 : 0;
    show_computer_hand();
}

// The time until the hand's next step; a wait that long is the frame
// loop's own, not the game being busy.
static double due_in(double elapsed)
{
    double due = 0;
    switch (hand.phase) {
    case Phase::THINKING: due = hand.length - elapsed; break;
    case Phase::GLIDING: due = (steps_in(elapsed) + 1) * STEP - elapsed; break;
    case Phase::PRESSING: due = hand.captures_down < 2 ? 0.0 : hand.length - elapsed; break;
    default: break;
    }
    return due > SAME_TIME ? due : 0;
}

double computer_hand_due()
{
    const double now = clock_now();
    const double due = due_in(now - hand.since);
    hand.quiet_until = now + due;
    return due;
}

void show_computer_hand()
{
    if (computer_has_turn())
        set_overlay(&sheet::COMPUTER_HAND, int(std::lround(hand.x)), int(std::lround(hand.y)));
    else
        set_overlay(nullptr, 0, 0);
}

void toggle_computer_seat(int player)
{
    int level = LEVEL_NORMAL;
    for (int seat = 0; seat < PLAYER_COUNT; ++seat)
        if (game.computer_seat[seat])
            level = game.computer_level[seat];
    game.computer_seat[player] = 1 - game.computer_seat[player];
    game.computer_level[player] = level;
    hand.player = -1;
}

void next_computer_level()
{
    const int level = (game.computer_level[0] + 1) % 3;
    for (int &seat_level : game.computer_level)
        seat_level = level;
}

void seed_computer(unsigned seed)
{
    hand = HandState{};
    hand.random.seed(seed);
}
