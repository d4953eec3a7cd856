// The two help screens: the game description ("OPIS GRY") and the
// information screen ("INFO").
//
// Both work the same way and differ only in the numbers of their row of
// HELP_SCREENS and in their table of lines. A screen shows the pressed look
// of its button, dims the game behind a framed panel, dims it once more
// behind the lines of the game's own (help_texts.h), writes its lines and
// is flipped once; it then stays up exactly as long as any mouse button is
// held, waiting for input without drawing, and on release puts the table
// around the board back (background, wheel, pointer, stage pips). The board,
// keys, scoreboard and buttons come back with the next pass of the frame
// loop, which draws them every pass anyway.
#include "screens/screens.h"

#include "screens/help_texts.h"

#include "board/board.h"
#include "drawing/screen.h"
#include "drawing/sprite_sheet.h"
#include "platform/platform.h"
#include "record/game_state.h"
#include "wheel/wheel.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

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

// Which row of HELP_SCREENS each procedure shows.
enum { RULES_SCREEN, INFO_SCREEN };

const HelpScreen HELP_SCREENS[] = {
    {149,
     "OPIS GRY",
     208,
     578,
     {90, 60, 620, 450},
     90,
     60,
     710,
     510,
     {85, 55, 630, 470},
     RULES_LINES,
     RULES_OUTLINES},
    {268,
     "INFO",
     327,
     578,
     {150, 130, 500, 300},
     150,
     130,
     650,
     430,
     {145, 125, 510, 310},
     INFO_LINES,
     {}},
};

ALLEGRO_COLOR ink_colour(Ink ink)
{
    return al_map_rgb(INK_RGB[ink][0], INK_RGB[ink][1], INK_RGB[ink][2]);
}

// The button stays pressed while its screen is up: the pressed face, then
// the label's shadow and the label one pixel up and left of it.
void draw_pressed_button(const HelpScreen &screen)
{
    draw_sprite(sheet::BUTTON_PRESSED, screen.button_x, 571);
    draw_shadowed_text(game.font_medium, al_map_rgb(60, 60, 0), al_map_rgb(255, 255, 200),
                       screen.shadow_x, screen.shadow_y, 1, 1, ALLEGRO_ALIGN_CENTRE, screen.label);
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

// The version of the Allegro library the game runs with, which may be newer
// than the one it was built against: "5.2.10", say.
std::string running_allegro_version()
{
    const uint32_t version = al_get_allegro_version();
    return std::to_string(version >> 24) + "." + std::to_string((version >> 16) & 255) + "." +
           std::to_string((version >> 8) & 255);
}

// Where a line's text begins, for its width.
float line_left(const TextLine &line, float width)
{
    return line.align == ALLEGRO_ALIGN_CENTRE ? line.x - width / 2 : line.x;
}

// Behind each run of backed lines, the panel's dimming once more: the table
// under them shows at a tenth of its light, as calm as the board under the
// screen's other lines. The backing reaches 3 pixels past the run's widest
// line on either side, from 2 pixels above its first line to 1 below its
// last.
void draw_backings(std::span<const TextLine> lines)
{
    for (std::size_t first = 0, last = 0; first < lines.size(); first = std::max(last, first + 1)) {
        float left = SCREEN_W, right = 0;
        for (last = first; last < lines.size() && lines[last].backed; ++last) {
            const TextLine &line = lines[last];
            const float width = al_get_text_width(game.*line.font, line.text);
            left = std::min(left, line_left(line, width));
            right = std::max(right, line_left(line, width) + width);
        }
        if (last == first)
            continue;
        const TextLine &bottom = lines[last - 1];
        const int top = int(lines[first].y) - 2;
        const int end = int(bottom.y) + al_get_font_line_height(game.*bottom.font) + 1;
        restore_background_tinted(al_map_rgba(0, 0, 0, 180), int(left) - 3, top,
                                  int(right - left) + 7, end - top);
    }
}

// The screen's lines as shown: in a web page the description's lines at
// the heights of PAGE_RULES_LINES are the page's own.
std::vector<TextLine> lines_shown(const HelpScreen &screen)
{
    std::vector<TextLine> lines(screen.lines.begin(), screen.lines.end());
    if (!plays_in_page() || screen.lines.data() != std::data(RULES_LINES))
        return lines;
    for (TextLine &line : lines)
        for (const TextLine &own : PAGE_RULES_LINES)
            if (own.y == line.y)
                line = own;
    return lines;
}

void draw_content(const HelpScreen &screen)
{
    const std::vector<TextLine> lines = lines_shown(screen);
    draw_backings(lines);
    for (const TextLine &line : lines) {
        const std::string version = line.ends_with_allegro_version ? running_allegro_version() : "";
        draw_text(game.*line.font, ink_colour(line.ink), line.x, line.y, line.align, "%s%s",
                  line.text, version.c_str());
    }
    for (const Outline &box : screen.outlines)
        draw_rectangle(box.x1, box.y1, box.x2, box.y2, ink_colour(box.ink), 1);
}

// Puts back the table the panel covered: the background (a little beyond the
// frame, so its lines go too), the wheel one unit ahead as it rests, its
// pointer, and a pip per stage reached, three at most.
void restore_table(const HelpScreen &screen)
{
    const Rect &r = screen.restored;
    restore_background(r.x, r.y, r.w, r.h);
    draw_resting_wheel();
}

// Shows a screen until every mouse button is up, then restores the table.
void show_help(const HelpScreen &screen)
{
    game.help_shown = 1;
    draw_pressed_button(screen);
    draw_panel(screen);
    draw_content(screen);
    present_frame();
    wait_for_release();
    game.help_shown = 0;
    restore_table(screen);
    present_frame();
}

}  // namespace

void show_rules() { show_help(HELP_SCREENS[RULES_SCREEN]); }

void show_info() { show_help(HELP_SCREENS[INFO_SCREEN]); }
