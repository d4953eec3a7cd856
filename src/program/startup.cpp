// Start-up and shutdown: Allegro, the display and every asset the game uses.
//
// Start-up is in two halves around the title sequence, so that the title
// begins as soon as the window is up. Before the window opens, every file
// the game reads is checked to exist and be readable, and the puzzle files
// are checked whole. Then a thread of its own decodes the pictures and the
// sounds into memory (a thread without the display cannot make textures),
// the title's sprite sheet first, while the window opens. With the window
// up, the sprite sheet alone is made a texture and the title plays; at its
// end the other pictures are made textures and the fonts are loaded, on
// the main thread: a font loaded elsewhere would keep its glyphs in memory
// bitmaps, which draw slowly. Where there are no threads (the web), the
// same decoding runs on the main thread: the sprite sheet once the window
// is up, the rest at the title's end.
//
// Any failure ends the program with one line on standard error naming what
// failed, and status 1: a missing file before the window opens, a file that
// does not decode as soon as the decoding thread meets it (without threads,
// when the title ends). Nothing later checks a handle. A machine without a
// sound device is no failure: the game plays silently and says so once.
#include "program/program.h"

#include "drawing/screen.h"
#include "platform/platform.h"
#include "puzzle/puzzle.h"
#include "record/game_state.h"

#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

// A build without threads (OBROTNIK_NO_THREADS, platform.h) decodes on the
// main thread: the title's art once the window is up, the rest at the
// title's end.
#ifndef OBROTNIK_NO_THREADS
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

// Every file the game reads besides the puzzle files, in the order they are
// checked and a failure is reported: the title's sprite sheet first. Each
// picture and sound goes into its field of the game record; the font file
// gives the three sizes of FONT_SIZES.
enum AssetKind { IMAGE, MASKED_IMAGE, FONT, SOUND };
struct Asset {
    const char *path;
    AssetKind kind;  // a MASKED_IMAGE has its magenta made transparent
    ALLEGRO_BITMAP *GameState::*bitmap;
    ALLEGRO_SAMPLE *GameState::*sample;
};
const Asset ASSETS[] = {
    {"media/sqt777.png", MASKED_IMAGE, &GameState::sprites, nullptr},
    {"media/kolo6.png", MASKED_IMAGE, &GameState::wheel_bitmap, nullptr},
    {"media/t45.jpg", IMAGE, &GameState::background, nullptr},
    {"media/verdanab.ttf", FONT, nullptr, nullptr},
    {"media/s0.wav", SOUND, nullptr, &GameState::sample_wheel_click},
    {"media/take.wav", SOUND, nullptr, &GameState::sample_letter_found},
    {"media/s2.wav", SOUND, nullptr, &GameState::sample_lost_turn},
    {"media/s7.wav", SOUND, nullptr, &GameState::sample_letter_shown},
    {"media/s5.wav", SOUND, nullptr, &GameState::sample_stage_won},
    {"media/s1.wav", SOUND, nullptr, &GameState::sample_bankrupt},
    {"media/take1.wav", SOUND, nullptr, &GameState::sample_consonant_refused},
};
constexpr int ASSET_COUNT = sizeof ASSETS / sizeof ASSETS[0];
constexpr int TITLE_ASSETS = 1;  // the title draws from the sprite sheet alone

// The words of a failure's line, by kind of asset.
const char *const CANNOT_LOAD[] = {"cannot load image", "cannot load image", "cannot load font",
                                   "cannot load sound"};

// The sizes the game's face is loaded at, each into its field.
const struct {
    ALLEGRO_FONT *GameState::*font;
    int size;  // pixels
} FONT_SIZES[] = {{&GameState::font_small, 12},
                  {&GameState::font_medium, 14},
                  {&GameState::font_large, 18}};

// The new-bitmap flags as init_game found them, put back by free_assets.
int bitmap_flags_before_start;

// The decoded pictures (memory bitmaps) and sounds, by their place in
// ASSETS; decoding stops at the first file that does not decode, whose
// entry and all later ones stay null. Fonts are not decoded here.
void *decoded[ASSET_COUNT];
int decoded_count;  // how many of ASSETS are decoded so far, or were tried
// Set when the program ends during the title: the decoding stops after the
// asset it is on.
std::atomic<bool> decoding_abandoned;
// Set by the first thread to report a failure, so that only one line is
// ever said.
std::atomic<bool> failure_said;

}  // namespace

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

// Appends the moment to the file OBROTNIK_TIMING names, if it names one.
void note_launch_moment(const char *moment)
{
    static const char *const file = std::getenv("OBROTNIK_TIMING");
    if (!file || !*file)
        return;
    const double now =
        std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    if (FILE *out = std::fopen(file, "a")) {
        std::fprintf(out, "%s %.6f\n", moment, now);
        std::fclose(out);
    }
}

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

