// The controls about the program (quit, sound, the window, the seats and
// the computer's level, the title's skip) answer at once at every moment of
// the game: each control is sent at each moment, and its effect must be
// there by the game's next rest, wait or capture. After every quit nothing
// more is presented, the loop the game was in ends, and the game kept
// reloads as a board that agrees with its puzzle and keys.
#include "support/files.h"
#include "support/rules_support.h"

#include "computer/computer.h"
#include "program/program.h"
#include "puzzle/saved_game.h"
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// What the controls can change, read at the game's first rest, wait or
// capture after a control was sent.
struct Effect {
    int quitting, sound_off, window_switches, title_skipped, level;
    int seats[PLAYER_COUNT];
    std::string notice;
    bool operator==(const Effect &) const = default;
};

Effect effect_now(const TestGame &test)
{
    return {game.quitting,
            game.sound_off,
            test.window_switches,
            game.title_skipped,
            game.computer_level[0],
            {game.computer_seat[0], game.computer_seat[1], game.computer_seat[2]},
            game.notice};
}

// A moment of the game: `play` sets the game up, then runs the game's own
// code through the moment, calling `arrived` from a hook of the script the
// first time the moment has come.
struct Moment {
    const char *name;
    bool title;  // on the title, a press skips it instead of acting on the table
    void (*play)(TestGame &test, const std::function<void()> &arrived);
};

// Runs passes until the game quits; enough passes for any moment below.
void run_passes()
{
    for (int pass = 0; pass < 400 && run_frame(); ++pass) {
    }
}

// A stage ready for its first spin, the first player a person.
void stage_ready()
{
    game.puzzle_ready = 1;
    game.category_no = 2;
    load_board("ALA MA KOTA");
    game.player_cash[0] = 500;
}

// The person holds the wheel for ten captures; the spin follows.
void person_spins(TestGame &test)
{
    stage_ready();
    test.randoms = {3};
    test.mouse(680, 500, 1);
    test.controls.clear();
    test.on_mouse_capture = [&test](int captures) {
        if (captures >= 10)
            test.mouse_input.buttons = 0;
    };
}

// The person clicks `letter`'s key after a prize of 300.
void person_picks(TestGame &test, char letter)
{
    stage_ready();
    spun(300);
    const int key = key_of_byte(letter);
    test.mouse(game.key_x[key] + 14, game.key_y[key] + 17, 1);
    test.controls.clear();
    test.on_wait = [&test](double) { test.mouse_input.buttons = 0; };
}

// Calls `arrived` once, at the first rest for which `now` holds.
void at_rest(TestGame &test, const std::function<void()> &arrived, std::function<bool(double)> now)
{
    test.on_rest = [&test, arrived, now](double seconds) {
        if (now(seconds)) {
            test.on_rest = nullptr;
            arrived();
        }
    };
}

// Likewise at the first wait for input for which `now` holds.
void at_wait(TestGame &test, const std::function<void()> &arrived, std::function<bool(double)> now)
{
    test.on_wait = [&test, arrived, now](double seconds) {
        if (now(seconds)) {
            test.on_wait = nullptr;
            arrived();
        }
    };
}

bool any(double) { return true; }

// The computer plays the first seat, a normal hand.
void computer_to_move()
{
    stage_ready();
    game.computer_seat[0] = 1;
    game.computer_level[0] = LEVEL_NORMAL;
    seed_computer(7);
}

const Moment MOMENTS[] = {
    {"Title", true,
     [](TestGame &test, const std::function<void()> &arrived) {
         at_rest(test, arrived, [&test](double) { return test.rests.size() == 50; });
         play_intro();
     }},
    {"Charge", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         person_spins(test);
         at_rest(test, arrived, [](double seconds) { return seconds == 0.03; });
         run_passes();
     }},
    {"Turn", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         person_spins(test);
         at_rest(test, arrived, [](double seconds) { return seconds > 0.002 && seconds < 0.02; });
         run_passes();
     }},
    {"Settle", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         // The swing back begins with a softer click.
         person_spins(test);
         at_rest(test, arrived, [&test](double) {
             return !test.sounds.empty() && test.sounds.back().gain == 0.6f;
         });
         run_passes();
     }},
    {"Uncovering", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         person_picks(test, 'A');
         at_rest(test, arrived, [](double seconds) { return seconds == 0.5; });
         run_passes();
     }},
    {"ComputerThinks", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         computer_to_move();
         at_wait(test, arrived, [](double seconds) { return seconds > 0.1; });
         run_passes();
     }},
    {"ComputerGlides", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         // Once it has thought (the passes wait for its next step), the
         // hand moves at every pass: the passes rest.
         computer_to_move();
         test.on_wait = [&test, arrived](double seconds) {
             if (seconds > 0.1)
                 at_rest(test, arrived, [](double) { return true; });
         };
         run_passes();
     }},
    {"ComputerPresses", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         // The computer's first move is a spin: its hand holds the wheel.
         computer_to_move();
         at_rest(test, arrived, [](double seconds) { return seconds == 0.03; });
         run_passes();
     }},
    {"StageEnd", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         person_picks(test, 'K');
         tried_before("ALMOT");
         at_rest(test, arrived, [](double seconds) { return seconds == 2.0; });
         run_passes();
     }},
    {"GameOver", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         game.stage_no = 4;
         game.puzzle_ready = 1;
         at_wait(test, arrived, any);
         run_passes();
     }},
    {"HelpHeld", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         stage_ready();
         test.mouse(205, 583, 1);
         test.controls.clear();
         at_wait(test, arrived, [](double) { return game.help_shown == 1; });
         run_passes();
     }},
    {"Question", false,
     [](TestGame &test, const std::function<void()> &arrived) {
         stage_ready();
         tried_before("K");
         at_wait(test, arrived, any);
         if (ask_to_continue() != ANSWER_QUIT)
             run_passes();
     }},
};

