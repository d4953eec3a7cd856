// Screenshots of the game for its README: a scripted game played through the
// game's own procedures, with the outside world replaced (scripted mouse,
// fixed random answers, rests that take no time) so that every run makes
// the same pictures. A picture is the composed screen, saved from inside
// the seams at the moment it shows: the n-th rest of a spin or of a reveal,
// or the mouse poll of a help screen waiting for the button to come up.
//
// Run from the repository root under a display:
//     build/screenshots [folder]        (docs by default)
#include "board/board.h"
#include "computer/computer.h"
#include "drawing/screen.h"
#include "program/program.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"
#include "rules/rules.h"
#include "screens/screens.h"
#include "scripted_platform.h"
#include "wheel/wheel.h"

#include <allegro5/allegro_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

namespace {

std::string folder = "docs";

// The scripted outside world: no sound, and frames composed on the screen
// bitmap but not shown, which the pictures do not need.
ScriptedPlatform script;

void shoot(const char *name)
{
    const std::string path = folder + "/" + name + ".png";
    if (!al_save_bitmap(path.c_str(), screen_bitmap())) {
        std::fprintf(stderr, "screenshots: cannot save %s\n", path.c_str());
        std::exit(1);
    }
    std::printf("%s\n", path.c_str());
}

// Calls `action` once, at the n-th rest from now on for which `counts`
// holds.
void at_rest(int n, std::function<bool(double)> counts, std::function<void()> action)
{
    auto seen = std::make_shared<int>(0);
    script.on_rest = [=](double seconds) {
        if (counts(seconds) && ++*seen == n) {
            script.on_rest = nullptr;
            action();
        }
    };
}

// The same for rests of exactly `length` seconds.
void at_rest(int n, double length, std::function<void()> action)
{
    at_rest(
        n, [length](double seconds) { return seconds == length; }, action);
}

// The game acts on a capture one pass late, so a press takes two passes to
// be seen, and a release two more.
void press(int x, int y)
{
    script.mouse(x, y, 1);
    run_frame();
    run_frame();
}

void release()
{
    script.mouse_input.buttons = 0;
    run_frame();
    run_frame();
}

void click(int x, int y)
{
    press(x, y);
    release();
}

// A pointer resting on the table, on nothing that reacts.
void rest_pointer()
{
    script.mouse(760, 60, 0);
    run_frame();
    run_frame();
}

void pick(char letter)
{
    const int key = key_of_byte(letter);
    click(game.key_x[key] + 14, game.key_y[key] + 17);
}

// A spin charged for `frames` frames, whose random addition is the first of
// 0..4 landing on a prize of 200 or more (five neighbouring segments always
// hold one). The wheel rests on a multiple of 18 units and lands
// (frames + 5 + addition) segments further on. `during` runs at the rest of
// the charge's last frame but one, when the button comes up.
void spin(int frames, std::function<void()> during = nullptr)
{
    const int segment = game.wheel_angle / 18 + frames + 5;
    int extra = 0;
    while (prize_table[(segment + extra) % 20] < 200)
        ++extra;
    script.randoms.push_back(extra);
    at_rest(frames - 1, 0.03, [during] {
        script.mouse_input.buttons = 0;
        if (during)
            during();
    });
    press(680, 500);
    script.on_rest = nullptr;
    release();
}

// The category and line the next stage is dealt from: its pass comes right
// after the pick that completes the board (or the Enter of a new game). A
// stage draws among the categories its game's earlier stages did not play,
// so the first draw is the category's place among those.
void queue_next_puzzle(int category, int line)
{
    const bool stage_dealt = game.puzzle_ready == 1;
    const int earlier = !stage_dealt ? game.stage_no - 1 : game.stage_no < 3 ? game.stage_no : 0;
    int place = category;
    for (int stage = 1; stage <= earlier; ++stage)
        place -= game.stage_category[stage] < category;
    script.randoms.push_back(place);
    script.randoms.push_back(line - 1);
}

// The letters of `text` in order (small letters stand for the ones with a
// diacritic, as in ALPHABET): a consonant after its own spin, a vowel
// bought with the cash in hand. Charges vary from `frames` on. When the
// last letter completes the board, the next stage comes from `next`.
struct Puzzle {
    int category, line;
};

void play_letters(const char *text, int frames, Puzzle next = {-1, 0})
{
    for (const char *letter = text; *letter; ++letter) {
        if (!is_vowel(key_of_byte(*letter)))
            spin(frames++ % 30 + 10);
        if (letter[1] == 0 && next.category >= 0)
            queue_next_puzzle(next.category, next.line);
        pick(*letter);
    }
}

// The button pressed at (x, y) on something that waits for it to come up
// (a help screen, the solve button): `action` runs at the wait's first
// poll, then the button comes up.
void hold_until_waited(int x, int y, std::function<void()> action)
{
    script.mouse(x, y, 1);
    run_frame();
    const int captures = script.mouse_captures;
    script.on_mouse_capture = [=](int capture) {
        if (capture - captures < 2)  // the pass's own poll
            return;
        script.on_mouse_capture = nullptr;
        action();
        script.mouse_input.buttons = 0;
    };
    run_frame();
    release();
}

// The title at its brightest, halfway through the sequence.
void title()
{
    at_rest(999, 0.002, [] { shoot("01-title"); });
    play_intro();
    script.on_rest = nullptr;
}

// Stage 1, "KTO RANO WSTAJE TEMU PAN BÓG DAJE", played to a solve attempt.
void first_stage()
{
    queue_next_puzzle(1, 2);
    rest_pointer();
    shoot("02-stage-dealt");
    spin(36, [] {
        shoot("03-power-meter");
        // The charge's last rest, then 300 turning frames.
        at_rest(
            301, [](double) { return true; }, [] { shoot("04-wheel-spinning"); });
    });
    at_rest(2, 0.2, [] { shoot("05-letters-revealed"); });
    pick('T');
    script.on_rest = nullptr;
    play_letters("AY", 0);     // no Y: the turn passes
    play_letters("NEJOC", 7);  // no C: the turn passes
    play_letters("KRWSMP", 13);
    const int u = key_of_byte('U');
    script.mouse(game.key_x[u] + 14, game.key_y[u] + 17, 0);
    run_frame();
    run_frame();
    shoot("stage");
    hold_until_waited(200, 583, [] { shoot("07-help-rules"); });
    hold_until_waited(320, 583, [] { shoot("08-help-info"); });
    rest_pointer();
    spin(33);
    pick('B');
    hold_until_waited(460, 583, [] {});  // the solve button
    pick('U');
    pick('D');
    rest_pointer();
    shoot("06-solve-attempt");
    pick('G');
    queue_next_puzzle(3, 1);  // MIKOŁAJ KOPERNIK
    pick('o');                // Ó completes the board
}

// Stages 2 and 3, then the end of the game.
void last_stages()
{
    play_letters("KIMOlAJPERN", 3, {4, 1});  // then KUBUŚ PUCHATEK
    play_letters("KUBsPACHTE", 5);
    rest_pointer();
    shoot("09-game-over");
}

// A new game with the computer in every seat: its hand gliding from the
// wheel to the consonant it picks after its first prize.
void computer_turn()
{
    queue_next_puzzle(5, 4);
    script.key(ALLEGRO_KEY_ENTER, true);
    run_frame();
    script.key(ALLEGRO_KEY_ENTER, false);
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        game.computer_seat[player] = 1;
        game.computer_level[player] = 2;
    }
    seed_computer(2026);
    script.mouse(760, 60, 0);
    for (int pass = 0; pass < 20000; ++pass) {
        run_frame();
        if (game.letter_phase == 1 && game.spin_value > 0 && game.mouse_state.x < 600 &&
            game.mouse_state.y < 470)
            break;
    }
    put_overlay_on();
    shoot("10-computer-turn");
    take_overlay_off();
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1)
        folder = argv[1];
    init_game();
    // The pictures show the game as it looks where it sounds: the speaker
    // mark with its waves, though nothing is played here.
    script.really_play = false;
    audio_available = true;
    use_scripted_platform(script);
    title();
    layout_board();
    first_stage();
    last_stages();
    computer_turn();
    free_assets();
    return 0;
}
