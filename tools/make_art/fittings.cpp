// The table's fittings on the sprite sheet: the letter key panel, the power
// meter, the stage box and its pip, the player boxes with their marks, the
// buttons, the category plate and the end-of-game panel. Texts the game
// writes over them are not painted: their places are left light or dark to
// suit the text's colour.
#include "art.h"
#include "regions.h"

#include <cmath>

namespace art {

namespace {

// Dark glossy faces for panels that carry light text.
Paint night_face(float y0, float y1)
{
    return vertical(
        {{y0, rgb(40, 40, 104)}, {y0 + (y1 - y0) * 0.5f, rgb(20, 20, 62)}, {y1, rgb(10, 10, 36)}});
}

// The pale glass of the meter and the stage box, under teal labels.
Paint glass_face(float y0, float y1)
{
    return vertical({{y0, rgb(226, 244, 244)},
                     {y0 + (y1 - y0) * 0.35f, rgb(196, 226, 228)},
                     {y1, rgb(150, 192, 198)}});
}

// Shine across the top half of a plate.
void gloss(Canvas &c, const Sdf &face, float y0, float y1, float alpha)
{
    fill(c, face,
         vertical({{y0, rgb(255, 255, 255, alpha)}, {(y0 + y1) / 2, rgb(255, 255, 255, 0)}}));
}

// The letter keys' panel: a framed console with a sunken bed for the two
// rows of keys and a calm dark strip below them for the prompts.
void paint_key_panel(Image &sheet, const Canvas &studio)
{
    const Region &r = KEY_PANEL;
    Canvas c(r.w, r.h);
    Sdf outer = round_rect(0.5f, 0.5f, r.w - 0.5f, r.h - 0.5f, 10);
    framed(c, outer, 3, gold_sheen(0, r.h), night_face(0, r.h));
    Sdf bed = round_rect(6, 5, r.w - 6, 83, 6);
    fill(c, bed, bevelled(bed, solid(rgb(8, 10, 30)), 3, -1.0f));
    fill(c, round_rect(8, 84, r.w - 8, 85.5f, 0.5f), solid(rgb(0, 122, 122, 0.8f)));
    Sdf strip = round_rect(8, 87, r.w - 8, r.h - 5, 5);
    fill(c, strip, vertical({{87, rgb(14, 16, 44)}, {r.h - 5.0f, rgb(8, 8, 28)}}));
    place(sheet, c, r.x, r.y, on_picture(studio, 30, 440));
}

// The power meter: a gold-rimmed glass tube. Its interior and rims do not
// change along x from sheet column 4 to 130, so the game can cover any
// stretch of the bar with the frame's own empty tube.
void paint_meter(Image &sheet, const Canvas &studio)
{
    const Region &r = METER_FRAME;
    Canvas c(r.w, r.h);
    const float right = 134;  // the backdrop covers the rest on the screen
    // Edges on whole pixels: the rows are opaque all along the tube.
    Sdf outer = round_rect(0, 0, right, 27, 4);
    fill(c, outer, bevelled(outer, gold_sheen(0, 27), 2.5f, 1.1f));
    Sdf tube = round_rect(3.5f, 5, right - 3, 21, 2);
    fill(c, tube, bevelled(tube, glass_face(5, 21), 2, -0.6f));
    place(sheet, c, r.x, r.y, on_picture(studio, 390, 385));
}

// The stage box: the same glass as the meter, with three dark sockets for
// the stage pips.
void paint_stage_box(Image &sheet, const Canvas &studio)
{
    const Region &r = STAGE_BOX;
    Canvas c(r.w, r.h);
    Sdf outer = round_rect(0.5f, 0.5f, 150, 25.5f, 5);
    drop_shadow(c, outer, 0, 1.5f, 1.2f, 0.6f);
    fill(c, outer, bevelled(outer, gold_sheen(0, 26), 2.5f, 1.1f));
    Sdf glass = round_rect(3.5f, 3.5f, 146.5f, 22.5f, 3);
    fill(c, glass, bevelled(glass, glass_face(3, 23), 2, -0.6f));
    for (int i = 0; i < 3; i++) {
        float x = 97 + 16 * i + 6.5f, y = 7 + 6.5f;
        Sdf socket = circle(x, y, 7);
        fill(c, socket, bevelled(socket, solid(rgb(30, 40, 50)), 2, -1.2f));
    }
    place(sheet, c, r.x, r.y, on_picture(studio, 35, 385));
}

// A stage pip: a lit amber lamp.
void paint_pip(Image &sheet)
{
    const Region &r = STAGE_PIP;
    Canvas c(r.w, r.h);
    Sdf lamp = circle(6.5f, 6.5f, 6.2f);
    fill(c, lamp,
         bevelled(lamp,
                  radial(5, 5,
                         {{0, rgb(255, 255, 230)}, {3, rgb(255, 224, 90)}, {8, rgb(214, 120, 0)}}),
                  2.5f, 0.8f));
    fill(c, circle(4.6f, 4.4f, 1.6f), solid(rgb(255, 255, 255, 0.9f)));
    place(sheet, c, r.x, r.y, on(rgb(30, 40, 50)));
}

// The current player's mark: a glowing gold bar under the box, with a
// small arrow pointing up at it. Its top rows lie over the box's bottom.
void paint_marks(Image &sheet, const Canvas &box, const Canvas &studio)
{
    const Region *marks[] = {&MARK_P1, &MARK_P2, &MARK_P3};
    for (int p = 0; p < 3; p++) {
        const Region &r = *marks[p];
        Canvas c(r.w, r.h);
        Sdf bar = round_rect(12, 7, 142, 13, 3);
        Sdf arrow = polygon({{77, 0.5f}, {64, 10}, {90, 10}});
        Sdf sign = unite(bar, arrow);
        fill(c, blur(shape(c.w, c.h, sign), 5), solid(rgb(255, 190, 50, 0.9f)));
        fill(c, grow(shape(c.w, c.h, sign), 0.8f), solid(rgb(90, 50, 0)));
        fill(c, sign,
             bevelled(sign,
                      vertical({{2, rgb(255, 255, 220)},
                                {8, rgb(255, 214, 90)},
                                {13, rgb(210, 130, 10)}}),
                      2, 1.2f));
        Backing under = [&, p](int x, int y) {
            return y < 6 && x < box.w ? box.at(x, box.h - 6 + y)
                                      : on_picture(studio, 160 + 163 * p, 333)(x, y);
        };
        place(sheet, c, r.x, r.y, under);
    }
}

// A player's box: the number on the left, the cash on the right.
// Normal: both light (dark green number, black cash). Current: a dark
// number window for the bright green number and a lit cash window.
Canvas paint_box(Image &sheet, const Region &r, bool current, const Canvas &studio)
{
    Canvas c(r.w, r.h);
    Sdf outer = round_rect(0.5f, 0.5f, r.w - 0.5f, r.h - 0.5f, 6);
    Paint rim =
        current
            ? vertical({{0, rgb(255, 250, 210)}, {14, rgb(255, 214, 90)}, {36, rgb(190, 120, 20)}})
            : gold_sheen(0, 36);
    fill(c, outer, bevelled(outer, rim, 2.5f, 1.1f));
    Sdf number = round_rect(3, 3, 35, r.h - 3, 3.5f);
    Sdf cash = round_rect(38, 3, r.w - 3, r.h - 3, 3.5f);
    if (current) {
        fill(c, number,
             bevelled(number, vertical({{3, rgb(10, 44, 20)}, {33, rgb(2, 16, 6)}}), 2, -1.2f));
        fill(c, cash,
             bevelled(cash, vertical({{3, rgb(255, 253, 232)}, {33, rgb(250, 232, 170)}}), 2,
                      -0.6f));
    } else {
        fill(c, number,
             bevelled(number, vertical({{3, rgb(226, 246, 228)}, {33, rgb(176, 214, 184)}}), 2,
                      -0.6f));
        fill(c, cash,
             bevelled(cash, vertical({{3, rgb(250, 248, 238)}, {33, rgb(214, 212, 200)}}), 2,
                      -0.6f));
    }
    gloss(c, cash, 3, 30, 0.35f);
    place(sheet, c, r.x, r.y, on_picture(studio, 160, 303));
    return c;
}

// A button face `width` wide within a 30-pixel-high region.
struct ButtonLook {
    Paint rim, face;
    float bevel;  // negative: pressed in
    float shine;
};

void paint_button(Image &sheet, const Region &r, int width, const ButtonLook &look, int screen_x,
                  const Canvas &studio)
{
    // Nothing right of `width`: there the next button stands on the screen.
    Canvas c(width, r.h);
    Sdf outer = round_rect(1, 1, width - 1, 29, 9);
    drop_shadow(c, outer, 0, 1.5f, 1.5f, 0.6f);
    fill(c, outer, bevelled(outer, look.rim, 2, 1.1f));
    Sdf face = inset(outer, 2);
    fill(c, face, bevelled(face, look.face, 3, look.bevel));
    if (look.shine > 0)
        gloss(c, face, 3, 26, look.shine);
    place(sheet, c, r.x, r.y, on_picture(studio, screen_x, 571));
}

void paint_buttons(Image &sheet, const Canvas &studio)
{
    Paint violet = vertical({{3, rgb(66, 52, 132)}, {15, rgb(36, 28, 86)}, {27, rgb(18, 14, 50)}});
    Paint amber = vertical({{3, rgb(60, 40, 8)}, {15, rgb(112, 76, 14)}, {27, rgb(150, 104, 22)}});
    Paint blue = vertical({{3, rgb(24, 62, 104)}, {15, rgb(12, 34, 66)}, {27, rgb(6, 18, 40)}});
    Paint deep = vertical({{3, rgb(2, 20, 34)}, {15, rgb(8, 48, 70)}, {27, rgb(18, 80, 106)}});
    Paint cyan_rim =
        vertical({{0, rgb(200, 250, 255)}, {14, rgb(60, 180, 220)}, {30, rgb(10, 70, 110)}});
    paint_button(sheet, BUTTON, 116, {gold_sheen(0, 30), violet, 1.0f, 0.22f}, 30, studio);
    paint_button(sheet, BUTTON_PRESSED, 116, {gold_sheen(0, 30), amber, -1.2f, 0}, 30, studio);
    paint_button(sheet, SOLVE_BUTTON, 158, {cyan_rim, blue, 1.0f, 0.22f}, 387, studio);
    paint_button(sheet, SOLVE_PRESSED, 158, {cyan_rim, deep, -1.2f, 0}, 387, studio);
}

// The category plate above the board: a dark plate for the yellow name.
void paint_category_plate(Image &sheet, const Canvas &studio)
{
    const Region &r = CATEGORY_PLATE;
    Canvas c(r.w, r.h);
    Sdf outer = round_rect(0.5f, 0.5f, r.w - 0.5f, r.h - 0.5f, 10);
    drop_shadow(c, outer, 0, 2, 2, 0.6f);
    framed(c, outer, 3, gold_sheen(0, 44), night_face(3, 41));
    gloss(c, inset(outer, 3), 3, 30, 0.16f);
    place(sheet, c, r.x, r.y, on_picture(studio, 291, 7));
}

// The end-of-game panel over the emptied board, for "Enter - to nowa gra".
void paint_end_panel(Image &sheet)
{
    const Region &r = PANEL_END;
    Canvas c(r.w, r.h);
    Sdf outer = round_rect(0.5f, 0.5f, r.w - 0.5f, r.h - 0.5f, 9);
    framed(c, outer, 3, gold_sheen(0, 33), night_face(3, 30));
    gloss(c, inset(outer, 3), 3, 24, 0.16f);
    place(sheet, c, r.x, r.y, on(rgb(14, 50, 74)));
}

}  // namespace

// A computer player's hand: an arrow like a mouse pointer, pale gold with
// a dark rim, its tip at the region's top-left corner. It glides over
// anything on the table, so its soft edge is laid on its own dark rim and
// the rest of the region is left transparent.
void paint_computer_hand(Image &sheet)
{
    const Region &r = COMPUTER_HAND;
    Canvas c(r.w, r.h);
    Sdf arrow = polygon({{1.5f, 1.5f},
                         {1.5f, 25},
                         {7.5f, 19.5f},
                         {12, 30.5f},
                         {17, 28.5f},
                         {12.5f, 17.5f},
                         {20.5f, 17.5f}});
    fill(c, grow(shape(c.w, c.h, arrow), 1.2f), solid(rgb(40, 24, 0)));
    fill(c, arrow,
         bevelled(arrow, vertical({{0, rgb(255, 255, 235)}, {30, rgb(240, 196, 80)}}), 2, 1.1f));
    place(sheet, c, r.x, r.y, on(rgb(40, 24, 0)));
}

// The mark of a seat the computer plays, beside the number in its box: a
// small screen on a stand, in the same glass as the meter.
void paint_computer_mark(Image &sheet)
{
    const Region &r = COMPUTER_MARK;
    Canvas c(r.w, r.h);
    Sdf frame = round_rect(1, 0.5f, 17, 11.5f, 2);
    Sdf stand =
        unite(round_rect(7.5f, 11, 10.5f, 14, 0.5f), round_rect(4.5f, 13.5f, 13.5f, 15.5f, 1));
    fill(c, grow(shape(c.w, c.h, unite(frame, stand)), 0.8f), solid(rgb(20, 30, 40)));
    fill(c, unite(frame, stand), solid(rgb(60, 70, 80)));
    Sdf glass = round_rect(2.5f, 2, 15.5f, 10, 1);
    fill(c, glass, bevelled(glass, glass_face(2, 10), 1.5f, -0.6f));
    place(sheet, c, r.x, r.y, on(rgb(20, 30, 40)));
}

void paint_fittings(Image &sheet, const Canvas &studio)
{
    paint_computer_hand(sheet);
    paint_computer_mark(sheet);
    paint_key_panel(sheet, studio);
    paint_meter(sheet, studio);
    paint_stage_box(sheet, studio);
    paint_pip(sheet);
    paint_box(sheet, BOX_NORMAL, false, studio);
    Canvas current = paint_box(sheet, BOX_CURRENT, true, studio);
    paint_marks(sheet, current, studio);
    paint_buttons(sheet, studio);
    paint_category_plate(sheet, studio);
    paint_end_panel(sheet);
}

}  // namespace art
