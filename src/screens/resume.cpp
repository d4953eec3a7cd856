// The offer to continue a saved game: the table shows the game as it was
// kept, and the message line asks whether to go on with it. Nothing else is
// taken until T or N is typed or its key clicked; the controls about the
// program (quit, sound, seats) are answered meanwhile as everywhere.
#include "screens/screens.h"

#include "board/board.h"
#include "platform/platform.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"
#include "rules/rules.h"
#include "rules/turn.h"
#include "wheel/wheel.h"

namespace {

const char QUESTION[] = "Kontynuować zapisaną grę? (T/N)";

// The saved game's table, as the frame loop would draw it, with the
// question on the message line.
void draw_saved_table()
{
    draw_table();
    draw_category_plate(40);
    draw_board(true);
    draw_keys_and_hint();
    draw_scoreboard();
    draw_sound_mark();
    show_message(QUESTION, al_map_rgb(200, 200, 40));
}

// Whether the pointer the game acts on is the newest capture.
bool newest_capture_acted_on()
{
    const PointerState &newest = game.mouse_state;
    return newest.x == game.mouse_picture_x && newest.y == game.mouse_picture_y &&
           newest.buttons == game.mouse_buttons;
}

}  // namespace

// The question is the people's: a computer whose turn the saved game left
// waits for the answer, and the offer sleeps until input comes.
static int answer_to_question()
{
    draw_saved_table();
    present_frame();
    const int yes = key_of_byte('T'), no = key_of_byte('N');
    for (;;) {
        poll_mouse();
        if (game.quitting == 1)
            return ANSWER_QUIT;
        if (game.mouse_buttons == 1 && (game.hot_item == yes || game.hot_item == no)) {
            const int answer = game.hot_item == yes ? ANSWER_CONTINUE : ANSWER_NEW_GAME;
            wait_for_release();
            // The question may reach past the message line: the table is
            // painted afresh under the game that follows.
            draw_table();
            draw_category_plate(40);
            return answer;
        }
        // The game acts on the capture before the newest (poll_mouse): a
        // newest capture not yet acted on (a press, a tap released as soon
        // as made) is looked at again at once; only then is there nothing
        // to do until input comes.
        if (!newest_capture_acted_on())
            continue;
        wait_for_input(UNTIL_INPUT);
    }
}

int ask_to_continue()
{
    game.question_open = 1;
    const int answer = answer_to_question();
    game.question_open = 0;
    return answer;
}
