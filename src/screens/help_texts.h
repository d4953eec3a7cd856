// The texts of the two help screens, line by line, with where and how each
// line is written: the one place to edit what the screens say.
#pragma once

#include "puzzle/open_rules.h"
#include "record/game_state.h"

#include <allegro5/allegro_font.h>

#include <array>
#include <cstddef>

// The colours a help screen writes in.
enum Ink { HEADING, BODY, NOTE, CREDIT };

// RGB of each ink, in the order of Ink.
inline constexpr unsigned char INK_RGB[][3] = {
    {100, 180, 180},  // HEADING: titles and headings
    {200, 200, 200},  // BODY: the running text
    {180, 180, 180},  // NOTE: the grey note line, as legible as the rest
    {160, 160, 160},  // CREDIT: the small credit lines
};

// One line of a screen: its anchor, face, ink, alignment and text.
struct TextLine {
    float x, y;
    ALLEGRO_FONT *GameState::*font;
    Ink ink;
    int align;
    const char *text;
    // A line of the game's own, beyond the screen's first design (the
    // computer, the keys, the sound): it stands over the scoreboard or the
    // board, which show through the panel, so it gets a backing of its own,
    // the panel's dimming once more, behind it and the backed lines next to
    // it.
    bool backed = false;
    bool ends_with_allegro_version = false;  // the version the game runs with
};

// A thin outline drawn after the lines, in an ink.
struct Outline {
    float x1, y1, x2, y2;
    Ink ink;
};

inline constexpr auto SMALL = &GameState::font_small;
inline constexpr auto MEDIUM = &GameState::font_medium;
inline constexpr auto LARGE = &GameState::font_large;
inline constexpr int LEFT = ALLEGRO_ALIGN_LEFT;
inline constexpr int CENTRE = ALLEGRO_ALIGN_CENTRE;

// The digits of a number the rules set, counted at compile time.
constexpr std::size_t digits_of(int number) { return number < 10 ? 1 : 1 + digits_of(number / 10); }

// A line of text with a number of the rules written into it, made at
// compile time, so that the screen states the rule the game plays by.
template <int NUMBER, std::size_t BEFORE, std::size_t AFTER>
constexpr auto line_with(const char (&before)[BEFORE], const char (&after)[AFTER])
{
    std::array<char, BEFORE - 1 + digits_of(NUMBER) + AFTER> line{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < BEFORE; ++i)
        line[n++] = before[i];
    for (std::size_t d = digits_of(NUMBER); d > 0; --d) {
        int digit = NUMBER;
        for (std::size_t i = 1; i < d; ++i)
            digit /= 10;
        line[n++] = char('0' + digit % 10);
    }
    for (std::size_t i = 0; i < AFTER; ++i)
        line[n++] = after[i];
    return line;
}

inline constexpr auto VOWEL_PRICE_LINE =
    line_with<VOWEL_PRICE>("Samogłoska kosztuje ", " tylko, gdy jest w haśle; można kupić wiele.");
inline constexpr auto SOLVE_BUTTON_LINE =
    line_with<SOLVE_COVERED_MOST>("- po spółgłosce, gdy zostało 1-", " liter.");
// The description says the game has "trzy etapy".
static_assert(STAGE_COUNT == 3, "the game description names the number of stages in words");

// In a web page the description's lines about the mouse and the keys say
// what a finger does too, and leave out F11, the browser's own full screen:
// each takes the place of the description's line at its height.
inline constexpr TextLine PAGE_RULES_LINES[] = {
    {120, 154, MEDIUM, BODY, LEFT,
     "Myszką lub palcem: koło, literki, przyciski; po grze dotknij planszy.", true},
    {120, 172, MEDIUM, BODY, LEFT,
     "Klawisze: litery, SPACJA koło, F1 opis, F2 info, F3 dźwięk, ESC wyjście.", true},
};