// Decodes ASSETS from decoded_count up to `count` (fonts excepted) into
// memory bitmaps and samples, stopping at the first that does not decode.
// Safe on any thread: the new-bitmap flags it sets are the calling thread's
// own, and are put back.
static void decode_assets(int count);

// The one line a failure is said in, on standard error.
static void say_failure(const char *what, const char *name)
{
    std::fprintf(stderr, "obrotnik: %s: %s\n", what, name);
}

#ifndef OBROTNIK_NO_THREADS
// The decoding thread, and how far it has come.
static std::thread decoder;
static std::mutex decoding;
static std::condition_variable asset_decoded;

// The decoding thread's work: every asset, and a file that does not decode
// ends the program at once, while the title still plays, rather than at
// its end. The main thread may be drawing meanwhile, so the program ends
// without running the exit handlers that would take Allegro down under it.
static void decode_everything()
{
    decode_assets(ASSET_COUNT);
    for (int i = 0; i < ASSET_COUNT; ++i) {
        if (decoded[i] || ASSETS[i].kind == FONT)
            continue;
        if (decoding_abandoned || failure_said.exchange(true))
            return;
        say_failure(CANNOT_LOAD[ASSETS[i].kind], ASSETS[i].path);
        std::_Exit(1);
    }
}
#endif

// Starts decoding every asset: on its own thread where there are threads.
// Where no thread can be had, they are decoded as without threads.
static void start_decoding()
{
    decoded_count = 0;
    decoding_abandoned = false;
#ifndef OBROTNIK_NO_THREADS
    try {
        decoder = std::thread(decode_everything);
    } catch (const std::system_error &) {
    }
#endif
}

// Waits until the first `count` assets are decoded, or decodes them now
// where there is no decoding thread.
static void wait_for_decoded(int count)
{
#ifndef OBROTNIK_NO_THREADS
    if (decoder.joinable()) {
        std::unique_lock<std::mutex> lock(decoding);
        asset_decoded.wait(lock, [count] { return decoded_count >= count; });
        lock.unlock();
        if (count == ASSET_COUNT)
            decoder.join();
        return;
    }
#endif
    decode_assets(count);
}

// Prints the one line of a failure and ends the program with status 1,
// unless the decoding thread has said its own already (it then ends the
// program itself).
static void fail(const char *what, const char *name)
{
    const bool said = failure_said.exchange(true);
    // The decoding thread must be done before exit takes Allegro down.
#ifndef OBROTNIK_NO_THREADS
    if (decoder.joinable())
        decoder.join();
#endif
    if (!said)
        say_failure(what, name);
    std::exit(1);
}

// One picture or sound into memory; null if it does not decode.
static void *decode_asset(const Asset &asset)
{
    if (asset.kind == SOUND)
        return al_load_sample(asset.path);
    ALLEGRO_BITMAP *bitmap = al_load_bitmap(asset.path);
    if (bitmap && asset.kind == MASKED_IMAGE)
        al_convert_mask_to_alpha(bitmap, al_map_rgb(255, 0, 255));
    return bitmap;
}

static void decode_assets(int count)
{
    ALLEGRO_STATE flags;
    al_store_state(&flags, ALLEGRO_STATE_NEW_BITMAP_PARAMETERS);
    al_set_new_bitmap_flags(ALLEGRO_MEMORY_BITMAP);
    bool failed = false;
    for (int i = decoded_count; i < count && !decoding_abandoned; ++i) {
        void *made = failed || ASSETS[i].kind == FONT ? nullptr : decode_asset(ASSETS[i]);
        failed = failed || (ASSETS[i].kind != FONT && !made);
#ifndef OBROTNIK_NO_THREADS
        const std::lock_guard<std::mutex> lock(decoding);
#endif
        decoded[i] = made;
        decoded_count = i + 1;
#ifndef OBROTNIK_NO_THREADS
        asset_decoded.notify_all();
#else
        yield_to_page();
#endif
    }
    al_restore_state(&flags);
}

static void require(bool ok, const char *what)
{
    if (!ok)
        fail("cannot start", what);
}

// Whether a file can be opened and read.
static bool readable(const char *path)
{
    ALLEGRO_FILE *file = al_fopen(path, "rb");
    const bool read = file && al_fgetc(file) != EOF;
    if (file)
        al_fclose(file);
    return read;
}

// Every file the game reads, before the window opens: each asset is there
// and readable, and the puzzle files are fit to play.
static void check_files()
{
    for (const Asset &asset : ASSETS)
        if (!readable(asset.path))
            fail(CANNOT_LOAD[asset.kind], asset.path);
    check_puzzle_files();
}

