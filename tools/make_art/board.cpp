// The board's art on the sprite sheet: the three tile faces, the 32 letter
// glyphs, the end-of-game caption, the 32 letter keys with their glow, and
// the title caption. The letters are the game's own face.
#include "art.h"
#include "regions.h"

#include <algorithm>

namespace art {

namespace {

// A letter of a glyph cell: ink centred across, on a fixed baseline, made
// narrower when it would not fit.
Field letter(int w, int h, const std::string &s, float size, float cx, float baseline, float room)
{
    float width = text_extent(s, size).first;
    float stretch = width > room ? room / width : 1;
    return text(w, h, s, size, {cx, baseline, true, 0, stretch});
}

// The three tiles. Blank: dark teal glass. Covered: a lit azure panel
// that plainly hides a letter. Open: bright ivory for a dark letter.
Canvas tile(int face)
{
    Canvas c(50, 62);
    Sdf outer = round_rect(0, 0, 50, 62, 4);
    Paint rims[] = {
        vertical({{0, rgb(92, 116, 150)}, {62, rgb(26, 36, 62)}}),
        vertical({{0, rgb(255, 242, 190)}, {30, rgb(226, 176, 60)}, {62, rgb(128, 84, 16)}}),
        vertical({{0, rgb(255, 255, 255)}, {30, rgb(196, 202, 214)}, {62, rgb(112, 118, 136)}}),
    };
    Paint faces[] = {
        [](float x, float y) {
            Col base = mix(rgb(26, 84, 110), rgb(8, 34, 56), y / 62);
            float sheen = std::max(0.0f, 1 - std::abs((x - 50 + y * 0.8f) / 14));
            return mix(base, rgb(70, 140, 170), 0.25f * sheen);
        },
        radial(25, 24,
               {{0, rgb(214, 246, 255)}, {14, rgb(120, 200, 250)}, {40, rgb(36, 108, 196)}}),
        vertical({{0, rgb(255, 255, 252)}, {40, rgb(246, 244, 232)}, {62, rgb(222, 218, 200)}}),
    };
    fill(c, outer, bevelled(outer, rims[face], 3, 1.2f));
    Sdf inner = round_rect(3, 3, 47, 59, 2.5f);
    fill(c, inner, bevelled(inner, faces[face], 3, -0.8f));
    if (face == 1)
        fill(c, inner, vertical({{3, rgb(255, 255, 255, 0.35f)}, {24, rgb(255, 255, 255, 0)}}));
    return c;
}

// Dark letters over the open tile, embossed lightly into it.
void paint_letter_glyphs(Image &sheet, const Canvas &open)
{
    for (int n = 1; n <= 32; n++) {
        Region r = letter_glyph(n);
        Canvas c(r.w, r.h);
        Field ink = letter(r.w, r.h, letter_written(n), 39, 17, 38.5f, 31);
        fill(c, shifted(ink, 1, 1), solid(rgb(255, 255, 255, 0.8f)));
        fill(c, ink,
             embossed(ink, vertical({{8, rgb(30, 40, 100)}, {40, palette::INK}}), 1.5f, 0.5f));
        place(sheet, c, r.x, r.y, on_picture(open, 7, 6));
    }
}

// The end-of-game caption: gold letters outlined in dark, over blank tiles.
void paint_caption(Image &sheet, const Canvas &blank)
{
    for (int n = 1; n <= 11; n++) {
        Region r = caption_glyph(n);
        Canvas c(r.w, r.h);
        Field ink = letter(r.w, r.h, CAPTION[n - 1], 39, 17, 38.5f, 30);
        fill(c, blur(shifted(ink, 2, 2), 2), solid(rgb(0, 0, 0, 0.8f)));
        fill(c, grow(ink, 1.6f), solid(rgb(60, 30, 0)));
        fill(c, ink, embossed(ink, gold_sheen(10, 40), 2, 0.8f));
        place(sheet, c, r.x, r.y, on_picture(blank, 6, 7));
    }
}

// The letter keys: steel-blue caps with white letters, side by side; each
// face shares its first and last column, a dark border, with its neighbour.
void paint_keys(Image &sheet)
{
    const Region &r = KEY_FACES;
    Canvas c(r.w, r.h);
    fill(c, round_rect(-1, -1, r.w + 1, r.h + 1, 0), solid(rgb(10, 12, 34)));
    for (int n = 1; n <= 32; n++) {
        float x0 = 28.0f * (n - 1);
        Sdf cap = round_rect(x0 + 1, 1, x0 + 28, 34, 3);
        fill(c, cap,
             bevelled(cap,
                      vertical({{1, rgb(130, 170, 226)},
                                {12, rgb(82, 120, 190)},
                                {34, rgb(36, 60, 128)}}),
                      2.5f, 1.2f));
        Field ink = letter(r.w, r.h, letter_written(n), 17, x0 + 14.5f, 24, 22);
        fill(c, blur(shifted(ink, 1, 1), 1), solid(rgb(0, 0, 20, 0.9f)));
        fill(c, ink, solid(rgb(255, 255, 255)));
    }
    place(sheet, c, r.x, r.y, on(rgb(10, 12, 34)));
}

// The key glow, added at one fifth to a key under the pointer: a warm
// soft highlight, black (adding nothing) round it.
void paint_key_glow(Image &sheet)
{
    const Region &r = KEY_GLOW;
    Canvas c(r.w, r.h);
    fill(c, round_rect(-1, -1, r.w + 1, r.h + 1, 0), solid(palette::BLACK));
    Field key = blur(shape(r.w, r.h, round_rect(2, 2, r.w - 2, r.h - 3, 4)), 2);
    fill(c, key, radial(16, 12, {{0, rgb(255, 250, 220)}, {22, rgb(255, 200, 110)}}));
    place(sheet, c, r.x, r.y, on(palette::BLACK));
}

// The title "OBROTNIK": gold letters on a dark red ribbon framed in gold.
void paint_title(Image &sheet)
{
    const Region &r = TITLE_CAPTION;
    Canvas c(r.w, r.h);
    Sdf ribbon = round_rect(1, 1, r.w - 1, r.h - 1, 10);
    framed(c, ribbon, 2.5f, gold_sheen(0, 38),
           vertical({{2, rgb(150, 20, 40)}, {19, rgb(100, 8, 30)}, {36, rgb(50, 0, 20)}}));
    Field ink = letter(r.w, r.h, "OBROTNIK", 32, r.w / 2.0f, 31, 206);
    fill(c, blur(shifted(ink, 2, 2), 1.5f), solid(rgb(0, 0, 0, 0.8f)));
    fill(c, grow(ink, 1.3f), solid(rgb(60, 24, 0)));
    fill(c, ink,
         embossed(ink,
                  vertical(
                      {{8, rgb(255, 250, 200)}, {18, rgb(255, 210, 80)}, {31, rgb(200, 120, 10)}}),
                  2, 0.9f));
    place(sheet, c, r.x, r.y, on(palette::BLACK));
}

}  // namespace

void paint_board_art(Image &sheet, const Canvas &)
{
    const Region *tiles[] = {&TILE_BLANK, &TILE_COVERED, &TILE_OPEN};
    Canvas faces[] = {tile(0), tile(1), tile(2)};
    for (int f = 0; f < 3; f++)
        place(sheet, faces[f], tiles[f]->x, tiles[f]->y, on(rgb(16, 20, 56)));
    paint_letter_glyphs(sheet, faces[2]);
    paint_caption(sheet, faces[0]);
    paint_keys(sheet);
    paint_key_glow(sheet);
    paint_title(sheet);
}

}  // namespace art
