// The wheel spin: the power charge while the button is held, the turning
// with its clicks and slow-down, the swing back, and the prize under the
// pointer.
//
// The spin is one blocking call with frames of its own, each followed by
// its rest; the frames keep to a schedule, so a frame lasts its rest
// whatever the time to draw it, and the spin its designed time.
// The wheel turns one degree unit per frame, T + 5 frames in all, where the
// travel T = 18 (n + 5 + r) comes from the n charge frames and a random
// 0..4; it then swings back five units. From a resting angle (a multiple
// of 18) it therefore always comes to rest on a multiple of 18 again, and
// lands T / 18 segments further on.
#include "wheel/wheel.h"

#include "board/board.h"
#include "board/table_areas.h"
#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "platform/platform.h"
#include "record/digest.h"
#include "record/game_state.h"
#include "rules/rules.h"

#include <algorithm>

namespace {

// The values of one spin from its release on.
struct Spin {
    int travel;              // T: degree units to turn before the overshoot, 90..900
    int power;               // P: pixels of meter bar left; counts down as it drains
    int drain_period;        // D: frames between drain steps; 0 when nothing was charged
    int slow_down;           // K: the slow-down comes every 18 K frames; K falls to 1
    int segment;             // index into prize_table under the pointer
    float delay;             // seconds of rest after a frame, carried frame to frame
    FrameSchedule schedule;  // the turning and swing back, from the release on
};

// Before frame 100 the delay is set afresh on every frame from 11 on, by the
// last of these rows that has started and whose travel threshold the spin
// passes: the stronger the spin, the shorter its steps. The rows are taken
// in this order, so the row of frame 17 overrides the one of frame 19.
struct DelayRow {
    int from_frame;
    int travel_above;
    float delay;
};

constexpr DelayRow DELAY_ROWS[] = {
    {11, 200, 0.007f}, {19, 300, 0.0065f}, {17, 400, 0.006f}, {25, 500, 0.0055f},
    {31, 600, 0.005f}, {35, 700, 0.0045f}, {37, 800, 0.004f},
};

// The spin readout's label for a prize, STOP (0) and BANKRUT (-1).
struct ResultLabel {
    const char *format;
    unsigned char r, g, b;
};

constexpr ResultLabel RESULT_LABELS[] = {
    {"BANKRUT", 250, 50, 0},  // value -1
    {"STOP", 200, 200, 250},  // value 0
    {" %d", 200, 200, 0},     // a prize
};

// One frame per poll while the button stays down, at most CHARGE_FRAMES: each frame
// adds a bar piece three pixels long, a shade brighter than the last.
// Returns the number of charge frames; a click released before the spin
// began (no button down now) charges nothing.
int charge_meter()
{
    if (game.mouse_state.buttons == 0)
        return 0;
    poll_mouse();
    int frames = 0;
    FrameSchedule schedule;
    for (int shade = 100;; shade += 3) {
        draw_meter_label();
        draw_line(shade + 298, 398, shade + 301, 398, al_map_rgb(0, shade, shade), 13);
        ++frames;
        present_frame();
        schedule.rest(0.03);
        if (game.mouse_state.buttons == 0)
            break;
        poll_mouse();
        if (frames == CHARGE_FRAMES)
            break;
    }
    return frames;
}

// The charge's frames as a table carries them, in thousandths of the meter.
int charge_in_thousandths(int charge_frames)
{
    return (charge_frames * TableMove::FULL_CHARGE + CHARGE_FRAMES / 2) / CHARGE_FRAMES;
}

// The spin's random addition, 0..4. At an online table every screen turns
// the wheel for the same move, so there it follows from the table as the
// spin finds it and from the charge, the same on every screen.
int random_addition(int charge_frames)
{
    if (game.table_seat == 0)
        return next_random() % 5;
    Digest digest;
    digest.add(game.stage_no);
    digest.add(game.puzzle_text.data(), game.puzzle_text.size());
    digest.add(game.cell_face);
    digest.add(game.key_used);
    digest.add(game.player_cash);
    digest.add(game.current_player);
    digest.add(charge_frames);
    return static_cast<int>(digest.value % 5);
}

// The release: the marker beside the keys goes, the player's consonant count
// starts afresh, and the random addition fixes how far the wheel will turn.
Spin release(int charge_frames)
{
    restore_background(TURN_MARKER_AREA);
    end_turn_announcement();
    game.consonant_count = 0;
    const int extra = random_addition(charge_frames);
    Spin spin{};
    spin.travel = 18 * (charge_frames + 5 + extra);
    spin.power = 3 * charge_frames;
    spin.drain_period = spin.power > 0 ? spin.travel / spin.power : 0;
    spin.slow_down = std::max(spin.travel / 100, 1);
    return spin;
}

// The pointer is bent for the first eleven frames and then while a peg
// passes it, frames 7 to 11 of every 18.
bool pointer_deflected(int frame) { return frame <= 11 || (frame - 7) % 18 <= 4; }

// One degree unit on; past 360 the wheel wraps to 1.
void step_wheel(Spin &spin)
{
    ++game.wheel_angle;
    if (game.wheel_angle > 360) {
        game.wheel_angle = 1;
        spin.segment = 0;
    } else {
        spin.segment = (game.wheel_angle + 8) / 18;
    }
}

// The rest after frame `frame`: quick steps at first, then ever more
// frequent slow-downs of 1 ms, then 0.5 ms more per frame over the last 40
// frames of the travel and 1.5 ms more over its last ten and the overshoot.
// Frame 10, and every frame from 100 on, keeps the delay it had.
void set_step_delay(Spin &spin, int frame)
{
    if (frame <= 9)
        spin.delay = 0.009f;
    if (frame >= 11 && frame <= 99) {
        for (const DelayRow &row : DELAY_ROWS)
            if (row.from_frame <= frame && spin.travel > row.travel_above)
                spin.delay = row.delay;
    }
    if (frame % (18 * spin.slow_down) == 0) {
        spin.delay += 0.001;
        spin.slow_down = std::max(spin.slow_down - 1, 1);
    }
    if (spin.travel - frame <= 39) {
        spin.delay += 0.0005;
        if (spin.travel - frame <= 9)
            spin.delay += 0.001;
    }
}

// The spin readout names the segment under the pointer.
void show_readout(int segment)
{
    const int value = prize_table[segment];
    const ResultLabel &label = RESULT_LABELS[(value > 0) - (value < 0) + 1];
    restore_background(READOUT_AREA);
    draw_text(game.font_large, al_map_rgb(label.r, label.g, label.b), 495, 412, ALLEGRO_ALIGN_RIGHT,
              label.format, value);
}

// The meter empties from the right, one pixel column per step: the step made
// with power p leaves the bar reaching to x 398 + p. The empty interior ends
// at x 518; a full bar reaches three pixels further, over the frame, and
// those columns are emptied by copying the frame back from the background.
void drain_meter(Spin &spin)
{
    const int p = spin.power;
    if (p < 120)
        draw_sprite(sheet::DRAIN_COVER.without_left(p), p + 398, 385);
    else if (p < 123)
        restore_background(p + 398, 385, 123 - p, 25);
    --spin.power;
    draw_meter_label();
}

// One turning frame: the wheel and pointer as they stand, then the step,
// with the click four frames before each new segment, the readout renewed
// as the segment changes, and the meter drained every D frames.
void turn_frame(Spin &spin, int frame)
{
    draw_wheel(game.wheel_angle);
    draw_pointer(pointer_deflected(frame));
    step_wheel(spin);
    set_step_delay(spin, frame);
    if (frame >= 6 && (frame - 6) % 18 == 0)
        play_sound(game.sample_wheel_click, 1.0f, 1.0f);
    if ((frame + 8) % 18 == 0)
        show_readout(spin.segment);
    if (spin.drain_period > 0 && frame % spin.drain_period == 0 && spin.power >= 0)
        drain_meter(spin);
    present_frame();
    spin.schedule.rest(spin.delay);
}

// T + 5 frames: the travel and five units of overshoot.
void turn(Spin &spin)
{
    for (int frame = 1; frame <= spin.travel + 5; ++frame)
        turn_frame(spin, frame);
}

// The swing back: a last, softer click, then five frames drawing the wheel
// one unit further back each, each rest 10 ms longer than the one before.
// The segment stays the one the turning ended on.
void settle(Spin &spin)
{
    play_sound(game.sample_wheel_click, 0.6f, 1.0f);
    for (int frame = 0; frame < 5; ++frame) {
        draw_wheel(game.wheel_angle);
        draw_pointer(false);
        --game.wheel_angle;
        present_frame();
        spin.delay += 0.01;
        spin.schedule.rest(spin.delay);
    }
}

}  // namespace

void draw_pointer(bool deflected)
{
    if (deflected)
        draw_sprite(sheet::POINTER_DEFLECTED, 580, 368);
    else
        draw_sprite(sheet::POINTER_REST, 579, 368);
}

// The whole spin, from the charge to the result: the wheel's segment gives
// the spin's value, and the player's letter phase begins.
void spin_wheel()
{
    restore_background(40, 522, 450, 22);  // the prompt line and spin hint
    const int charge_frames = charge_meter();
    report_move(TableMove::SPIN, charge_in_thousandths(charge_frames));
    Spin spin = release(charge_frames);
    turn(spin);
    settle(spin);
    game.spin_value = prize_table[spin.segment];
    game.letter_phase = 1;
    game.wheel_locked = 1;
}
