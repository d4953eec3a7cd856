// Painting helpers of the art generator.
//
// Every picture is painted in floating point on a canvas with real alpha:
// shapes are signed distance functions turned into anti-aliased coverage,
// text comes from the game's own face through Allegro, and gradients, bevels
// and glows are plain functions of the pixel position. Only at the end is a
// sprite flattened into 8-bit colour: its soft edges are mixed with what the
// game will draw it on, and only fully transparent pixels become the sheet's
// magenta, so no pink fringe can appear.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace art {

// A colour with alpha, each channel 0 to 1, not premultiplied.
struct Col {
    float r = 0, g = 0, b = 0, a = 0;
};

Col rgb(int r, int g, int b, float a = 1);
Col mix(Col a, Col b, float t);
Col scaled(Col c, float f);  // the colour's rgb times f, alpha kept
Col with_alpha(Col c, float a);

// A picture being painted: premultiplied colour per pixel.
struct Canvas {
    int w, h;
    std::vector<Col> px;
    Canvas(int w, int h);
    Col &at(int x, int y) { return px[y * w + x]; }
    const Col &at(int x, int y) const { return px[y * w + x]; }
};

// How much of each pixel a shape or a text covers, 0 to 1.
struct Field {
    int w, h;
    std::vector<float> v;
    Field(int w, int h);
    float at(int x, int y) const;  // 0 outside
    float &ref(int x, int y) { return v[y * w + x]; }
};

// Signed distance in pixels to a shape's outline, negative inside.
using Sdf = std::function<float(float x, float y)>;
// Colour at a point (pixel centres are at +0.5).
using Paint = std::function<Col(float x, float y)>;

Sdf circle(float cx, float cy, float r);
Sdf ellipse(float cx, float cy, float rx, float ry);
Sdf round_rect(float x0, float y0, float x1, float y1, float radius);
Sdf polygon(std::vector<std::pair<float, float>> points);
Sdf unite(Sdf a, Sdf b);
Sdf intersect(Sdf a, Sdf b);
Sdf subtract(Sdf a, Sdf b);
Sdf inset(Sdf a, float d);        // shrinks the shape by d pixels
Sdf outline(Sdf a, float width);  // a band of the given width along the edge

Field shape(int w, int h, const Sdf &sdf);
Field blur(const Field &f, float radius);
Field grow(const Field &f, float radius);
Field shifted(const Field &f, int dx, int dy);
Field either(Field a, const Field &b);  // the union

Paint solid(Col c);
// Colour stops along y (or x), positions in pixels.
Paint vertical(std::vector<std::pair<float, Col>> stops);
Paint horizontal(std::vector<std::pair<float, Col>> stops);
Paint radial(float cx, float cy, std::vector<std::pair<float, Col>> stops);
// The base paint lit from the upper left as a bevel of the given width
// along the shape's edge: lighter where the edge faces the light.
Paint bevelled(const Sdf &sdf, Paint base, float width, float strength);
// The same for a coverage field (text): its blurred height gives the slope.
Paint embossed(const Field &f, Paint base, float width, float strength);

void fill(Canvas &c, const Field &f, const Paint &p, float opacity = 1);
void fill(Canvas &c, const Sdf &s, const Paint &p, float opacity = 1);
// Adds light: each covered pixel gains colour, up to white.
void glow(Canvas &c, const Field &f, Col light, float strength);

// The game's TrueType face, loaded once from its file.
bool load_face(const std::string &path);
void free_face();

// Where a text goes: its ink centred on x; on y either its baseline or its
// ink centre; turned by `angle` radians (clockwise) about that point, and
// widened by `stretch` along its line.
struct TextAt {
    float x, y;
    bool on_baseline = true;
    float angle = 0;
    float stretch = 1;
};
Field text(int w, int h, const std::string &s, float size, TextAt at);
// The ink size of a text at a size, in pixels (width, height above baseline).
std::pair<float, float> text_extent(const std::string &s, float size);

// An 8-bit RGB picture as it is saved.
struct Image {
    int w, h;
    std::vector<unsigned char> rgb;
    Image(int w, int h, Col fill);
    void set(int x, int y, Col c);
    Col get(int x, int y) const;
};

// The colour a sprite pixel (x, y of the sprite) is drawn on in the game.
using Backing = std::function<Col(int x, int y)>;
Backing on(Col c);
Backing on_picture(const Canvas &picture, int x0, int y0);

// Writes a sprite into the sheet at (dx, dy): transparent pixels stay
// magenta, every other pixel becomes opaque over its backing.
void place(Image &sheet, const Canvas &sprite, int dx, int dy, const Backing &under);
// A fully opaque picture (over black where it is not).
Image flatten(const Canvas &c);

bool save_image(const Image &img, const std::string &path);

}  // namespace art
