// The help screens: the dimmed and framed panel, the wait for every mouse
// button to be up, and the table put back on release.
#include "support/harness.h"

#include "drawing/screen.h"
#include "program/program.h"
#include "puzzle/puzzle.h"
#include "screens/help_texts.h"
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
    bool contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// What the tests need to know of each screen.
struct ScreenCase {
    const char *name;
    void (*show)();
    Rect panel;                      // the dimmed rectangle; its frame lies on its edges
    Rect restored;                   // the background put back on release
    Rect button;                     // the pressed button with its label
    std::vector<Rect> blank_strips;  // inside the panel, clear of any text
    std::span<const TextLine> lines;
};

const ScreenCase SCREENS[] = {
    {"rules",
     show_rules,
     {90, 60, 620, 450},
     {85, 55, 630, 470},
     {149, 571, 116, 29},
     {{94, 64, 23, 443}, {94, 490, 613, 16}},
     RULES_LINES},
    {"info",
     show_info,
     {150, 130, 500, 300},
     {145, 125, 510, 310},
     {268, 571, 116, 29},
     {{154, 134, 20, 293}, {627, 134, 20, 293}, {154, 410, 493, 16}},
     INFO_LINES},
};

// The whole of a screen-sized bitmap read into memory.
struct Picture {
    std::vector<ALLEGRO_COLOR> pixels;
    ALLEGRO_COLOR at(int x, int y) const { return pixels[y * SCREEN_W + x]; }
};

Picture read_picture(ALLEGRO_BITMAP *bitmap)
{
    Picture picture;
    picture.pixels.reserve(SCREEN_W * SCREEN_H);
    al_lock_bitmap(bitmap, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_READONLY);
    for (int y = 0; y < SCREEN_H; ++y)
        for (int x = 0; x < SCREEN_W; ++x)
            picture.pixels.push_back(al_get_pixel(bitmap, x, y));
    al_unlock_bitmap(bitmap);
    return picture;
}

bool same_colour(ALLEGRO_COLOR a, ALLEGRO_COLOR b)
{
    const float tolerance = 1.5f / 255;
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance &&
           std::fabs(a.b - b.b) <= tolerance;
}

// The flat colour the screen is painted before a help screen opens, unlike
// anything the help screens or the table draw, so what they change shows.
ALLEGRO_COLOR fill_colour() { return al_map_rgb(220, 130, 40); }

// A real game, the wheel at rest at 36 units.
struct ScreensHelp : ::testing::Test {
    TestGame test;

    ScreensHelp() { game.wheel_angle = 36; }

    // Opens a screen over the fill with the left button held for the first
    // `held` captures; returns the picture as it was while the screen was up.
    Picture show_held(const ScreenCase &screen, int held)
    {
        complete_drawing();
        target_screen();
        al_clear_to_color(fill_colour());
        return held_up(screen, held);
    }

    // The same over whatever the screen holds.
    Picture held_up(const ScreenCase &screen, int held)
    {
        Picture shown;
        game.mouse_state.buttons = 1;
        test.mouse_captures = 0;
        test.on_mouse_capture = [&](int captures) {
            if (captures == 1)
                shown = read_picture(screen_bitmap());
            test.mouse(0, 0, captures <= held ? 1 : 0);
        };
        screen.show();
        test.on_mouse_capture = nullptr;
        return shown;
    }
};

// The frame: 4 px of black centred on the panel's edges, 2 px of green inside
// that, unbroken: text reaching the frame would break its lines.
void check_frame(const Rect &p, const Picture &shown)
{
    const ALLEGRO_COLOR black = al_map_rgb(0, 0, 0), green = al_map_rgb(111, 222, 111);
    for (int y = p.y + 3; y < p.y + p.h - 3; ++y) {
        for (int edge : {p.x, p.x + p.w}) {
            ASSERT_TRUE(same_colour(shown.at(edge, y), green)) << edge << "," << y;
            ASSERT_TRUE(same_colour(shown.at(edge - 2, y), black)) << edge << "," << y;
            ASSERT_TRUE(same_colour(shown.at(edge + 1, y), black)) << edge << "," << y;
        }
    }
    for (int x = p.x + 3; x < p.x + p.w - 3; ++x) {
        for (int edge : {p.y, p.y + p.h}) {
            ASSERT_TRUE(same_colour(shown.at(x, edge), green)) << x << "," << edge;
            ASSERT_TRUE(same_colour(shown.at(x, edge - 2), black)) << x << "," << edge;
            ASSERT_TRUE(same_colour(shown.at(x, edge + 1), black)) << x << "," << edge;
        }
    }
}