// The game description: what the game does, line by line: what the game
// is, then how it is played, then the computer. "Odgaduję hasło " is
// framed like the button it names.
inline constexpr TextLine RULES_LINES[] = {
    {390, 70, LARGE, HEADING, CENTRE, "- Obrotnik - opis"},
    {120, 100, MEDIUM, BODY, LEFT,
     "Gra polega na odgadnięciu hasła korzystając z zestawu zamieszczonych"},
    {120, 118, MEDIUM, BODY, LEFT,
     "literek. Jedna gra to trzy etapy po jednym losowo wybranym haśle."},
    {120, 136, MEDIUM, BODY, LEFT,
     "Trzech graczy na zmianę; kasa przechodzi dalej; wygrywa najbogatszy.", true},
    {120, 154, MEDIUM, BODY, LEFT,
     "Myszką: koło, literki, przyciski. Klawisze: litery, SPACJA koło, F1 opis,", true},
    {120, 172, MEDIUM, BODY, LEFT,
     "F2 info, F3 dźwięk, F11 pełny ekran, ESC wyjście, ENTER nowa gra.", true},
    {120, 190, MEDIUM, NOTE, LEFT,
     "Komputer: kliknij pole gracza lub Shift+1/2/3; Shift+0 zmienia poziom.", true},
    {120, 208, MEDIUM, HEADING, LEFT, "Zasady gry"},
    {120, 226, SMALL, HEADING, LEFT, "Koło:"},
    {120, 244, MEDIUM, BODY, LEFT,
     "Przytrzymanie klawisza myszki LPM na kole zwiększa siłę jego obrotu."},
    {120, 262, MEDIUM, BODY, LEFT, "Każde zakręcenie kołem decyduje o losie gracza, za trafienie:"},
    {120, 280, MEDIUM, BODY, LEFT, "- pola STOP - strata kolejki"},
    {120, 298, MEDIUM, BODY, LEFT, "- pola BANKRUT - strata wszystkiego z konta i kolejki"},
    {120, 316, MEDIUM, BODY, LEFT, "- pola z kwotą - nagroda za każdą odkrytą spółgłoskę"},
    {120, 334, SMALL, HEADING, LEFT, "Literki:"},
    {120, 352, MEDIUM, BODY, LEFT, "Nietrafiona literka to strata kolejki."},
    {120, 370, MEDIUM, BODY, LEFT,
     "Po zakręceniu można wybrać jedną spółgłoskę lub kupić samogłoskę."},
    {120, 388, MEDIUM, BODY, LEFT,
     "Po trafieniu spółgłoski można kupować samogłoski lub kręcić kołem."},
    {120, 406, MEDIUM, BODY, LEFT,
     "Kolejną spółgłoskę można wybrać dopiero po następnym zakręceniu."},
    {120, 424, MEDIUM, BODY, LEFT, VOWEL_PRICE_LINE.data()},
    {120, 442, MEDIUM, BODY, LEFT,
     "Gdy zostały same samogłoski, hasło można odgadnąć po nagrodzie.", true},
    {120, 468, MEDIUM, BODY, LEFT, "Przycisk"},
    {192, 470, SMALL, HEADING, LEFT, "Odgaduję hasło "},
    {310, 468, MEDIUM, BODY, LEFT, SOLVE_BUTTON_LINE.data()},
};

inline constexpr Outline RULES_OUTLINES[] = {
    {190, 470, 300, 486, HEADING},
};

// The information screen, every line centred on the panel. Lines 1 and 4
// end with a blank; line 4 goes on with the sentence of line 3.
inline constexpr TextLine INFO_LINES[] = {
    {400, 150, LARGE, HEADING, CENTRE, "- Obrotnik - "},
    {400, 175, MEDIUM, BODY, CENTRE, "Informacje"},
    {400, 205, MEDIUM, HEADING, CENTRE, "Gra napisana w C++20 z biblioteką Allegro 5 i CMake"},
    {400, 222, MEDIUM, HEADING, CENTRE, "w rozdzielczości 800x600 pix. "},
    {400, 239, MEDIUM, HEADING, CENTRE, "Wykorzystana biblioteka graficzna to Allegro ", false,
     true},
    {400, 256, MEDIUM, HEADING, CENTRE, "Grafika rysowana przez program z kodu gry"},
    {400, 273, MEDIUM, HEADING, CENTRE, "Dźwięki syntetyzowane przez program gry"},
    {400, 290, MEDIUM, HEADING, CENTRE, "Hasła napisane specjalnie dla gry"},
    {400, 312, MEDIUM, BODY, CENTRE, "Za gracza gra komputer, gdy klikniesz jego pole", true},
    {400, 329, MEDIUM, BODY, CENTRE, "albo Shift+1, 2, 3; Shift+0 zmienia poziom komputera.", true},
    {400, 346, MEDIUM, BODY, CENTRE, "Znaczek: zielony łatwy, żółty średni, czerwony trudny", true},
    {400, 364, MEDIUM, HEADING, CENTRE, "----------"},
    {400, 380, SMALL, CREDIT, CENTRE, "Zespół Obrotnika"},
    {400, 394, SMALL, CREDIT, CENTRE, "Zima 2026"},
};
