// Start-up and shutdown: Allegro, the display and every asset the game uses.
//
// Every asset is loaded here, before the title sequence, and a failure ends
// the program at once with one line on standard error naming what failed:
// nothing later checks a handle. A machine without a sound device is no
// failure: the game plays silently and says so once.
#include "shell/shell.h"

#include "drawing/screen.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"
#include "shell/platform.h"
#include "shell/window.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifdef __linux__
#include <sys/prctl.h>
#endif

// The game paces itself by rests of a few milliseconds, thousands of them in
// a title sequence or a spin. Linux lets each sleep overrun by up to 50 us
// by default, to group wake-ups; asking for 1 ns keeps the rests as long as
// the game asks.
static void keep_rests_exact()
{
#ifdef __linux__
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
}

// The new-bitmap flags as init_game found them, put back by free_assets.
static int bitmap_flags_before_start;

// The game reads its files from media/ in the working directory. Started
// from another folder (by a shortcut, say, or a double-click on Windows),
// it works from the folder of its executable instead, if media/ is there.
static void find_media()
{
    if (al_filename_exists("media"))
        return;
    ALLEGRO_PATH *folder = al_get_standard_path(ALLEGRO_RESOURCES_PATH);
    if (!folder)
        return;
    ALLEGRO_PATH *media = al_clone_path(folder);
    al_append_path_component(media, "media");
    if (al_filename_exists(al_path_cstr(media, ALLEGRO_NATIVE_PATH_SEP)))
        al_change_directory(al_path_cstr(folder, ALLEGRO_NATIVE_PATH_SEP));
    al_destroy_path(media);
    al_destroy_path(folder);
}

static void fail(const char *what, const char *name)
{
    std::fprintf(stderr, "obrotnik: %s: %s\n", what, name);
    std::exit(1);
}

static void require(bool ok, const char *what) { if (!ok) fail("cannot start", what); }

static ALLEGRO_BITMAP *load_image(const char *path)
{
    ALLEGRO_BITMAP *bitmap = al_load_bitmap(path);
    if (!bitmap)
        fail("cannot load image", path);
    return bitmap;
}

static ALLEGRO_FONT *load_font(const char *path, int size)
{
    ALLEGRO_FONT *font = al_load_ttf_font(path, size, 0);
    if (!font)
        fail("cannot load font", path);
    return font;
}

static ALLEGRO_SAMPLE *load_sample(const char *path)
{
    ALLEGRO_SAMPLE *sample = al_load_sample(path);
    if (!sample)
        fail("cannot load sound", path);
    return sample;
}

// Sound is optional: without a device (or without voices) the samples are
// still loaded, so a broken file is found on every machine, but never played.
// A failed al_install_audio still leaves the add-on able to load samples;
// al_reserve_samples, though, must not be called after it.
static void start_audio()
{
    audio_available = al_install_audio() && al_reserve_samples(5);
    if (!audio_available)
        std::fprintf(stderr, "obrotnik: no sound device; playing without sound\n");
}

static void load_assets()
{
    game.sprites = load_image("media/sqt777.png");
    game.wheel_bitmap = load_image("media/kolo6.png");
    game.background = load_image("media/t45.jpg");
    game.wheel_h = al_get_bitmap_height(game.wheel_bitmap);
    game.wheel_w = al_get_bitmap_width(game.wheel_bitmap);
    al_convert_mask_to_alpha(game.wheel_bitmap, al_map_rgb(255, 0, 255));
    al_convert_mask_to_alpha(game.sprites, al_map_rgb(255, 0, 255));

    game.font_small = load_font("media/verdanab.ttf", 12);
    game.font_medium = load_font("media/verdanab.ttf", 14);
    game.font_large = load_font("media/verdanab.ttf", 18);

    game.sample_s0 = load_sample("media/s0.wav");
    game.sample_take = load_sample("media/take.wav");
    game.sample_s2 = load_sample("media/s2.wav");
    game.sample_s7 = load_sample("media/s7.wav");
    game.sample_s5 = load_sample("media/s5.wav");
    game.sample_s1 = load_sample("media/s1.wav");
    game.sample_take1 = load_sample("media/take1.wav");
}

void init_game()
{
    require(al_install_system(ALLEGRO_VERSION_INT, std::atexit), "Allegro");
    find_media();
    require(al_install_keyboard(), "keyboard");
    require(al_install_mouse(), "mouse");
    require(al_init_image_addon(), "image add-on");
    require(al_init_font_addon() && al_init_ttf_addon(), "font add-on");
    std::srand(std::time(nullptr));
    keep_rests_exact();
    require(al_init_primitives_addon(), "primitives add-on");
    start_audio();
    // Samples load through the codec add-on even without a device.
    require(al_init_acodec_addon(), "audio codec add-on");

    // The game paces itself by its rests: a flip must not wait for the
    // display's refresh, or every frame would last a whole refresh period.
    al_set_new_display_option(ALLEGRO_VSYNC, 2, ALLEGRO_SUGGEST);
    require(open_window(), "display");
    bitmap_flags_before_start = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
    require(create_screen(), "screen bitmap");

    load_assets();
    check_puzzle_files();
    target_screen();
}

// Releases what init_game made, in the reverse order: the bitmaps go while
// the display that holds their textures still exists (destroying the display
// first would copy every one of them back into memory).
void free_assets()
{
    ALLEGRO_SAMPLE *samples[] = {game.sample_take1, game.sample_s1, game.sample_s5,
                                 game.sample_s7,    game.sample_s2, game.sample_take,
                                 game.sample_s0};
    for (ALLEGRO_SAMPLE *sample : samples)
        al_destroy_sample(sample);
    al_destroy_font(game.font_large);
    al_destroy_font(game.font_medium);
    al_destroy_font(game.font_small);
    al_destroy_bitmap(game.background);
    al_destroy_bitmap(game.wheel_bitmap);
    al_destroy_bitmap(game.sprites);
    destroy_screen();
    al_set_new_bitmap_flags(bitmap_flags_before_start);
    close_window();
    game.wheel_bitmap = game.sprites = game.background = nullptr;
}
