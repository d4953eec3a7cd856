// The help screens: the dimmed and framed panel, the wait for every mouse
// button to be up, and the table put back on release.
#include "support/harness.h"

#include "drawing/screen.h"
#include "screens/help_texts.h"
#include "screens/screens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <vector>

namespace {

struct Rect {
    int x, y, w, h;
    bool contains(int px, int py) const
    {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

// What the tests need to know of each screen.
struct ScreenCase {
    const char *name;
    void (*show)();
    Rect panel;     // the dimmed rectangle; its frame lies on its edges
    Rect restored;  // the background put back on release
    Rect button;    // the pressed button with its label
    std::vector<Rect> blank_strips;  // inside the panel, clear of any text
};

const ScreenCase SCREENS[] = {
    {"rules", show_rules, {90, 60, 620, 450}, {85, 55, 630, 470}, {149, 571, 116, 29},
     {{94, 64, 23, 443}, {94, 490, 613, 16}}},
    {"info", show_info, {150, 130, 500, 300}, {145, 125, 510, 310}, {268, 571, 116, 29},
     {{154, 134, 20, 293}, {627, 134, 20, 293}, {154, 410, 493, 16}}},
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

}  // namespace

// Every line of both screens fits inside its panel's frame, with room to
// spare; the description keeps its 24 lines.
TEST(ScreensHelpTexts, EveryLineFitsInsideItsFrame)
{
    TestGame test;
    const struct {
        std::span<const TextLine> lines;
        float frame_left, frame_right;
    } screens[] = {{RULES_LINES, 90, 710}, {INFO_LINES, 150, 650}};
    for (const auto &screen : screens) {
        for (const TextLine &line : screen.lines) {
            const float width = al_get_text_width(game.*line.font, line.text);
            const float left = line.align == CENTRE ? line.x - width / 2 : line.x;
            EXPECT_GE(left, screen.frame_left + 8) << line.text;
            EXPECT_LE(left + width, screen.frame_right - 8) << line.text;
        }
    }
    EXPECT_EQ(std::size(RULES_LINES), 24u);
}