TEST_F(ScreensHelp, PanelDimsTheGameAndIsFramed)
{
    const ALLEGRO_COLOR fill = fill_colour();
    const ALLEGRO_COLOR dimmed =
        al_map_rgb_f(fill.r * 75 / 255, fill.g * 75 / 255, fill.b * 75 / 255);
    for (const ScreenCase &screen : SCREENS) {
        SCOPED_TRACE(screen.name);
        const Picture shown = show_held(screen, 2);

        for (const Rect &strip : screen.blank_strips)
            for (int y = strip.y; y < strip.y + strip.h; ++y)
                for (int x = strip.x; x < strip.x + strip.w; ++x)
                    ASSERT_TRUE(same_colour(shown.at(x, y), dimmed)) << x << "," << y;
        check_frame(screen.panel, shown);

        // Nothing is drawn outside the frame but the pressed button, and the
        // panel holds the screen's lines.
        const Rect &p = screen.panel;
        const Rect framed = {p.x - 2, p.y - 2, p.w + 4, p.h + 4};
        int lit = 0;
        for (int y = 0; y < SCREEN_H; ++y) {
            for (int x = 0; x < SCREEN_W; ++x) {
                if (!framed.contains(x, y) && !screen.button.contains(x, y)) {
                    ASSERT_TRUE(same_colour(shown.at(x, y), fill)) << x << "," << y;
                }
                if (p.contains(x, y) && shown.at(x, y).g > 0.5f)
                    ++lit;
            }
        }
        EXPECT_GT(lit, 1000) << "the panel's lines are missing";
    }
}

// How the buttons move while a screen waits: the mask of the capture before
// it opened, then the masks its own captures return, then every button up.
struct WaitCase {
    const char *name;
    int buttons_at_open;
    std::vector<int> captures;
};

const WaitCase WAITS[] = {
    {"a short click, released before the screen opened", 0, {}},
    {"released at the first capture", 1, {}},
    {"the left button held for four captures", 1, {1, 1, 1, 1}},
    {"a second button keeps the screen up", 1, {1, 3, 3, 2, 2}},
};

TEST_F(ScreensHelp, StaysUpUntilEveryButtonIsUp)
{
    for (const ScreenCase &screen : SCREENS) {
        for (const WaitCase &wait : WAITS) {
            SCOPED_TRACE(std::string(screen.name) + ": " + wait.name);
            test.presents = test.mouse_captures = 0;
            test.waits.clear();
            game.mouse_state.buttons = wait.buttons_at_open;
            std::vector<int> presents_seen;
            test.on_mouse_capture = [&](int captures) {
                presents_seen.push_back(test.presents);
                const size_t n = captures - 1;
                test.mouse(0, 0, n < wait.captures.size() ? wait.captures[n] : 0);
            };
            screen.show();
            test.on_mouse_capture = nullptr;

            const size_t captures = wait.buttons_at_open ? wait.captures.size() + 1 : 0;
            EXPECT_EQ(presents_seen, std::vector<int>(captures, 1))
                << "shown once and not flipped while waiting";
            EXPECT_EQ(test.presents, 2) << "flipped once more after the release";
            EXPECT_EQ(test.waits.size(), captures) << "sleeps until input comes before each look";
            EXPECT_TRUE(test.rests.empty());
            EXPECT_EQ(game.mouse_state.buttons, 0);
        }
    }
}

// The picture expected after closing: the fill, the background's restored
// rectangle, the wheel one unit ahead of its rest, the pointer and the pips.
Picture expected_table(const Rect &restored, int pips)
{
    ALLEGRO_BITMAP *expected = al_create_bitmap(SCREEN_W, SCREEN_H);
    al_set_target_bitmap(expected);
    al_clear_to_color(fill_colour());
    al_draw_bitmap_region(game.background, restored.x, restored.y, restored.w, restored.h,
                          restored.x, restored.y, 0);
    al_draw_rotated_bitmap(game.wheel_bitmap, game.wheel_h / 2, game.wheel_w / 2, 703, 513,
                           float((game.wheel_angle + 1) * 3.14 / 180), 0);
    al_draw_bitmap_region(game.sprites, 270, 30, 27, 27, 579, 368, 0);
    for (int i = 0; i < pips; ++i)
        al_draw_bitmap_region(game.sprites, 330, 420, 13, 13, 132 + 16 * i, 392, 0);
    target_screen();
    Picture picture = read_picture(expected);
    al_destroy_bitmap(expected);
    return picture;
}

TEST_F(ScreensHelp, ReleasePutsTheTableBack)
{
    const struct {
        int stage_no, pips;
    } STAGES[] = {{1, 1}, {3, 3}, {4, 3}};
    for (const ScreenCase &screen : SCREENS) {
        for (const auto &stage : STAGES) {
            SCOPED_TRACE(std::string(screen.name) + ", stage " + std::to_string(stage.stage_no));
            game.stage_no = stage.stage_no;
            show_held(screen, 3);
            const Picture closed = read_picture(screen_bitmap());
            const Picture expected = expected_table(screen.restored, stage.pips);
            for (int y = 0; y < SCREEN_H; ++y) {
                for (int x = 0; x < SCREEN_W; ++x) {
                    if (!screen.button.contains(x, y)) {
                        ASSERT_TRUE(same_colour(closed.at(x, y), expected.at(x, y)))
                            << x << "," << y;
                    }
                }
            }
        }
    }
}

