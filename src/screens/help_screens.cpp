// The two help screens: the game description ("OPIS GRY") and the
// information screen ("INFO").
//
// Both work the same way and differ only in the numbers of their row of
// HELP_SCREENS and in their table of lines. A screen shows the pressed look
// of its button, dims the game behind a framed panel, writes its lines and
// is flipped once; it then stays up exactly as long as any mouse button is
// held, polling the mouse without drawing, and on release puts the table
// around the board back (background, wheel, pointer, stage pips). The board,
// keys, scoreboard and buttons come back with the next pass of the frame
// loop, which draws them every pass anyway.
#include "screens/screens.h"

#include "shell/game_state.h"
#include "shell/platform.h"
#include "shell/screen.h"

#include <algorithm>
#include <span>

namespace {

// The colours a help screen writes in.
enum Ink { HEADING, BODY, NOTE, CREDIT };

// RGB of each ink, in the order of Ink.
constexpr unsigned char INK_RGB[][3] = {
    {100, 180, 180},  // HEADING: titles and headings
    {200, 200, 200},  // BODY: the running text
    {100, 100, 100},  // NOTE: the grey note line
    {160, 160, 160},  // CREDIT: the small credit lines
};

// One line of a screen: its anchor, face, ink, alignment and text.
struct TextLine {
    float x, y;
    ALLEGRO_FONT *GameState::*font;
    Ink ink;
    int align;
    const char *text;
};

// A thin outline drawn after the lines, in an ink.
struct Outline {
    float x1, y1, x2, y2;
    Ink ink;
};

// A rectangle: left, top, width, height.
struct Rect {
    int x, y, w, h;
};

// Everything in which the two screens differ.
struct HelpScreen {
    int button_x;              // the pressed button's left edge; its top is at 571
    const char *label;         // the button's label
    float shadow_x, shadow_y;  // the label's shadow; the label 1 px up and left
    Rect darkened;             // the dimmed panel
    float frame_x1, frame_y1;  // the frame's top-left corner
    float frame_x2, frame_y2;  // and its bottom-right one
    Rect restored;             // the background put back on release
    std::span<const TextLine> lines;
    std::span<const Outline> outlines;
};

constexpr auto SMALL = &GameState::font_small;
constexpr auto MEDIUM = &GameState::font_medium;
constexpr auto LARGE = &GameState::font_large;
constexpr int LEFT = ALLEGRO_ALIGN_LEFT;
constexpr int CENTRE = ALLEGRO_ALIGN_CENTRE;

// The game description. The blanks inside the texts are part of them (five
// after STOP, two after BANKRUT lining up the two explanations), and
// "Odgaduję Hasło " is framed like the button it names.
constexpr TextLine RULES_LINES[] = {
    {390, 70, LARGE, HEADING, CENTRE, "- Obrotnik - opis"},
    {120, 100, MEDIUM, BODY, LEFT, "Gra tekstowa na wzór teleturnieju TV z lat 90-tych."},
    {120, 118, MEDIUM, BODY, LEFT,
     "Gra polega na odgadnięciu hasła korzystając z zestawu zamieszczonych"},
    {120, 136, MEDIUM, BODY, LEFT,
     "literek. Jedna gra to trzy etapy po jednym losowo wybranym haśle."},
    {120, 154, MEDIUM, BODY, LEFT,
     "Sterowanie myszką - klikamy na: koło, wykaz literek lub przyciski."},
    {120, 172, MEDIUM, BODY, LEFT, "Klawisz ESC - opuszczenie gry w dowolnej chwili."},
    {120, 190, MEDIUM, NOTE, LEFT, "(Klawisz F11 - przeączenie gry na pełny ekran.)"},
    {120, 208, MEDIUM, HEADING, LEFT, "Zasady gry"},
    {120, 226, SMALL, HEADING, LEFT, "Koło:"},
    {120, 244, MEDIUM, BODY, LEFT,
     "Przytrzymanie klawisza myszki LPM na kole zwiększa siłę jego obrotu."},
    {120, 262, MEDIUM, BODY, LEFT,
     "Każde zakręcenie kołem decyduje o losie gracza, za trafienie:"},
    {120, 280, MEDIUM, BODY, LEFT, "- pola STOP     strata kolejki"},
    {120, 298, MEDIUM, BODY, LEFT, "- pola BANKRUT  strata wszystkiego z konta"},
    {120, 316, MEDIUM, BODY, LEFT, "- pola z wartością nagroda za trafioną spółgłoskę"},
    {120, 334, SMALL, HEADING, LEFT, "Literki:"},
    {120, 352, MEDIUM, BODY, LEFT, "Nietrafiona literka to strata kolejki."},
    {120, 370, MEDIUM, BODY, LEFT,
     "Spółgłoską można wybrać tylko jedną Za każdą nagroda z koła."},
    {120, 388, MEDIUM, BODY, LEFT,
     "Po trafieniu spółgłoski można kupować samogłoski lub kręcić kołem."},
    {120, 406, MEDIUM, BODY, LEFT, "Próba wybrania kolejnej spółgłoski to strata kolejki"},
    {120, 424, MEDIUM, BODY, LEFT, "Samogłoska kosztuje 200 - można kupić dowolną ilość"},
    {120, 442, MEDIUM, BODY, LEFT,
     "Literka raz wybrana zostaje w zestawie wygaszona co ułatwia grę."},
    {120, 468, MEDIUM, BODY, LEFT, "Przycisk"},
    {192, 470, SMALL, HEADING, LEFT, "Odgaduję Hasło "},
    {310, 468, MEDIUM, BODY, LEFT, "- aktywny gdy do odsłony zostanie 1-5 liter."},
};

constexpr Outline RULES_OUTLINES[] = {
    {190, 470, 300, 486, HEADING},
};

// The information screen, every line centred on the panel. Lines 1 and 4
// end with a blank; line 4 goes on with the sentence of line 3.
constexpr TextLine INFO_LINES[] = {
    {400, 150, LARGE, HEADING, CENTRE, "- Obrotnik - "},
    {400, 175, MEDIUM, BODY, CENTRE, "Informacje"},
    {400, 210, MEDIUM, HEADING, CENTRE, "Gra napisana w C++20 z biblioteką Allegro 5 i CMake"},
    {400, 230, MEDIUM, HEADING, CENTRE, "w rozdzielczości 800x600 pix. "},
    {400, 250, MEDIUM, HEADING, CENTRE,
     "Wykorzystana biblioteka graficzna to Allegro " ALLEGRO_VERSION_STR},
    {400, 270, MEDIUM, HEADING, CENTRE, "Grafika rysowana przez program z kodu gry"},
    {400, 290, MEDIUM, HEADING, CENTRE, "Dźwięki syntetyzowane przez program gry"},
    {400, 310, MEDIUM, HEADING, CENTRE, "Hasła napisane specjalnie dla gry"},
    {400, 330, MEDIUM, HEADING, CENTRE, "----------"},
    {400, 370, SMALL, CREDIT, CENTRE, "Zespół Obrotnika"},
    {400, 390, SMALL, CREDIT, CENTRE, "Zima 2026"},
};

// Which row of HELP_SCREENS each procedure shows.
enum { RULES_SCREEN, INFO_SCREEN };

const HelpScreen HELP_SCREENS[] = {
    {149, "OPIS GRY", 208, 578, {90, 60, 620, 450}, 90, 60, 710, 510, {85, 55, 630, 470},
     RULES_LINES, RULES_OUTLINES},
    {268, "INFO", 327, 578, {150, 130, 500, 300}, 150, 130, 650, 430, {145, 125, 510, 310},
     INFO_LINES, {}},
};

ALLEGRO_COLOR ink_colour(Ink ink)
{
    return al_map_rgb(INK_RGB[ink][0], INK_RGB[ink][1], INK_RGB[ink][2]);
}

// The button stays pressed while its screen is up: the pressed face, then
// the label's shadow and the label one pixel up and left of it.
void draw_pressed_button(const HelpScreen &screen)
{
    draw_sprite(890, 280, 116, 30, screen.button_x, 571);
    draw_text(game.font_medium, al_map_rgb(60, 60, 0), screen.shadow_x, screen.shadow_y,
              ALLEGRO_ALIGN_CENTRE, "%s", screen.label);
    draw_text(game.font_medium, al_map_rgb(255, 255, 200), screen.shadow_x - 1,
              screen.shadow_y - 1, ALLEGRO_ALIGN_CENTRE, "%s", screen.label);
}

// Copying the background tinted with black at alpha 180 leaves what is on
// the screen there at 75/255 of its value: the game shows through, dimmed.
// A black frame of 4 px with a green one of 2 px inside it edges the panel.
void draw_panel(const HelpScreen &screen)
{
    const Rect &r = screen.darkened;
    restore_background_tinted(al_map_rgba(0, 0, 0, 180), r.x, r.y, r.w, r.h);
    draw_rectangle(screen.frame_x1, screen.frame_y1, screen.frame_x2, screen.frame_y2,
                   al_map_rgb(0, 0, 0), 4);
    draw_rectangle(screen.frame_x1, screen.frame_y1, screen.frame_x2, screen.frame_y2,
                   al_map_rgb(111, 222, 111), 2);
}

void draw_content(const HelpScreen &screen)
{
    for (const TextLine &line : screen.lines)
        draw_text(game.*line.font, ink_colour(line.ink), line.x, line.y, line.align, "%s",
                  line.text);
    for (const Outline &box : screen.outlines)
        draw_rectangle(box.x1, box.y1, box.x2, box.y2, ink_colour(box.ink), 1);
}

// A busy wait, as long as any button is down. The first test uses the latest
// capture, so a click already released ends it at once.
void wait_for_release()
{
    while (game.mouse_state.buttons != 0)
        capture_mouse(&game.mouse_state);
}

// Puts back the table the panel covered: the background (a little beyond the
// frame, so its lines go too), the wheel one unit ahead as it rests, its
// pointer, and a pip per stage reached, three at most.
void restore_table(const HelpScreen &screen)
{
    const Rect &r = screen.restored;
    restore_background(r.x, r.y, r.w, r.h);
    draw_wheel(game.wheel_angle + 1);
    draw_sprite(270, 30, 27, 27, 579, 368);
    for (int i = 0; i < std::min(game.stage_no, 3); ++i)
        draw_sprite(330, 420, 13, 13, 132 + 16 * i, 392);
}

// Shows a screen until every mouse button is up, then restores the table.
void show_help(const HelpScreen &screen)
{
    draw_pressed_button(screen);
    draw_panel(screen);
    draw_content(screen);
    present_frame();
    wait_for_release();
    restore_table(screen);
    present_frame();
}

}  // namespace

void show_rules() { show_help(HELP_SCREENS[RULES_SCREEN]); }

void show_info() { show_help(HELP_SCREENS[INFO_SCREEN]); }
