// Preview pictures for looking at the art: a map of the sprite sheet with
// every region outlined and named, and mock-ups of the game screen (a stage
// in play, the end of a game, the title) composed from the written files the
// way the game draws them.
#include "art.h"
#include "regions.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <string>

namespace art {

namespace {

struct Assets {
    ALLEGRO_BITMAP *sheet = nullptr, *wheel = nullptr, *studio = nullptr;
    ALLEGRO_FONT *small = nullptr, *medium = nullptr, *large = nullptr;
};

void sprite(const Assets &a, int sx, int sy, int w, int h, int dx, int dy, int flags = 0)
{
    al_draw_bitmap_region(a.sheet, sx, sy, w, h, dx, dy, flags);
}

void sprite(const Assets &a, const Region &r, int dx, int dy, int flags = 0)
{
    sprite(a, r.x, r.y, r.w, r.h, dx, dy, flags);
}

void shadowed(const ALLEGRO_FONT *f, ALLEGRO_COLOR shadow, ALLEGRO_COLOR face, float x, float y,
              int align, const char *s, float step = 1)
{
    al_draw_text(f, shadow, x + step, y + step, align, s);
    al_draw_text(f, face, x, y, align, s);
}

void wheel_at(const Assets &a, int units)
{
    int w = al_get_bitmap_width(a.wheel), h = al_get_bitmap_height(a.wheel);
    al_draw_rotated_bitmap(a.wheel, h / 2, w / 2, WHEEL_SCREEN_X, WHEEL_SCREEN_Y, wheel_radians(units), 0);
}

// The table as the game paints it into the background at a stage's start.
void paint_table(const Assets &a, const char *category)
{
    ALLEGRO_BITMAP *target = al_get_target_bitmap();
    al_set_target_bitmap(a.studio);
    sprite(a, EMBLEM, 10, 10);
    sprite(a, EMBLEM, 470, 10);
    sprite(a, 350, 40, 15, 220, 79, 105, ALLEGRO_FLIP_VERTICAL);
    for (int i = 1; i <= 11; i++)
        sprite(a, 350, 40, 15, 280, 114 + 52 * (i - 1) + 17, 45, ALLEGRO_FLIP_VERTICAL);
    sprite(a, 350, 40, 15, 220, 703, 105, ALLEGRO_FLIP_VERTICAL);
    sprite(a, CATEGORY_PLATE, 291, 7);
    al_draw_text(a.large, al_map_rgb(250, 250, 50), 400, 8, ALLEGRO_ALIGN_CENTRE, category);
    sprite(a, KEY_PANEL, 30, 440);
    sprite(a, METER_FRAME, 390, 385);
    al_draw_text(a.small, al_map_rgb(0, 122, 122), 461, 390, ALLEGRO_ALIGN_CENTRE, "SIŁA RUCHU");
    sprite(a, WHEEL_BACKDROP, 524, 334);
    sprite(a, STAGE_BOX, 35, 385);
    al_draw_text(a.small, al_map_rgb(0, 122, 122), 55, 390, 0, "ETAP GRY");
    al_set_target_bitmap(target);
    al_draw_bitmap(a.studio, 0, 0, 0);
}

int letter_index(const std::string &s)
{
    for (int n = 1; n <= 32; n++)
        if (s == LETTERS[n - 1])
            return n;
    return 0;
}

// Board cells 1 to 48: their places on the 4 x 13 board without corners.
void cell_place(int cell, int &x, int &y)
{
    int n = 0;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 13; c++) {
            if ((r == 0 || r == 3) && (c == 0 || c == 12))
                continue;
            if (++n == cell) {
                x = 62 + 52 * c, y = 40 + 64 * r;
                return;
            }
        }
}

void draw_keys(const Assets &a, const std::vector<int> &used, int glowing)
{
    for (int n = 1; n <= 32; n++) {
        int x = 40 + 28 * ((n - 1) % 16), y = 450 + 34 * ((n - 1) / 16);
        sprite(a, key_face(n), x, y);
        for (int u : used)
            if (u == n)
                al_draw_tinted_bitmap_region(a.sheet, al_map_rgba_f(0.2f, 0.3f, 0.2f, 0.5f), USED_KEY_SHADE.x,
                                             USED_KEY_SHADE.y, 28, 35, x, y, 0);
        if (n == glowing)
            al_draw_tinted_bitmap_region(a.sheet, al_map_rgba_f(0.2f, 0.2f, 0.2f, 0.0f), KEY_GLOW.x, KEY_GLOW.y,
                                         KEY_GLOW.w, KEY_GLOW.h, x - 1, y - 1, 0);
    }
}

void draw_scoreboard(const Assets &a, int current, const int cash[3])
{
    for (int i = 0; i < 3; i++) {
        sprite(a, BOX_NORMAL, 160 + 163 * i, 303);
        al_draw_textf(a.large, al_map_rgb(0, 60, 20), 174 + 163 * i, 308, 0, "%d", i + 1);
    }
    al_draw_bitmap_region(a.studio, 100, 338, 530, 25, 100, 338, 0);
    sprite(a, BOX_CURRENT, 160 + 163 * current, 303);
    al_draw_textf(a.large, al_map_rgb(0, 60, 20), 174 + 163 * current, 308, 0, "%d", current + 1);
    al_draw_textf(a.large, al_map_rgb(20, 240, 20), 174 + 163 * current, 308, 0, "%d", current + 1);
    sprite(a, 163 * current, 470, 163, 25, 160 + 163 * current, 333);
    for (int i = 0; i < 3; i++)
        al_draw_textf(a.large, al_map_rgb(0, 0, 0), 298 + 163 * i, 309, ALLEGRO_ALIGN_RIGHT, " %d", cash[i]);
}

void draw_buttons(const Assets &a, int hover, bool solve_usable)
{
    const char *labels[] = {"WYJŚCIE", "OPIS GRY", "INFO"};
    for (int i = 0; i < 3; i++) {
        sprite(a, BUTTON, 30 + 119 * i, 571);
        ALLEGRO_COLOR face = i == hover ? al_map_rgb(220, 220, 120) : al_map_rgb(150, 150, 50);
        al_draw_text(a.medium, al_map_rgb(50, 50, 0), 89 + 119 * i, 578, ALLEGRO_ALIGN_CENTRE, labels[i]);
        al_draw_text(a.medium, face, 88 + 119 * i, 577, ALLEGRO_ALIGN_CENTRE, labels[i]);
    }
    sprite(a, SOLVE_BUTTON, 387, 571);
    al_draw_text(a.medium, al_map_rgb(50, 50, 0), 468, 578, ALLEGRO_ALIGN_CENTRE, "Odgaduję hasło");
    al_draw_text(a.medium, al_map_rgb(30, 160, 200), 467, 577, ALLEGRO_ALIGN_CENTRE, "Odgaduję hasło");
    if (!solve_usable)
        al_draw_tinted_bitmap_region(a.sheet, al_map_rgba(120, 120, 120, 150), SOLVE_GREYED.x, SOLVE_GREYED.y,
                                     SOLVE_GREYED.w, SOLVE_GREYED.h, 387, 572, 0);
}

void draw_hint(const Assets &a)
{
    al_draw_text(a.medium, al_map_rgb(0, 88, 88), 482, 523, ALLEGRO_ALIGN_RIGHT, "Zakręć kołem >>>");
    al_draw_text(a.medium, al_map_rgb(200, 200, 122), 480, 522, ALLEGRO_ALIGN_RIGHT, "Zakręć kołem >>>");
}

// The screen at a stage's start: the table, the wheel resting on segment
// k under its pointer, and the stage pips.
void start_stage(const Assets &a, const char *category, int k, int stage)
{
    paint_table(a, category);
    wheel_at(a, 18 * k + 1);
    sprite(a, POINTER_REST, 579, 368);
    for (int i = 0; i < stage; i++)
        sprite(a, STAGE_PIP, 132 + 16 * i, 392);
}

// A board with a proverb, some of its letters found.
void draw_sample_board(const Assets &a)
{
    // "LEPSZY WRÓBEL W GARŚCI NIŻ GOŁĄB NA DACHU" on the board.
    const char *board[48] = {"", "L", "E", "P", "S", "Z", "Y", "", "W", "R", "Ó",
                             "B", "E", "L", "", "W", "", "G", "A", "R", "Ś", "C", "I", "",
                             "N", "I", "Ż", "", "G", "O", "Ł", "Ą", "B", "", "N", "A", "",
                             "D", "A", "C", "H", "U", "", "", "", "", "", ""};
    const char *shown = "EAWRSC";
    for (int cell = 1; cell <= 48; cell++) {
        int x, y;
        cell_place(cell, x, y);
        std::string l = board[cell - 1];
        int n = letter_index(l);
        bool open = n && std::string(shown).find(l) != std::string::npos;
        sprite(a, 52 * (n ? (open ? 2 : 1) : 0), 0, 50, 62, x, y);
        if (open)
            sprite(a, letter_glyph(n), x + 7, y + 6);
    }
}

// A stage in play: some letters found, a prize on the wheel, a prompt.
void mock_play(const Assets &a)
{
    start_stage(a, "PRZYSŁOWIE", 4, 2);
    draw_sample_board(a);
    draw_keys(a, {1, 7, 28, 23, 24, 4}, 20);
    sprite(a, TURN_MARKER, 500, 470);
    draw_hint(a);
    al_draw_bitmap_region(a.studio, 40, 520, 450, 28, 40, 520, 0);
    shadowed(a.medium, al_map_rgb(0, 88, 88), al_map_rgb(150, 200, 200), 263, 522, ALLEGRO_ALIGN_CENTRE,
             "Wybierz spółgłoskę lub kup samogłoskę", 2);
    al_draw_text(a.large, al_map_rgb(200, 200, 0), 495, 412, ALLEGRO_ALIGN_RIGHT, " 1000");
    al_draw_text(a.large, al_map_rgb(250, 50, 0), 285, 412, ALLEGRO_ALIGN_CENTRE, "Nie ma takiej litery");
    const int cash[3] = {1200, 350, 0};
    draw_scoreboard(a, 1, cash);
    draw_buttons(a, 1, false);
    // A bar charged half way in the meter.
    for (int k = 1; k <= 20; k++) {
        int o = 100 + 3 * (k - 1);
        al_draw_line(o + 298, 398, o + 301, 398, al_map_rgb(0, o, o), 13);
    }
    al_draw_text(a.small, al_map_rgb(0, 122, 122), 461, 390, ALLEGRO_ALIGN_CENTRE, "SIŁA RUCHU");
}

// The end of a game: blank board, caption, panel; spin marker and BANKRUT.
void mock_end(const Assets &a)
{
    start_stage(a, "ZWIERZĘTA", 5, 3);
    for (int cell = 1; cell <= 48; cell++) {
        int x, y;
        cell_place(cell, x, y);
        sprite(a, TILE_BLANK, x, y);
    }
    for (int n = 1; n <= 11; n++)
        sprite(a, caption_glyph(n), 120 + 52 * (n - 1), 111);
    draw_keys(a, {}, 0);
    draw_hint(a);
    sprite(a, PANEL_END, 240, 214);
    al_draw_text(a.large, al_map_rgb(220, 220, 120), 400, 217, ALLEGRO_ALIGN_CENTRE, "Enter - to nowa gra");
    sprite(a, TURN_MARKER, 508, 450, ALLEGRO_FLIP_HORIZONTAL);
    al_draw_text(a.large, al_map_rgb(250, 50, 0), 495, 412, ALLEGRO_ALIGN_RIGHT, "BANKRUT");
    const int cash[3] = {4250, 0, 1800};
    draw_scoreboard(a, 2, cash);
    draw_buttons(a, -1, true);
    sprite(a, SOLVE_PRESSED, 387, 571);
    al_draw_text(a.medium, al_map_rgb(50, 50, 0), 468, 578, ALLEGRO_ALIGN_CENTRE, "Odgaduję hasło");
    al_draw_text(a.medium, al_map_rgb(120, 220, 220), 467, 577, ALLEGRO_ALIGN_CENTRE, "Odgaduję hasło");
    sprite(a, BUTTON_PRESSED, 149, 571);
    al_draw_text(a.medium, al_map_rgb(60, 60, 0), 208, 578, ALLEGRO_ALIGN_CENTRE, "OPIS GRY");
    al_draw_text(a.medium, al_map_rgb(255, 255, 200), 207, 577, ALLEGRO_ALIGN_CENTRE, "OPIS GRY");
}

// The title at its brightest: the half-size emblem and caption on black.
void mock_title(const Assets &a)
{
    al_clear_to_color(al_map_rgb(0, 0, 0));
    al_draw_scaled_bitmap(a.sheet, EMBLEM.x, EMBLEM.y, EMBLEM.w, EMBLEM.h, 320, 220, EMBLEM.w / 2.0f,
                          EMBLEM.h / 2.0f, 0);
    al_draw_scaled_bitmap(a.sheet, TITLE_CAPTION.x, TITLE_CAPTION.y, TITLE_CAPTION.w, TITLE_CAPTION.h, 390, 290,
                          TITLE_CAPTION.w / 2.0f, TITLE_CAPTION.h / 2.0f, 0);
}

// The bare studio background.
void mock_studio(const Assets &a) { al_draw_bitmap(a.studio, 0, 0, 0); }

// The sheet with every region outlined and named.
void sheet_map(const Assets &a, ALLEGRO_BITMAP *raw)
{
    al_clear_to_color(al_map_rgb(40, 40, 40));
    al_draw_bitmap(raw, 0, 0, 0);
    for (const Region &r : SHEET_REGIONS) {
        bool part = r.inside != nullptr;
        ALLEGRO_COLOR line = part ? al_map_rgb(255, 255, 0) : al_map_rgb(0, 255, 0);
        al_draw_rectangle(r.x + 0.5f, r.y + 0.5f, r.x + r.w - 0.5f, r.y + r.h - 0.5f, line, 1);
        float ty = part ? r.y + r.h - 12 : r.y + 1;
        al_draw_text(a.small, al_map_rgb(0, 0, 0), r.x + 3, ty + 1, 0, r.name);
        al_draw_text(a.small, line, r.x + 2, ty, 0, r.name);
    }
}

bool write(ALLEGRO_BITMAP *bitmap, const std::string &dir, const char *name)
{
    return al_save_bitmap((dir + "/" + name).c_str(), bitmap);
}

// A part of a picture enlarged `times` times, pixels kept sharp.
bool write_zoom(ALLEGRO_BITMAP *from, int x, int y, int w, int h, int times, const std::string &dir,
                const std::string &name)
{
    ALLEGRO_BITMAP *zoom = al_create_bitmap(w * times, h * times);
    ALLEGRO_BITMAP *old = al_get_target_bitmap();
    al_set_target_bitmap(zoom);
    al_draw_scaled_bitmap(from, x, y, w, h, 0, 0, w * times, h * times, 0);
    al_set_target_bitmap(old);
    bool ok = write(zoom, dir, name.c_str());
    al_destroy_bitmap(zoom);
    return ok;
}

// Enlarged parts of the play mock-up, for a close look.
struct Zoom {
    int x, y, w, h;
    const char *name;
} const ZOOMS[] = {
    {500, 330, 300, 270, "zoom_wheel.png"},   {0, 0, 400, 300, "zoom_board.png"},
    {0, 380, 520, 220, "zoom_keys.png"},      {100, 290, 560, 90, "zoom_scores.png"},
};

}  // namespace

