// Obrotnik: the program's entry point. The command line may ask for a full
// screen or a window; otherwise the window opens as it was last left, as
// kept in the settings file, and is kept there again when the game ends.
#include "board/board.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "program/program.h"
#include "screens/screens.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

// The window this run opens: the one kept from the last run, unless the
// command line asks for a full screen or a window.
static WindowSettings chosen_window(const CommandLine &line)
{
    const std::filesystem::path file = settings_file();
    WindowSettings settings = file.empty() ? WindowSettings() : load_window_settings(file);
    if (line.mode != CommandLine::REMEMBERED)
        settings.fullscreen = line.mode == CommandLine::FULLSCREEN;
    return settings;
}

// Keeps the window as it is now for the next run, while it still exists.
static void keep_window()
{
    const std::filesystem::path file = settings_file();
    if (!file.empty())
        save_window_settings(file, window_settings_now());
}

// In a web page the game's end is the page's to show: it writes the
// settings folder back to the browser's storage and offers a new game.
static void end_in_page()
{
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.gameEnded)
            Module.gameEnded();
    });
#endif
}

int main(int argc, char **argv)
{
    note_launch_moment("main");
    const CommandLine line = read_command_line(argc, argv);
    if (line.exit_status >= 0)
        return line.exit_status;
    use_window_settings(chosen_window(line));
    begin_start_up();
    note_launch_moment("title");
    play_intro();
    note_launch_moment("title-end");
    finish_start_up();
    layout_board();
    const bool playing = run_frame();
    note_launch_moment("table");
    if (playing)
        run_frame_loop();
    keep_window();
    free_assets();
    end_in_page();
    return 0;
}
