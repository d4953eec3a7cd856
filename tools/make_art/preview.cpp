// Preview pictures for looking at the art: a map of the sprite sheet with
// every region outlined and named, and enlarged parts of the sheet. The game
// screen itself is pictured by scripts/screenshots, from the game's own code.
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

// The sheet with every region outlined and named.
void sheet_map(const ALLEGRO_FONT *font, ALLEGRO_BITMAP *raw)
{
    al_clear_to_color(al_map_rgb(40, 40, 40));
    al_draw_bitmap(raw, 0, 0, 0);
    for (const Region &r : SHEET_REGIONS) {
        bool part = r.inside != nullptr;
        ALLEGRO_COLOR line = part ? al_map_rgb(255, 255, 0) : al_map_rgb(0, 255, 0);
        al_draw_rectangle(r.x + 0.5f, r.y + 0.5f, r.x + r.w - 0.5f, r.y + r.h - 0.5f, line, 1);
        float ty = part ? r.y + r.h - 12 : r.y + 1;
        al_draw_text(font, al_map_rgb(0, 0, 0), r.x + 3, ty + 1, 0, r.name);
        al_draw_text(font, line, r.x + 2, ty, 0, r.name);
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

// Enlarged parts of the sheet: x, y, width, height, times, file.
struct Zoom {
    int x, y, w, h, times;
    const char *name;
} const ZOOMS[] = {
    {0, 0, 700, 320, 2, "zoom_sheet_top.png"},
    {220, 0, 110, 60, 6, "zoom_sheet_small.png"},
    {700, 130, 388, 370, 2, "zoom_sheet_right.png"},
    {0, 400, 560, 240, 2, "zoom_sheet_bottom.png"},
};

}  // namespace

bool write_previews(const std::string &media_dir, const std::string &font_path,
                    const std::string &dir)
{
    ALLEGRO_BITMAP *raw = al_load_bitmap((media_dir + "/sqt777.png").c_str());
    ALLEGRO_FONT *font = al_load_ttf_font(font_path.c_str(), 12, 0);
    bool ok = raw && font;
    if (ok) {
        ALLEGRO_BITMAP *map = al_create_bitmap(SHEET_W, SHEET_H);
        al_set_target_bitmap(map);
        sheet_map(font, raw);
        ok = write(map, dir, "sheet_map.png");
        for (const Zoom &z : ZOOMS)
            ok = ok && write_zoom(raw, z.x, z.y, z.w, z.h, z.times, dir, z.name);
        al_set_target_bitmap(nullptr);
        al_destroy_bitmap(map);
    }
    if (raw)
        al_destroy_bitmap(raw);
    if (font)
        al_destroy_font(font);
    return ok;
}

}  // namespace art