// The relative luminance of a colour, as the contrast of text is measured
// (WCAG 2): 0 for black, 1 for white.
double luminance(ALLEGRO_COLOR colour)
{
    const auto linear = [](float c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
}

// Which pixels a line's glyphs touch, grown by a pixel all round so that
// their soft edges count too: the line written alone on a clear bitmap.
std::vector<bool> glyph_pixels(const TextLine &line)
{
    ALLEGRO_BITMAP *alone = al_create_bitmap(SCREEN_W, SCREEN_H);
    al_set_target_bitmap(alone);
    al_clear_to_color(al_map_rgba(0, 0, 0, 0));
    al_draw_text(game.*line.font, al_map_rgb(255, 255, 255), line.x, line.y, line.align, line.text);
    const Picture written = read_picture(alone);
    al_destroy_bitmap(alone);
    target_screen();
    std::vector<bool> touched(SCREEN_W * SCREEN_H);
    for (int y = 1; y < SCREEN_H - 1; ++y)
        for (int x = 1; x < SCREEN_W - 1; ++x)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (written.at(x + dx, y + dy).a > 0)
                        touched[y * SCREEN_W + x] = true;
    return touched;
}

// The contrast of a line's ink against the brightest pixel that lies
// under the line, between its glyphs, on the screen shown (1 to 21; text
// reads clearly from 7 on).
double contrast_under(const TextLine &line, const Picture &shown)
{
    const float width = al_get_text_width(game.*line.font, line.text);
    const int left = int(line.align == CENTRE ? line.x - width / 2 : line.x);
    const int top = int(line.y), height = al_get_font_line_height(game.*line.font);
    const std::vector<bool> glyphs = glyph_pixels(line);
    double brightest = 0;
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + int(width); ++x)
            if (!glyphs[y * SCREEN_W + x])
                brightest = std::max(brightest, luminance(shown.at(x, y)));
    const unsigned char *ink = INK_RGB[line.ink];
    return (luminance(al_map_rgb(ink[0], ink[1], ink[2])) + 0.05) / (brightest + 0.05);
}

// The lines of the game's own stand over the scoreboard and the board, which
// show through the panel: over a stage in play, with letters shown and cash
// in every box, each reads as clearly as text should against whatever lies
// under it.
TEST_F(ScreensHelp, LinesOfTheGamesOwnReadClearlyOverTheTable)
{
    test.randoms = {0, 0};
    ASSERT_TRUE(run_frame());
    for (int cell = 1; cell < CELL_COUNT; ++cell) {
        if (game.cell_face[cell] == FACE_HIDDEN) {
            game.cell_face[cell] = FACE_SHOWN;
            game.cell_letter[cell] = key_of_byte(game.puzzle_text[cell - 1]);
        }
    }
    game.player_cash[0] = 700;
    game.player_cash[1] = 2100;
    game.player_cash[2] = 10350;
    ASSERT_TRUE(run_frame());
    for (const ScreenCase &screen : SCREENS) {
        const Picture shown = held_up(screen, 1);
        ASSERT_FALSE(shown.pixels.empty()) << screen.name;
        int backed = 0;
        for (const TextLine &line : screen.lines) {
            if (!line.backed)
                continue;
            ++backed;
            EXPECT_GE(contrast_under(line, shown), 7.0) << screen.name << ": " << line.text;
        }
        EXPECT_GE(backed, 3) << screen.name;
    }
}

}  // namespace

// Every line of both screens fits inside its panel's frame, with room to
// spare, the web page's own lines too, each in place of a line of the
// description; the description keeps its 24 lines, and tells what the game
// is before it says how the computer takes a seat.
TEST(ScreensHelpTexts, EveryLineFitsInsideItsFrame)
{
    TestGame test;
    const struct {
        std::span<const TextLine> lines;
        float frame_left, frame_right;
    } screens[] = {{RULES_LINES, 90, 710}, {PAGE_RULES_LINES, 90, 710}, {INFO_LINES, 150, 650}};
    for (const auto &screen : screens) {
        for (const TextLine &line : screen.lines) {
            const float width = al_get_text_width(game.*line.font, line.text);
            const float left = line.align == CENTRE ? line.x - width / 2 : line.x;
            EXPECT_GE(left, screen.frame_left + 8) << line.text;
            EXPECT_LE(left + width, screen.frame_right - 8) << line.text;
        }
    }
    for (const TextLine &own : PAGE_RULES_LINES)
        EXPECT_TRUE(std::ranges::any_of(RULES_LINES, [&](const TextLine &line) {
            return line.y == own.y && line.x == own.x;
        })) << own.text;
    EXPECT_EQ(std::size(RULES_LINES), 24u);
    const auto first_line = [](const std::string &start) {
        const auto *line = std::ranges::find_if(RULES_LINES, [&](const TextLine &l) {
            return std::string(l.text).starts_with(start);
        });
        return line - std::begin(RULES_LINES);
    };
    EXPECT_EQ(first_line("Gra polega"), 1);
    EXPECT_GT(first_line("Komputer:"), first_line("Trzech graczy"));
    EXPECT_LT(first_line("Komputer:"), std::ssize(RULES_LINES));
}
