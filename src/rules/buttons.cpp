// The four buttons along the bottom of the table and the start of a solve
// attempt.
//
// The buttons are drawn in every frame and their labels light up under the
// pointer. The exit, description and information buttons are acted on by
// the frame loop; the solve button is handled here. It may be used right
// after the current player found a consonant with this spin while five or
// fewer letters are still hidden, and after any prize once only vowels are
// hidden; otherwise it is greyed. Pressing
// it starts the attempt when the button is released; the attempt itself is
// played through the letter picks, with the money switched off.
#include "rules/rules.h"
#include "rules/texts.h"
#include "rules/turn.h"

#include "board/board.h"
#include "board/table_areas.h"
#include "computer/computer.h"
#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "platform/platform.h"
#include "puzzle/open_rules.h"
#include "record/game_state.h"

#include <string>

namespace {

// One button of the row: its hot item, label, face on the sheet, place, label
// anchor and the label's colour, plain and under the pointer.
struct Button {
    int hot_item;
    const char *label;
    sheet::Region face;
    int x;
    int label_x;
    unsigned char color[3], hover[3];
};

constexpr Button BUTTONS[] = {
    {HOT_EXIT, "WYJŚCIE", sheet::BUTTON, 30, 88, {150, 150, 50}, {220, 220, 120}},
    {HOT_RULES, "OPIS GRY", sheet::BUTTON, 149, 207, {150, 150, 50}, {220, 220, 120}},
    {HOT_INFO, "INFO", sheet::BUTTON, 268, 326, {150, 150, 50}, {220, 220, 120}},
    {HOT_SOLVE, "Odgaduję hasło", sheet::SOLVE_BUTTON, 387, 467, {30, 160, 200}, {120, 220, 220}},
};
constexpr const Button &SOLVE_BUTTON = BUTTONS[3];

ALLEGRO_COLOR rgb(const unsigned char (&c)[3]) { return al_map_rgb(c[0], c[1], c[2]); }

// The label's face alone, in the given colour over its shadow.
void draw_label_face(const Button &button, ALLEGRO_COLOR color)
{
    draw_text(game.font_medium, color, button.label_x, 577, ALLEGRO_ALIGN_CENTRE, "%s",
              button.label);
}

// A label with its dark shadow one pixel down and right.
void draw_label(const Button &button, ALLEGRO_COLOR color)
{
    draw_shadowed_text(game.font_medium, al_map_rgb(50, 50, 0), color, button.label_x + 1, 578, 1,
                       1, ALLEGRO_ALIGN_CENTRE, button.label);
}

void draw_button_row()
{
    for (const Button &button : BUTTONS) {
        draw_sprite(button.face, button.x, 571);
        draw_label(button, rgb(button.color));
    }
}

// The label under the pointer lights up; the solve button's only when it
// may be used.
void light_hovered_label()
{
    for (const Button &button : BUTTONS) {
        if (game.hot_item != button.hot_item)
            continue;
        if (&button != &SOLVE_BUTTON || solve_button_usable())
            draw_label_face(button, rgb(button.hover));
    }
}

void draw_pressed_solve_button(ALLEGRO_COLOR face)
{
    draw_sprite(sheet::SOLVE_PRESSED, 387, 571);
    draw_label(SOLVE_BUTTON, face);
}

// A click on the usable solve button: the pressed button is shown at once,
// and the attempt starts only when every mouse button is up again.
void press_solve_button()
{
    const bool clicked = game.hot_item == HOT_SOLVE && game.mouse_buttons == 1 &&
                         game.letter_phase == 1 && solve_button_usable();
    if (!clicked)
        return;
    report_move(TableMove::SOLVE, 0);
    end_turn_announcement();
    draw_pressed_solve_button(al_map_rgb(100, 220, 220));
    present_frame();
    wait_for_release();
    game.solve_mode = 1;
}

// A click on the greyed solve button says what must come first.
void refuse_greyed_solve_button()
{
    const bool clicked = game.hot_item == HOT_SOLVE && game.mouse_buttons == 1 &&
                         game.solve_mode == 0 && game.stage_no <= STAGE_COUNT;
    if (!clicked || solve_button_usable())
        return;
    if (game.letter_phase == 0)
        refuse_move(MESSAGE_SPIN_FIRST);
    else if (game.consonant_count == 0)
        refuse_move(MESSAGE_CONSONANT_FIRST);
    else
        refuse_move(MESSAGE_TOO_MANY_HIDDEN);
}

// Every frame of a solve attempt: its own line in place of the prompt (what
// the computer does, while it has the turn), no turn marker and no message,
// the button held down, the wheel locked.
void draw_solve_mode()
{
    restore_prompt_line();
    const std::string line = computer_has_turn() ? computer_line(COMPUTER_SOLVES) : PROMPT_SOLVING;
    draw_prompt(line.c_str(), al_map_rgb(150, 220, 220));
    restore_background(TURN_MARKER_AREA);
    restore_background(MESSAGE_AREA);
    draw_pressed_solve_button(al_map_rgb(120, 220, 220));
    game.wheel_locked = 1;
}

}  // namespace

void handle_buttons()
{
    draw_button_row();
    light_hovered_label();
    press_solve_button();
    refuse_greyed_solve_button();
    if (game.solve_mode == 1)
        draw_solve_mode();
    if (!solve_button_usable())
        draw_sprite_tinted(al_map_rgba(120, 120, 120, 150), sheet::SOLVE_GREYED, 387, 572);
}
