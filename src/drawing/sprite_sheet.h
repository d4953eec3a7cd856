// The sprite sheet (media/sqt777.png): every region the game draws from,
// named by what it shows. The game draws by these names, and the art tool
// paints each region at exactly its place from this same table.
#pragma once

namespace sheet {

// A rectangle of the sprite sheet: top-left corner, width and height.
struct Region {
    const char *name;
    int x, y, w, h;
    const char *inside;  // the region it is part of, or nullptr

    // The region's top `rows` rows.
    constexpr Region top(int rows) const { return {name, x, y, w, rows, inside}; }
    // The region without its `columns` leftmost columns.
    constexpr Region without_left(int columns) const
    {
        return {name, x + columns, y, w - columns, h, inside};
    }
};

constexpr int SHEET_W = 1088;
constexpr int SHEET_H = 640;

constexpr Region TILE_BLANK{"tile_blank", 0, 0, 50, 62, nullptr};
constexpr Region TILE_COVERED{"tile_covered", 52, 0, 50, 62, nullptr};
constexpr Region TILE_OPEN{"tile_open", 104, 0, 50, 62, nullptr};
constexpr Region COMPUTER_HAND{"computer_hand", 188, 0, 26, 34, nullptr};
constexpr Region COMPUTER_MARK{"computer_mark", 188, 36, 18, 16, nullptr};
constexpr Region KEY_GLOW{"key_glow", 225, 0, 32, 38, nullptr};
constexpr Region SOUND_ON{"sound_on", 160, 0, 26, 22, nullptr};
constexpr Region SOUND_OFF{"sound_off", 160, 26, 26, 22, nullptr};
constexpr Region TURN_MARKER{"turn_marker", 260, 0, 25, 28, nullptr};
constexpr Region POINTER_REST{"pointer_rest", 270, 30, 27, 27, nullptr};
constexpr Region POINTER_DEFLECTED{"pointer_deflected", 298, 30, 27, 27, nullptr};
constexpr Region COLUMN_STRIP{"column_strip", 350, 40, 15, 280, nullptr};
constexpr Region COLUMN_STRIP_SHORT{"column_strip_short", 350, 40, 15, 220, "column_strip"};
constexpr Region EMBLEM{"emblem", 380, 0, 313, 313, nullptr};
constexpr Region WHEEL_BACKDROP{"wheel_backdrop", 0, 70, 350, 350, nullptr};
constexpr Region USED_KEY_SHADE{"used_key_shade", 150, 100, 28, 35, "wheel_backdrop"};
constexpr Region METER_FRAME{"meter_frame", 0, 420, 170, 28, nullptr};
constexpr Region DRAIN_COVER{"drain_cover", 6, 420, 120, 25, "meter_frame"};
constexpr Region STAGE_BOX{"stage_box", 175, 420, 155, 26, nullptr};
constexpr Region STAGE_PIP{"stage_pip", 330, 420, 13, 13, nullptr};
constexpr Region KEY_PANEL{"key_panel", 350, 340, 470, 110, nullptr};
constexpr Region MARK_P1{"mark_p1", 0, 470, 163, 25, nullptr};
constexpr Region MARK_P2{"mark_p2", 163, 470, 163, 25, nullptr};
constexpr Region MARK_P3{"mark_p3", 326, 470, 163, 25, nullptr};
constexpr Region LETTER_GLYPHS{"letter_glyphs", 0, 500, 34 * 32, 48, nullptr};
constexpr Region CAPTION_GLYPHS{"caption_glyphs", 0, 550, 34 * 11, 48, nullptr};
constexpr Region KEY_FACES{"key_faces", 0, 600, 28 * 32 + 1, 36, nullptr};
constexpr Region PANEL_END{"panel_end", 730, 140, 330, 33, nullptr};
constexpr Region BOX_NORMAL{"box_normal", 730, 250, 154, 36, nullptr};
constexpr Region BOX_CURRENT{"box_current", 730, 290, 154, 36, nullptr};
constexpr Region CASH_AREA{"cash_area", 770, 290, 104, 36, "box_current"};
constexpr Region BUTTON{"button", 890, 250, 175, 30, nullptr};
constexpr Region BUTTON_PRESSED{"button_pressed", 890, 280, 116, 30, nullptr};
constexpr Region SOLVE_BUTTON{"solve_button", 890, 311, 175, 30, nullptr};
constexpr Region SOLVE_GREYED{"solve_greyed", 890, 311, 160, 29, "solve_button"};
constexpr Region SOLVE_PRESSED{"solve_pressed", 890, 341, 175, 30, nullptr};
constexpr Region CATEGORY_PLATE{"category_plate", 830, 400, 220, 44, nullptr};
constexpr Region TITLE_CAPTION{"title_caption", 838, 453, 238, 38, nullptr};

constexpr Region SHEET_REGIONS[] = {
    TILE_BLANK,         TILE_COVERED,   TILE_OPEN,         SOUND_ON,
    SOUND_OFF,          COMPUTER_HAND,  COMPUTER_MARK,     KEY_GLOW,
    TURN_MARKER,        POINTER_REST,   POINTER_DEFLECTED, COLUMN_STRIP,
    COLUMN_STRIP_SHORT, EMBLEM,         WHEEL_BACKDROP,    USED_KEY_SHADE,
    METER_FRAME,        DRAIN_COVER,    STAGE_BOX,         STAGE_PIP,
    KEY_PANEL,          MARK_P1,        MARK_P2,           MARK_P3,
    LETTER_GLYPHS,      CAPTION_GLYPHS, KEY_FACES,         PANEL_END,
    BOX_NORMAL,         BOX_CURRENT,    CASH_AREA,         BUTTON,
    BUTTON_PRESSED,     SOLVE_BUTTON,   SOLVE_GREYED,      SOLVE_PRESSED,
    CATEGORY_PLATE,     TITLE_CAPTION,
};

// One letter glyph, caption glyph or key face (n from 1): they lie in rows,
// glyphs 34 apart, key faces 28 apart and 29 wide (neighbours share a column).
constexpr Region letter_glyph(int n)
{
    return {"letter_glyph", 34 * (n - 1), 500, 34, 48, "letter_glyphs"};
}
constexpr Region caption_glyph(int n)
{
    return {"caption_glyph", 34 * (n - 1), 550, 34, 48, "caption_glyphs"};
}
constexpr Region key_face(int n) { return {"key_face", 28 * (n - 1), 600, 29, 36, "key_faces"}; }

// A tile by its face (FACE_BLANK, FACE_HIDDEN, FACE_SHOWN: blank, covered,
// open), and a player's mark under the scoreboard (player from 0).
constexpr Region tile(int face)
{
    return (face == 0) ? TILE_BLANK : (face == 1) ? TILE_COVERED : TILE_OPEN;
}
constexpr Region player_mark(int player)
{
    return (player == 0) ? MARK_P1 : (player == 1) ? MARK_P2 : MARK_P3;
}

}  // namespace sheet
