// The yardstick of the game's memory: an empty 800 x 600 window with the
// same Allegro add-ons the game starts (images, fonts and TrueType,
// primitives, the sound device and its codecs), its picture cleared and
// shown a few times, and nothing else. It prints its peak resident memory,
// which scripts/bench sets beside the pass benchmark's: the difference is
// the game's own.
//
// Run under a display:
//     build/bench/empty_window
#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>
#include <allegro5/allegro_font.h>
#include <allegro5/allegro_image.h>
#include <allegro5/allegro_primitives.h>
#include <allegro5/allegro_ttf.h>

#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace {

// Ends with one line and status 1 if a step failed.
void require(bool ok, const char *what)
{
    if (ok)
        return;
    std::fprintf(stderr, "empty_window: cannot start: %s\n", what);
    std::exit(1);
}

}  // namespace

int main()
{
    require(al_init(), "Allegro");
    require(al_install_keyboard() && al_install_mouse(), "input");
    require(al_init_image_addon(), "image add-on");
    require(al_init_font_addon() && al_init_ttf_addon(), "font add-on");
    require(al_init_primitives_addon(), "primitives add-on");
    // As the game does, it plays on without a sound device.
    if (al_install_audio())
        al_reserve_samples(5);
    require(al_init_acodec_addon(), "audio codec add-on");
    ALLEGRO_DISPLAY *display = al_create_display(800, 600);
    require(display, "display");
    ALLEGRO_EVENT_QUEUE *events = al_create_event_queue();
    require(events, "event queue");
    al_register_event_source(events, al_get_display_event_source(display));
    al_register_event_source(events, al_get_keyboard_event_source());
    al_register_event_source(events, al_get_mouse_event_source());
    for (int frame = 0; frame < 10; ++frame) {
        al_clear_to_color(al_map_rgb(0, 0, 0));
        al_flip_display();
        al_rest(0.01);
    }
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MB\n", usage.ru_maxrss / 1024.0);
    al_destroy_event_queue(events);
    al_destroy_display(display);
    return 0;
}
