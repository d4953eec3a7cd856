// make_icons: the desktop icons of the game, cut from its emblem.
//
//     make_icons SHEET OUTDIR
//
// cuts the emblem (380, 0, 313 x 313) from the sprite sheet SHEET, makes its
// magenta mask transparent and writes it at 16, 32, 48, 64, 128 and 256
// pixels square as OUTDIR/NxN/apps/obrotnik.png, the layout of an icon theme.
// Scaling averages the source area under each icon pixel (weighted by alpha,
// so the mask does not bleed magenta into the rim): the same sheet always
// gives the same bytes.
#include <allegro5/allegro.h>
#include <allegro5/allegro_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const int EMBLEM_X = 380, EMBLEM_Y = 0, EMBLEM_SIZE = 313;
const int ICON_SIZES[] = {16, 32, 48, 64, 128, 256};

// One pixel with its colour premultiplied by its alpha, all in 0..1.
struct Pixel {
    float r, g, b, a;
};

// The emblem's pixels, row by row; the magenta mask becomes transparent.
std::vector<Pixel> read_emblem(ALLEGRO_BITMAP *sheet)
{
    std::vector<Pixel> pixels;
    for (int y = 0; y < EMBLEM_SIZE; y++)
        for (int x = 0; x < EMBLEM_SIZE; x++) {
            unsigned char r, g, b;
            al_unmap_rgb(al_get_pixel(sheet, EMBLEM_X + x, EMBLEM_Y + y), &r, &g, &b);
            if (r == 255 && g == 0 && b == 255)
                pixels.push_back({0, 0, 0, 0});
            else
                pixels.push_back({r / 255.0f, g / 255.0f, b / 255.0f, 1});
        }
    return pixels;
}

// How much of source pixel `s` lies under icon pixel `d`, along one axis,
// when `size` icon pixels cover the emblem.
float overlap(int s, int d, int size)
{
    float scale = float(EMBLEM_SIZE) / size;
    float lo = std::max<float>(s, d * scale), hi = std::min<float>(s + 1, (d + 1) * scale);
    return hi > lo ? hi - lo : 0;
}

// The average of the emblem area under icon pixel (dx, dy).
Pixel average(const std::vector<Pixel> &emblem, int dx, int dy, int size)
{
    float scale = float(EMBLEM_SIZE) / size;
    Pixel sum{0, 0, 0, 0};
    float area = 0;
    for (int sy = int(dy * scale); sy < EMBLEM_SIZE && sy < (dy + 1) * scale; sy++)
        for (int sx = int(dx * scale); sx < EMBLEM_SIZE && sx < (dx + 1) * scale; sx++) {
            float w = overlap(sx, dx, size) * overlap(sy, dy, size);
            const Pixel &p = emblem[sy * EMBLEM_SIZE + sx];
            sum = {sum.r + w * p.r, sum.g + w * p.g, sum.b + w * p.b, sum.a + w * p.a};
            area += w;
        }
    return {sum.r / area, sum.g / area, sum.b / area, sum.a / area};
}

// The emblem scaled to a square bitmap of `size` pixels, straight alpha.
ALLEGRO_BITMAP *scale_emblem(const std::vector<Pixel> &emblem, int size)
{
    ALLEGRO_BITMAP *icon = al_create_bitmap(size, size);
    if (!icon)
        return nullptr;
    al_lock_bitmap(icon, ALLEGRO_PIXEL_FORMAT_ANY, ALLEGRO_LOCK_WRITEONLY);
    al_set_target_bitmap(icon);
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++) {
            Pixel p = average(emblem, x, y, size);
            if (p.a > 0)
                al_put_pixel(x, y, al_map_rgba_f(p.r / p.a, p.g / p.a, p.b / p.a, p.a));
            else
                al_put_pixel(x, y, al_map_rgba(0, 0, 0, 0));
        }
    al_unlock_bitmap(icon);
    return icon;
}

// Writes OUTDIR/NxN/apps/obrotnik.png for one size.
bool write_icon(const std::vector<Pixel> &emblem, const std::string &outdir, int size)
{
    std::string side = std::to_string(size);
    std::filesystem::path dir = std::filesystem::path(outdir) / (side + "x" + side) / "apps";
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    ALLEGRO_BITMAP *icon = scale_emblem(emblem, size);
    std::string path = (dir / "obrotnik.png").string();
    bool saved = icon && al_save_bitmap(path.c_str(), icon);
    al_destroy_bitmap(icon);
    if (!saved)
        std::fprintf(stderr, "make_icons: cannot write %s\n", path.c_str());
    return saved;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons SHEET OUTDIR\n");
        return 2;
    }
    if (!al_init() || !al_init_image_addon()) {
        std::fprintf(stderr, "make_icons: cannot start Allegro\n");
        return 1;
    }
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_BITMAP *sheet = al_load_bitmap(argv[1]);
    if (!sheet || al_get_bitmap_width(sheet) < EMBLEM_X + EMBLEM_SIZE ||
        al_get_bitmap_height(sheet) < EMBLEM_Y + EMBLEM_SIZE) {
        std::fprintf(stderr, "make_icons: cannot read the emblem from %s\n", argv[1]);
        return 1;
    }
    std::vector<Pixel> emblem = read_emblem(sheet);
    al_destroy_bitmap(sheet);
    for (int size : ICON_SIZES)
        if (!write_icon(emblem, argv[2], size))
            return 1;
    return 0;
}
