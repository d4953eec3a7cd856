// make_art: paints every picture the game loads.
//
//     make_art OUTDIR [--font FILE] [--preview DIR]
//
// writes sqt777.png (the sprite sheet), kolo6.png (the prize wheel) and
// t45.jpg (the studio background) into OUTDIR, drawing its letters with the
// game's face (media/verdanab.ttf unless --font names another file). With
// --preview it also writes a map of the sheet, every region named, and
// enlarged parts of it into DIR. It needs no display and uses no clock or
// unseeded random numbers: the same program always writes the same bytes.
#include "art.h"
#include "regions.h"

#include <allegro5/allegro.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

int usage()
{
    std::fprintf(stderr, "usage: make_art OUTDIR [--font FILE] [--preview DIR]\n");
    return 2;
}

bool start_allegro()
{
    if (!al_init() || !al_init_image_addon() || !al_init_font_addon() || !al_init_ttf_addon() ||
        !al_init_primitives_addon())
        return false;
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    al_set_new_bitmap_format(ALLEGRO_PIXEL_FORMAT_ABGR_8888_LE);
    ALLEGRO_CONFIG *config = al_get_system_config();
    al_set_config_value(config, "image", "jpeg_quality_level", "92");
    al_set_config_value(config, "image", "png_compression_level", "9");
    return true;
}

// Saves under a temporary name and renames, so OUTDIR never holds half a file.
bool save(const art::Image &img, const std::string &dir, const char *name)
{
    std::string path = dir + "/" + name;
    std::string temp = dir + "/.new-" + name;
    if (!art::save_image(img, temp)) {
        std::fprintf(stderr, "make_art: cannot write %s\n", temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "make_art: cannot replace %s\n", path.c_str());
        return false;
    }
    return true;
}

art::Image paint_sheet(const art::Canvas &studio)
{
    art::Image sheet(art::SHEET_W, art::SHEET_H, art::rgb(255, 0, 255));
    art::paint_scenery(sheet, studio);
    art::paint_fittings(sheet, studio);
    art::paint_board_art(sheet, studio);
    return sheet;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string out, font = "media/verdanab.ttf", preview;
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--font") && i + 1 < argc)
            font = argv[++i];
        else if (!std::strcmp(argv[i], "--preview") && i + 1 < argc)
            preview = argv[++i];
        else if (argv[i][0] == '-' || !out.empty())
            return usage();
        else
            out = argv[i];
    }
    if (out.empty())
        return usage();
    if (!start_allegro()) {
        std::fprintf(stderr, "make_art: cannot start Allegro\n");
        return 1;
    }
    if (!art::load_face(font)) {
        std::fprintf(stderr, "make_art: cannot load font %s\n", font.c_str());
        return 1;
    }
    art::Canvas studio = art::paint_studio();
    bool ok = save(art::flatten(studio), out, "t45.jpg") &&
              save(art::paint_wheel(), out, "kolo6.png") &&
              save(paint_sheet(studio), out, "sqt777.png");
    if (ok && !preview.empty() && !art::write_previews(out, font, preview)) {
        std::fprintf(stderr, "make_art: cannot write the previews into %s\n", preview.c_str());
        ok = false;
    }
    art::free_face();
    return ok ? 0 : 1;
}