// The game cannot start without a display: said in a player's words, and
// on X11 with what is wrong with DISPLAY. Without any display, Allegro
// knows no video adapter, and the keyboard, the mouse or the window is the
// first thing that fails.
static void require_display(bool ok, const char *what)
{
    if (ok)
        return;
    if (al_get_num_video_adapters() > 0)
        fail("cannot start", what);
#ifdef ALLEGRO_WITH_XWINDOWS
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display)
        fail("cannot start",
             "no display could be opened: DISPLAY is not set (start the game on a desktop)");
    char line[200];
    std::snprintf(line, sizeof line,
                  "no display could be opened at DISPLAY=%s (no X server answers there)", display);
    fail("cannot start", line);
#endif
    fail("cannot start", "no display could be opened");
}

// A decoded picture made a texture of the display, or a decoded sound, put
// in its field; a picture or sound that did not decode ends the game.
static void take_decoded(int i)
{
    const Asset &asset = ASSETS[i];
    if (!decoded[i])
        fail(CANNOT_LOAD[asset.kind], asset.path);
    if (asset.kind == SOUND) {
        game.*asset.sample = static_cast<ALLEGRO_SAMPLE *>(decoded[i]);
        return;
    }
    ALLEGRO_BITMAP *bitmap = static_cast<ALLEGRO_BITMAP *>(decoded[i]);
    al_convert_bitmap(bitmap);
    game.*asset.bitmap = bitmap;
}

// The game's face at each of its sizes, from the font file at `path`.
static void load_fonts(const char *path)
{
    for (const auto &size : FONT_SIZES) {
        game.*size.font = al_load_ttf_font(path, size.size, 0);
        if (!(game.*size.font))
            fail("cannot load font", path);
    }
}

void begin_start_up()
{
    listen_to_controls();
    require(al_install_system(ALLEGRO_VERSION_INT, std::atexit), "Allegro");
    find_media();
    const char *missing_input = install_input();
    require_display(!missing_input, missing_input);
    require(al_init_image_addon(), "image add-on");
    require(al_init_font_addon() && al_init_ttf_addon(), "font add-on");
    std::srand(std::time(nullptr));
    keep_rests_exact();
    require(al_init_primitives_addon(), "primitives add-on");
    yield_to_page();
    open_sound_device();
    // Samples load through the codec add-on even without a device.
    require(al_init_acodec_addon(), "audio codec add-on");
    yield_to_page();
    check_files();
    start_decoding();
    yield_to_page();

    require_display(open_window(), "display");
    yield_to_page();
    bitmap_flags_before_start = al_get_new_bitmap_flags();
    al_set_new_bitmap_flags(ALLEGRO_VIDEO_BITMAP | ALLEGRO_NO_PRESERVE_TEXTURE);
    require(create_screen(), "screen bitmap");
    note_launch_moment("display");

    wait_for_decoded(TITLE_ASSETS);
    for (int i = 0; i < TITLE_ASSETS; ++i)
        take_decoded(i);
    target_screen();
}

void finish_start_up()
{
    wait_for_decoded(ASSET_COUNT);
    for (int i = TITLE_ASSETS; i < ASSET_COUNT; ++i) {
        if (ASSETS[i].kind == FONT)
            load_fonts(ASSETS[i].path);
        else
            take_decoded(i);
        yield_to_page();
    }
    game.wheel_h = al_get_bitmap_height(game.wheel_bitmap);
    game.wheel_w = al_get_bitmap_width(game.wheel_bitmap);
    target_screen();
}

void abandon_start_up()
{
    decoding_abandoned = true;
#ifndef OBROTNIK_NO_THREADS
    if (decoder.joinable())
        decoder.join();
#endif
    for (int i = TITLE_ASSETS; i < ASSET_COUNT; ++i) {
        if (decoded[i] && ASSETS[i].kind == SOUND)
            al_destroy_sample(static_cast<ALLEGRO_SAMPLE *>(decoded[i]));
        else if (decoded[i])
            al_destroy_bitmap(static_cast<ALLEGRO_BITMAP *>(decoded[i]));
        decoded[i] = nullptr;
    }
}

void init_game()
{
    begin_start_up();
    finish_start_up();
}

// Releases what init_game made, in the reverse order: the bitmaps go while
// the display that holds their textures still exists (destroying the display
// first would copy every one of them back into memory).
void free_assets()
{
    for (int i = ASSET_COUNT - 1; i >= 0; --i) {
        const Asset &asset = ASSETS[i];
        if (asset.kind == SOUND) {
            al_destroy_sample(game.*asset.sample);
            game.*asset.sample = nullptr;
        } else if (asset.kind == FONT) {
            for (int size = 2; size >= 0; --size) {
                al_destroy_font(game.*FONT_SIZES[size].font);
                game.*FONT_SIZES[size].font = nullptr;
            }
        } else {
            al_destroy_bitmap(game.*asset.bitmap);
            game.*asset.bitmap = nullptr;
        }
    }
    destroy_screen();
    al_set_new_bitmap_flags(bitmap_flags_before_start);
    close_window();
}
