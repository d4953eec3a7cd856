// Obrotnik: the program's entry point. The command line may ask for a full
// screen or a window and give the computer seats; otherwise the window
// opens as it was last left and the computer plays the seats it played, as
// kept in the settings file, and both are kept there again when the game
// ends; so is whether the game sounds, unless --mute silences this run
// alone. --puzzles plays a folder of the player's own phrases instead of
// the game's puzzles. The puzzles played are remembered in the state
// folder (for each folder of own phrases apart), so that none comes back
// too soon, in this run or the next, and so is the game in progress when
// the program ends, offered again at the next start with the same puzzles
// (a game of other puzzles waits, named in one line, for a start with
// them).
#include "authoring/authoring.h"
#include "board/board.h"
#include "platform/files.h"
#include "platform/platform.h"
#include "platform/settings.h"
#include "program/program.h"
#include "puzzle/puzzle.h"
#include "puzzle/saved_game.h"
#include "record/game_state.h"
#include "screens/screens.h"

// The window this run opens: the one kept from the last run, unless the
// command line asks for a full screen or a window.
static Settings chosen_window(const CommandLine &line)
{
    const std::filesystem::path file = settings_file();
    Settings settings = file.empty() ? Settings() : load_settings(file);
    if (line.mode != CommandLine::REMEMBERED)
        settings.fullscreen = line.mode == CommandLine::FULLSCREEN;
    if (line.computer_seats >= 0)
        settings.computer_seats = line.computer_seats;
    if (line.computer_level >= 0)
        settings.computer_level = line.computer_level;
    return settings;
}

// The seats the computer plays, and at which level.
static void seat_computer(const Settings &settings)
{
    for (int player = 0; player < PLAYER_COUNT; ++player) {
        game.computer_seat[player] = (settings.computer_seats >> player) & 1;
        game.computer_level[player] = settings.computer_level;
    }
}

// The sound as the settings file gave it, and whether this run began silent
// (--mute too), for keep_settings.
static bool sound_remembered;
static int started_off;

// Keeps the window as it is now for the next run, while it still exists,
// with the computer's seats and the sound as the player last switched it:
// a run that ends as silent or as sounding as it began keeps the choice
// remembered as it was, so --mute alone does not mute the next run.
static void keep_settings()
{
    const std::filesystem::path file = settings_file();
    if (file.empty())
        return;
    Settings settings = window_settings_now();
    settings.computer_seats = 0;
    for (int player = 0; player < PLAYER_COUNT; ++player)
        settings.computer_seats |= game.computer_seat[player] << player;
    settings.computer_level = game.computer_level[0];
    settings.sound = game.sound_off == started_off ? sound_remembered : game.sound_off == 0;
    save_settings(file, settings);
}

// Where the program may end unannounced, at every move's end: the game in
// progress and the settings kept as they stand, and handed to lasting
// storage.
static void keep_everything()
{
    keep_game_in_progress();
    keep_settings();
    store_kept_files();
}

// A folder of the player's own phrases takes the place of the game's
// puzzles. A problem in it stops the start before the window opens, said as
// the platform says it (refuse_own_puzzles); returns false then.
// Files in it that the game does not read are named in one line, and the
// game starts.
static bool use_own_puzzles(const std::string &folder)
{
    if (folder.empty())
        return true;
    std::vector<std::string> unread;
    const std::vector<std::string> problems = read_puzzle_set(folder, own_puzzles, &unread);
    if (problems.empty() && !unread.empty())
        std::fprintf(stderr, "obrotnik: %s\n", unread_files_warning(folder, unread).c_str());
    if (problems.empty())
        return true;
    refuse_own_puzzles(problems);
    return false;
}

// The first pass of the game: the saved game if there is one and the
// player goes on with it, else a new one. Returns false when the program is
// to end.
static bool begin_playing()
{
    if (load_saved_game()) {
        const int answer = ask_to_continue();
        if (answer == ANSWER_QUIT)
            return false;
        if (answer == ANSWER_NEW_GAME) {
            drop_saved_game();
            start_new_game();
        }
    }
    return run_frame();
}

// The game from the title's end: the table, the game kept or offered, the
// passes until the player quits, and the game in progress kept.
static void play()
{
    finish_start_up();
    puzzle_source.digest = puzzles_digest();
    layout_board();
    const bool playing = begin_playing();
    note_launch_moment("table");
    if (playing)
        run_frame_loop();
    keep_game_in_progress();
}

int main(int argc, char **argv)
{
    note_launch_moment("main");
    const CommandLine line = read_command_line(argc, argv);
    if (line.exit_status >= 0)
        return line.exit_status;
    const Settings settings = chosen_window(line);
    use_window_settings(settings);
    seat_computer(settings);
    game.sound_off = !settings.sound || line.mute;
    sound_remembered = settings.sound;
    started_off = game.sound_off;
    if (ends_unannounced())
        keep_at_move_end = keep_everything;
    if (!use_own_puzzles(line.puzzles))
        return 1;
    if (!line.puzzles.empty())
        puzzle_source.folder = canonical_folder(line.puzzles);
    if (!state_folder().empty())
        played_file = (state_folder() / played_file_name(line.puzzles)).string();
    if (!state_folder().empty())
        saved_game_file = (state_folder() / saved_game_file_name(line.puzzles)).string();
    mention_games_waiting_elsewhere();
    load_played_puzzles();
    begin_start_up();
    note_launch_moment("title");
    play_intro();
    note_launch_moment("title-end");
    if (game.quitting == 0)
        play();
    else
        abandon_start_up();
    keep_settings();
    end_in_page();
    end_process(0);
    free_assets();
    return 0;
}
