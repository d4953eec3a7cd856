// The message line left of the readout: what became of a pick, why a move
// was refused and what to do instead, whose turn it is, who completed the
// phrase, and at the end who won. Each message, and each notice, is also
// said (announce) for a player who does not see the table, once.
//
// A message stays while the pointer rests on the key or button that was
// clicked last, until the next pick; whose turn it is stays until that
// player acts (spins, picks or clicks), whatever the pointer does.
#include "rules/rules.h"

#include "board/table_areas.h"
#include "drawing/screen.h"
#include "platform/platform.h"
#include "record/game_state.h"
#include "rules/texts.h"
#include "rules/turn.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// What the message line last said aloud: a message drawn again at every
// pass (whose turn it is, the winner) is said once, and again only after
// the line said something else or was cleared.
std::string said_last;

void say_once(const std::string &text)
{
    if (text == said_last)
        return;
    said_last = text;
    announce(text.c_str());
}

// The colours of the messages: advice, whose turn, who solved, who won,
// and the notices about the program.
ALLEGRO_COLOR advice_colour() { return al_map_rgb(200, 200, 40); }
ALLEGRO_COLOR turn_colour() { return al_map_rgb(150, 200, 200); }
ALLEGRO_COLOR solved_colour() { return al_map_rgb(20, 240, 20); }
ALLEGRO_COLOR winner_colour() { return al_map_rgb(220, 220, 120); }
ALLEGRO_COLOR notice_colour() { return al_map_rgb(230, 230, 230); }

// A message naming one or two players, numbered from 1.
void show_players_message(const char *format, ALLEGRO_COLOR colour, int first, int second = 0)
{
    char text[64];
    std::snprintf(text, sizeof text, format, first, second);
    show_message(text, colour);
}

void draw_turn_announcement()
{
    show_players_message(MESSAGE_TURN, turn_colour(), game.current_player + 1);
}

// Draws a message without saying it.
void draw_message(const char *text, ALLEGRO_COLOR colour)
{
    restore_background(MESSAGE_AREA);
    draw_text(game.font_large, colour, MESSAGE_X, MESSAGE_Y, ALLEGRO_ALIGN_CENTRE, "%s", text);
}

}  // namespace

void show_message(const char *text, ALLEGRO_COLOR colour)
{
    draw_message(text, colour);
    say_once(text);
}

void refuse_move(const char *what_to_do)
{
    game.turn_announced = 0;
    game.last_pick = game.hot_item;
    show_message(what_to_do, advice_colour());
}

void announce_turn()
{
    game.turn_announced = 1;
    draw_turn_announcement();
}

void end_turn_announcement()
{
    if (game.turn_announced == 0)
        return;
    game.turn_announced = 0;
    restore_background(MESSAGE_AREA);
    said_last.clear();
}

void post_notice(const char *text)
{
    announce(text);
    std::snprintf(game.notice, sizeof game.notice, "%s", text);
    game.notice_until = clock_now() + NOTICE_SECONDS;
}

void draw_notice()
{
    if (game.notice[0] == 0)
        return;
    if (notice_left() > 0) {
        // In the small face and centred in the whole line: a notice says
        // more than a message. Its middle stays at the large face's.
        restore_background(MESSAGE_AREA);
        draw_text(game.font_small, notice_colour(), (MESSAGE_AREA.x0 + MESSAGE_AREA.x1) / 2.0f,
                  MESSAGE_Y + 4, ALLEGRO_ALIGN_CENTRE, "%s", game.notice);
        return;
    }
    game.notice[0] = 0;
    restore_background(MESSAGE_AREA);
}

double notice_left()
{
    return game.notice[0] == 0 ? -1.0 : std::max(game.notice_until - clock_now(), 0.0);
}

void clear_message_line()
{
    game.turn_announced = 0;
    restore_background(MESSAGE_AREA);
    said_last.clear();
}

void announce_solver()
{
    show_players_message(MESSAGE_SOLVED, solved_colour(), game.current_player + 1);
}

void draw_message_line()
{
    if (game.turn_announced == 1)
        draw_turn_announcement();
    else if (game.last_pick != game.hot_item)
        restore_background(MESSAGE_AREA);
}

void refuse_pick_before_spin()
{
    const bool on_untried_key =
        game.hot_item >= 1 && game.hot_item <= KEY_COUNT && game.key_used[game.hot_item] == 0;
    if (game.letter_phase == 0 && game.mouse_buttons == 1 && on_untried_key)
        refuse_move(MESSAGE_SPIN_FIRST);
}

void show_winner()
{
    const int *cash = game.player_cash;
    const int most = *std::max_element(cash, cash + PLAYER_COUNT);
    int winners[PLAYER_COUNT];
    int count = 0;
    for (int player = 0; player < PLAYER_COUNT; ++player)
        if (cash[player] == most)
            winners[count++] = player + 1;
    const char *format = count == 1   ? MESSAGE_WINNER
                         : count == 2 ? MESSAGE_TIE_OF_TWO
                                      : MESSAGE_TIE_OF_THREE;
    char text[64];
    std::snprintf(text, sizeof text, format, winners[0], winners[1]);
    draw_message(text, winner_colour());
    say_once(std::string(SAID_GAME_OVER) + text);
}
