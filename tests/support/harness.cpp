// The test harness: a game started with the scripted outside world behind
// its seams.
#include "support/harness.h"

#include "board/board.h"
#include "drawing/screen.h"
#include "program/program.h"

#include <allegro5/allegro_image.h>

#include <cstdlib>
#include <cstdio>
#include <utility>

#include <gtest/gtest.h>

// The test process ends with the suite's result once the tests are done,
// before Allegro's own exit handler: taking the audio add-on down there
// can wait for ever on OpenAL's mixer thread. Registered after Allegro's
// handler, so run before it.
static void end_without_allegros_exit()
{
    static bool registered = false;
    if (std::exchange(registered, true))
        return;
    std::atexit([] {
        std::fflush(nullptr);
        std::_Exit(::testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
    });
}

TestGame::TestGame(bool with_display) : has_display(with_display)
{
    // Sound plays into OpenAL's null device, which keeps time like a sound
    // card; ALSA's null device would let the mixer thread spin on a core.
    setenv("ALSOFT_DRIVERS", "null", 0);
    game = GameState{};
    skip_drawing(false);
    use_scripted_platform(*this);
    if (with_display) {
        init_game();
        end_without_allegros_exit();
    }
    layout_board();
}

TestGame::~TestGame()
{
    skip_drawing(false);
    if (has_display)
        free_assets();
    use_real_platform();
}

ALLEGRO_COLOR screen_pixel(int x, int y) { return al_get_pixel(screen_bitmap(), x, y); }
