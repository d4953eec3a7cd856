// The prize wheel (kolo6.png): twenty coloured segments in the order of the
// game's prize table, labelled along their radius, with gold pegs on a gold
// rim between them and a domed hub. The segments are laid out so that the
// resting wheel, turned by 18k + 1 units of 3.14/180 radians, shows segment
// k under the pointer's tip; their fill is flat where the tip touches, so
// the colour there names the segment.
#include "art.h"
#include "regions.h"

#include <cmath>
#include <string>

namespace art {

namespace {

constexpr float C = WHEEL_SIZE / 2.0f;  // centre of the picture
constexpr float R = WHEEL_RADIUS;
constexpr float RIM_IN = 159;  // the gold rim runs from here to R
constexpr float HUB = 30;

// Segment under a point at picture angle a (radians), by the nearest centre.
int segment_at(double a)
{
    int best = 0;
    double best_off = 10;
    for (int k = 0; k < 20; k++) {
        double off = std::remainder(a - segment_centre(k), 2 * M_PI);
        if (std::fabs(off) < best_off)
            best_off = std::fabs(off), best = k;
    }
    return best;
}

// Angle of the boundary between segment k and segment k + 1.
double boundary(int k)
{
    double a = segment_centre(k), b = segment_centre((k + 1) % 20);
    return a + std::remainder(b - a, 2 * M_PI) / 2;
}

Col fill_of(int k)
{
    const Segment s = wheel_segment(k);
    return rgb(s.r, s.g, s.b);
}

// Light segments carry dark labels, dark ones light labels.
bool is_light(Col c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b > 0.55f; }

// The segments: flat colour from the rim inwards, darkening towards the hub.
void paint_segments(Canvas &c)
{
    for (int y = 0; y < c.h; y++)
        for (int x = 0; x < c.w; x++) {
            float dx = x + 0.5f - C, dy = y + 0.5f - C, r = std::hypot(dx, dy);
            if (r > RIM_IN + 1)
                continue;
            Col f = fill_of(segment_at(std::atan2(dy, dx)));
            float shade = r >= 118 ? 1 : 0.72f + 0.28f * std::pow(r / 118, 1.5f);
            c.at(x, y) = scaled(f, shade);
        }
}

// Thin gold dividers between the segments, from the hub to the rim.
void paint_dividers(Canvas &c)
{
    Field lines(c.w, c.h);
    for (int k = 0; k < 20; k++)
        lines = either(lines, shape(c.w, c.h, spoke(C, C, float(boundary(k)), HUB, RIM_IN, 0.9f)));
    fill(c, shifted(lines, 1, 1), solid(rgb(0, 0, 0, 0.45f)));
    fill(c, lines, solid(rgb(255, 224, 140)));
}

// Label colours: face and outline. STOP is red on white, BANKRUT white
// edged in red on black; prizes are dark on light fills, white on dark.
struct LabelLook {
    Col face, edge;
};

LabelLook label_look(int k)
{
    std::string label = wheel_segment(k).label;
    if (label == "STOP")
        return {rgb(200, 18, 30), rgb(255, 255, 255, 0.55f)};
    if (label == "BANKRUT")
        return {palette::WHITE, rgb(210, 20, 30)};
    if (is_light(fill_of(k)))
        return {palette::INK, rgb(255, 255, 255, 0.55f)};
    return {palette::WHITE, rgb(0, 0, 0, 0.75f)};
}

// The label of segment k, read from the rim towards the hub.
void paint_label(Canvas &c, int k)
{
    std::string label = wheel_segment(k).label;
    bool word = label.size() > 4;
    float size = word ? 17 : 21, room = word ? 100 : 74;
    float len = text_extent(label, size).first;
    float stretch = len > room ? room / len : 1;
    float mid = 150 - len * stretch / 2;  // starts 8 px inside the rim
    double a = segment_centre(k);
    // The text runs inwards: along the angle plus half a turn.
    TextAt at{float(C + mid * std::cos(a)), float(C + mid * std::sin(a)), false, float(a + M_PI),
              stretch};
    Field ink = text(c.w, c.h, label, size, at);
    LabelLook look = label_look(k);
    fill(c, grow(ink, 1.2f), solid(look.edge));
    fill(c, ink, embossed(ink, solid(look.face), 1.5f, 0.6f));
}

// The gold rim with its pegs, and the shading that gives the wheel depth.
void paint_rim(Canvas &c)
{
    Sdf rim = subtract(circle(C, C, R), circle(C, C, RIM_IN));
    Paint gold = [](float x, float y) {
        float t = (x + y) / (2 * WHEEL_SIZE);
        return mix(rgb(255, 226, 130), rgb(170, 110, 24), t);
    };
    fill(c, rim, bevelled(rim, gold, 3.5f, 1.1f));
    fill(c, outline(circle(C, C, RIM_IN), 1.2f), solid(rgb(90, 56, 10, 0.9f)));
    for (int k = 0; k < 20; k++) {
        double a = boundary(k);
        float px = C + (RIM_IN + 1) * std::cos(a), py = C + (RIM_IN + 1) * std::sin(a);
        fill(c, blur(shape(c.w, c.h, circle(px + 1.2f, py + 1.6f, 4.2f)), 1.5f),
             solid(rgb(0, 0, 0, 0.6f)));
        Sdf peg = circle(px, py, 4.2f);
        fill(c, peg,
             bevelled(peg,
                      radial(px - 1.5f, py - 1.5f,
                             {{0, rgb(255, 255, 235)},
                              {2.5f, rgb(240, 214, 140)},
                              {5, rgb(150, 110, 40)}}),
                      3, 0.8f));
    }
}

}  // namespace

Image paint_wheel()
{
    Canvas c(WHEEL_SIZE, WHEEL_SIZE);
    paint_segments(c);
    paint_dividers(c);
    for (int k = 0; k < 20; k++)
        paint_label(c, k);
    paint_rim(c);
    star_hub(c, C, C, HUB);
    // Cut to the disc; the edge is mixed with the dark rim of the backdrop.
    Field disc = shape(c.w, c.h, circle(C, C, R));
    Canvas out(c.w, c.h);
    fill(out, disc, [&c](float x, float y) {
        const Col &p = c.at(int(x), int(y));
        return p.a > 0 ? Col{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : p;
    });
    Image img(c.w, c.h, rgb(255, 0, 255));
    place(img, out, 0, 0, on(rgb(40, 26, 8)));
    return img;
}

}  // namespace art