// A control and what it changes: `send` gives it to the script, `expect`
// turns the effect before it into the one expected after it.
struct ControlCase {
    const char *name;
    void (*send)(TestGame &test);
    void (*expect)(Effect &effect, const Moment &moment);
};

void quits(Effect &effect, const Moment &) { effect.quitting = 1; }

// A press on the table's exit button, speaker mark or a box: on the title
// any press skips it.
void press_quits(Effect &effect, const Moment &moment)
{
    (moment.title ? effect.title_skipped : effect.quitting) = 1;
}

void switches_sound(Effect &effect)
{
    if (audio_available)
        effect.sound_off = 1 - effect.sound_off;
    else
        effect.notice = "Brak urządzenia dźwiękowego";
}

const char *const LEVELS[] = {"łatwy", "średni", "trudny"};

// A seat changes hands; it takes the level the other computer seats play
// at, normal where there are none.
void toggles_seat(Effect &effect, int seat)
{
    int level = LEVEL_NORMAL;
    for (int other = 0; other < PLAYER_COUNT; ++other)
        if (effect.seats[other] == 1)
            level = game.computer_level[other];
    if (seat == 0)
        effect.level = level;
    effect.seats[seat] = 1 - effect.seats[seat];
    effect.notice = "Gracz " + std::to_string(seat + 1) +
                    (effect.seats[seat] ? std::string(": komputer, poziom ") + LEVELS[level]
                                        : std::string(": człowiek"));
}

void ctrl_with(TestGame &test, int keycode)
{
    test.key(ALLEGRO_KEY_LCTRL, true);
    test.key(keycode, true);
}

const ControlCase CONTROLS[] = {
    {"Escape", [](TestGame &test) { test.key(ALLEGRO_KEY_ESCAPE, true); }, quits},
    // Pressed where the pointer already was, the button held before (on the
    // wheel, say) is let go first.
    {"ExitClick",
     [](TestGame &test) {
         test.mouse(80, 583, 0);
         test.mouse(80, 583, 1);
     },
     press_quits},
    {"InstantExitClick", [](TestGame &test) { test.quick_click(80, 583); }, press_quits},
    {"CloseBox",
     [](TestGame &test) {
         test.controls.push_back({Control::QUIT, 0, 0, 0});
     },
     quits},
    {"F3", [](TestGame &test) { test.key(ALLEGRO_KEY_F3, true); },
     [](Effect &effect, const Moment &) { switches_sound(effect); }},
    {"SpeakerClick", [](TestGame &test) { test.quick_click(20, 16); },
     [](Effect &effect, const Moment &moment) {
         if (moment.title)
             effect.title_skipped = 1;
         else
             switches_sound(effect);
     }},
    {"F11", [](TestGame &test) { test.key(ALLEGRO_KEY_F11, true); },
     [](Effect &effect, const Moment &) { ++effect.window_switches; }},
    {"Ctrl1", [](TestGame &test) { ctrl_with(test, ALLEGRO_KEY_1); },
     [](Effect &effect, const Moment &moment) {
         toggles_seat(effect, 0);
         effect.title_skipped |= moment.title;  // Ctrl is a key, which skips it
     }},
    {"Ctrl2", [](TestGame &test) { ctrl_with(test, ALLEGRO_KEY_2); },
     [](Effect &effect, const Moment &moment) {
         toggles_seat(effect, 1);
         effect.title_skipped |= moment.title;
     }},
    {"Ctrl3", [](TestGame &test) { ctrl_with(test, ALLEGRO_KEY_3); },
     [](Effect &effect, const Moment &moment) {
         toggles_seat(effect, 2);
         effect.title_skipped |= moment.title;
     }},
    {"Ctrl0", [](TestGame &test) { ctrl_with(test, ALLEGRO_KEY_0); },
     [](Effect &effect, const Moment &moment) {
         effect.level = (effect.level + 1) % 3;
         effect.notice = std::string("Poziom komputera: ") + LEVELS[effect.level];
         effect.title_skipped |= moment.title;
     }},
    {"ClickOnABox", [](TestGame &test) { test.quick_click(400, 320); },
     [](Effect &effect, const Moment &moment) {
         if (moment.title)
             effect.title_skipped = 1;
         else
             toggles_seat(effect, 1);
     }},
    {"TitleSkip", [](TestGame &test) { test.key(ALLEGRO_KEY_X, true); },
     [](Effect &effect, const Moment &moment) { effect.title_skipped |= moment.title; }},
};