bool write_previews(const std::string &media_dir, const std::string &font_path, const std::string &dir)
{
    Assets a;
    ALLEGRO_BITMAP *raw = al_load_bitmap((media_dir + "/sqt777.png").c_str());
    a.sheet = al_load_bitmap((media_dir + "/sqt777.png").c_str());
    a.wheel = al_load_bitmap((media_dir + "/kolo6.png").c_str());
    a.small = al_load_ttf_font(font_path.c_str(), 12, 0);
    a.medium = al_load_ttf_font(font_path.c_str(), 14, 0);
    a.large = al_load_ttf_font(font_path.c_str(), 18, 0);
    if (!raw || !a.sheet || !a.wheel || !a.small || !a.medium || !a.large)
        return false;
    al_convert_mask_to_alpha(a.sheet, al_map_rgb(255, 0, 255));
    al_convert_mask_to_alpha(a.wheel, al_map_rgb(255, 0, 255));
    ALLEGRO_BITMAP *screen = al_create_bitmap(800, 600);
    ALLEGRO_BITMAP *map = al_create_bitmap(SHEET_W, SHEET_H);
    bool ok = true;
    struct Mock {
        void (*draw)(const Assets &);
        const char *name;
    } mocks[] = {{mock_play, "mock_play.png"}, {mock_end, "mock_end.png"}, {mock_title, "mock_title.png"},
                 {mock_studio, "studio.png"}};
    for (const Mock &m : mocks) {
        a.studio = al_load_bitmap((media_dir + "/t45.jpg").c_str());
        al_set_target_bitmap(screen);
        m.draw(a);
        ok = ok && write(screen, dir, m.name);
        if (m.draw == mock_play)
            for (const Zoom &z : ZOOMS)
                ok = ok && write_zoom(screen, z.x, z.y, z.w, z.h, 2, dir, z.name);
        al_destroy_bitmap(a.studio);
    }
    al_set_target_bitmap(map);
    sheet_map(a, raw);
    ok = ok && write(map, dir, "sheet_map.png");
    ok = ok && write_zoom(raw, 0, 0, 700, 320, 2, dir, "zoom_sheet_top.png");
    ok = ok && write_zoom(raw, 220, 0, 110, 60, 6, dir, "zoom_sheet_small.png");
    ok = ok && write_zoom(raw, 700, 130, 388, 370, 2, dir, "zoom_sheet_right.png");
    ok = ok && write_zoom(raw, 0, 400, 560, 240, 2, dir, "zoom_sheet_bottom.png");
    al_set_target_bitmap(nullptr);
    for (ALLEGRO_BITMAP *b : {raw, a.sheet, a.wheel, screen, map})
        al_destroy_bitmap(b);
    for (ALLEGRO_FONT *f : {a.small, a.medium, a.large})
        al_destroy_font(f);
    return ok;
}

}  // namespace art