struct Case {
    const Moment *moment;
    const ControlCase *control;
};

std::vector<Case> every_case()
{
    std::vector<Case> cases;
    for (const Moment &moment : MOMENTS)
        for (const ControlCase &control : CONTROLS)
            cases.push_back({&moment, &control});
    return cases;
}

// One game, its display and assets, for every case: each case starts from
// the record as the game left start-up, with a fresh script.
class ProgramControls : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        shared = new TestGame;
        started = game;
    }
    static void TearDownTestSuite()
    {
        delete shared;
        shared = nullptr;
    }
    void SetUp() override
    {
        game = started;
        static_cast<ScriptedPlatform &>(*shared) = ScriptedPlatform{};
        shared->really_play = false;
        use_scripted_platform(*shared);
        skip_drawing(false);
        set_overlay(nullptr, 0, 0);
        target_screen();
    }
    static TestGame *shared;
    static GameState started;
};
TestGame *ProgramControls::shared;
GameState ProgramControls::started;

// The game kept as the program ends reloads, into a fresh record, as a
// board that agrees with its puzzle and keys (load_saved_game checks it);
// a game over, or a quit before a stage began, keeps none.
void expect_kept_game_reloads(const Moment &moment)
{
    ScratchFolder scratch;
    saved_game_file = (scratch.dir / "saved-game.txt").string();
    keep_game_in_progress();
    const int stage = game.stage_no;
    const int cash = game.player_cash[0];
    if (stage <= 3) {
        game = GameState{};
        EXPECT_TRUE(load_saved_game()) << moment.name;
        EXPECT_EQ(game.stage_no, stage);
        EXPECT_EQ(game.player_cash[0], cash);
    }
    saved_game_file.clear();
}

TEST_P(ProgramControls, AnswerWithinOnePass)
{
    const Moment &moment = *GetParam().moment;
    const ControlCase &control = *GetParam().control;
    TestGame &test = *shared;
    Effect expected{}, seen{};
    bool sent = false, seen_yet = false;
    int presents_when_sent = 0;
    // The effect is read at the first rest, wait or capture after the
    // control was sent; a control that does not quit is followed by a quit,
    // so that every moment ends at once.
    const auto look = [&] {
        if (!sent || seen_yet)
            return;
        seen_yet = true;
        seen = effect_now(test);
        if (seen.quitting == 0)
            test.controls.push_back({Control::QUIT, 0, 0, 0});
    };
    const auto arrived = [&] {
        expected = effect_now(test);
        control.expect(expected, moment);
        control.send(test);
        sent = true;
        presents_when_sent = test.presents;
        const auto rest_hook = test.on_rest;
        test.on_rest = [&, rest_hook](double seconds) {
            look();
            if (rest_hook)
                rest_hook(seconds);
        };
        const auto wait_hook = test.on_wait;
        test.on_wait = [&, wait_hook](double seconds) {
            look();
            if (wait_hook)
                wait_hook(seconds);
        };
        const auto capture_hook = test.on_mouse_capture;
        test.on_mouse_capture = [&, capture_hook](int captures) {
            look();
            if (capture_hook)
                capture_hook(captures);
        };
    };
    moment.play(test, arrived);
    ASSERT_TRUE(sent) << "the moment " << moment.name << " never came";
    look();
    EXPECT_EQ(seen, expected) << control.name << " at " << moment.name;
    if (expected.quitting == 1) {
        EXPECT_EQ(test.presents, presents_when_sent) << "nothing is presented after a quit";
        EXPECT_FALSE(run_frame());
        if (!moment.title)
            expect_kept_game_reloads(moment);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, ProgramControls, ::testing::ValuesIn(every_case()),
                         [](const auto &info) {
                             return std::string(info.param.moment->name) + "_" +
                                    info.param.control->name;
                         });

}  // namespace
