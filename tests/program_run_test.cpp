// The real program under the test display: it quits on Escape and on the
// exit area with status 0, finds media/ beside itself when started from
// elsewhere, refuses to start without a display or with an asset or a
// puzzle file missing or broken (status 1, one line saying what is wrong,
// naming the file), starts on odd but valid
// puzzle files, and plays silently without a sound device. On a large
// screen it fills the full screen with the picture scaled between bars; F11
// and Alt+Enter switch modes; Space and typed letters play.
#include "platform/window.h"
#include "authoring/authoring.h"
#include "board/board.h"
#include "board/table_areas.h"
#include "puzzle/puzzle.h"
#include "puzzle/saved_game.h"
#include "record/game_state.h"
#include "support/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using namespace real_program;

// Starts the game in `root` expecting it to refuse: returns its status.
int start_expecting_refusal(const fs::path &root)
{
    return run_on_own_display(root, "'" + GAME +
                                        "' 2> stderr.txt & game=$!\n"
                                        "wait_for_end $game 120\n"
                                        "wait $game\n");
}

// An area of the picture as the waits take a rectangle: "X Y WIDTH HEIGHT".
std::string rectangle(const Area &area)
{
    return std::to_string(area.x0) + " " + std::to_string(area.y0) + " " +
           std::to_string(area.x1 - area.x0) + " " + std::to_string(area.y1 - area.y0);
}

// Commands that wait until the table shows at 1:1, at rest.
const std::string WAIT_FOR_TABLE = "wait_for_table 88 583 138 398\n";

TEST(ProgramRun, EscapeQuits)
{
    ScratchRoot root;
    EXPECT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE), 0) << report(root.dir);
}

TEST(ProgramRun, ExitAreaQuits)
{
    ScratchRoot root;
    EXPECT_EQ(play(root.dir, WAIT_FOR_TABLE + HOLD_ON_EXIT, RELEASE_BUTTON), 0) << report(root.dir);
}

// Started from a folder without media/, the game uses the media/ beside its
// executable: a copy of it (the resources path is where the file really is,
// so a link would not do) next to a copy of media/.
TEST(ProgramRun, FindsMediaBesideItsExecutable)
{
    ScratchFolder root("obrotnik");
    const fs::path game = root.dir / "game" / "obrotnik";
    fs::create_directories(root.dir / "game");
    fs::create_directories(root.dir / "elsewhere");
    fs::copy_file(GAME, game);
    fs::copy(SOURCE_ROOT "/media", root.dir / "game" / "media", fs::copy_options::recursive);
    const fs::path elsewhere = root.dir / "elsewhere";
    EXPECT_EQ(play(elsewhere, HOLD_ESCAPE, RELEASE_ESCAPE, "", game.string()), 0)
        << report(elsewhere);
}

TEST(ProgramRun, RunsSilentlyWithoutASoundDevice)
{
    ScratchRoot root;
    std::ofstream(root.dir / "asound.conf") << "pcm.!default { type hw card 99 }\n";
    const std::string env =
        "ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH='" + (root.dir / "asound.conf").string() + "'";
    EXPECT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE, env), 0);
    EXPECT_NE(read_file(root.dir / "stderr.txt").find("without sound"), std::string::npos)
        << report(root.dir);
}

// The pictures, sounds and font the game ships in media/: every one of
// them is read at start-up.
std::vector<std::string> shipped_assets()
{
    std::vector<std::string> assets;
    for (const fs::directory_entry &entry : fs::directory_iterator(SOURCE_ROOT "/media")) {
        const std::string kind = entry.path().extension().string();
        if (kind == ".png" || kind == ".jpg" || kind == ".wav" || kind == ".ttf")
            assets.push_back(entry.path().filename().string());
    }
    std::sort(assets.begin(), assets.end());
    return assets;
}

// Starts the game expecting it to refuse, and checks its one line of error
// names `file`.
void expect_refusal_naming(const ScratchRoot &root, const std::string &file)
{
    EXPECT_EQ(start_expecting_refusal(root.dir), 1) << file << "\n" << report(root.dir);
    const std::string error = read_file(root.dir / "stderr.txt");
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

TEST(ProgramRun, EveryMissingAssetIsNamed)
{
    for (const std::string &asset : shipped_assets()) {
        ScratchRoot root;
        fs::remove(root.dir / "media" / asset);
        expect_refusal_naming(root, "media/" + asset);
    }
}

TEST(ProgramRun, EveryCorruptAssetIsNamed)
{
    for (const std::string &asset : shipped_assets()) {
        ScratchRoot root;
        std::ofstream(root.dir / "media" / asset, std::ios::trunc) << "not what it claims to be";
        expect_refusal_naming(root, "media/" + asset);
    }
}

// Every way start-up can fail is said in one line of the game's own words,
// with status 1: no display at all, a display with no X server behind it,
// a file missing or unreadable (found before the window opens, even when an
// earlier file is broken), and a file that does not decode, whether the
// title draws it (found before the title) or not (found by its end).
TEST(ProgramRun, StartUpFailuresAreSaidInOneLine)
{
    const struct {
        const char *what;
        const char *prepare;  // commands run in the scratch root first
        const char *env;      // before the game's command: how DISPLAY is set
        const char *said;     // the whole of stderr
    } cases[] = {
        {"no display", "", "env -u DISPLAY",
         "obrotnik: cannot start: no display could be opened: DISPLAY is not set"
         " (start the game on a desktop)\n"},
        {"no X server", "", "DISPLAY=:7919",
         "obrotnik: cannot start: no display could be opened at DISPLAY=:7919"
         " (no X server answers there)\n"},
        {"a picture missing", "rm media/kolo6.png", "",
         "obrotnik: cannot load image: media/kolo6.png\n"},
        {"a sound unreadable", "rm media/s1.wav && mkdir media/s1.wav", "",
         "obrotnik: cannot load sound: media/s1.wav\n"},
        {"the font missing", "rm media/verdanab.ttf", "",
         "obrotnik: cannot load font: media/verdanab.ttf\n"},
        {"a puzzle file missing", "rm media/h/hh4.txt", "",
         "obrotnik: media/h/hh4.txt: nie ma takiego pliku\n"},
        {"a missing sound before a broken picture", "halve media/kolo6.png && rm media/s7.wav", "",
         "obrotnik: cannot load sound: media/s7.wav\n"},
        {"the title's picture cut short", "halve media/sqt777.png", "",
         "obrotnik: cannot load image: media/sqt777.png\n"},
        {"a picture of the table cut short", "halve media/kolo6.png", "",
         "obrotnik: cannot load image: media/kolo6.png\n"},
        {"the font cut short", "halve media/verdanab.ttf", "",
         "obrotnik: cannot load font: media/verdanab.ttf\n"},
        {"a sound that is no sound", "echo noise > media/s5.wav", "",
         "obrotnik: cannot load sound: media/s5.wav\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchRoot root;
        const std::string halve =
            "halve() { head -c $(( $(stat -c %s \"$1\") / 2 )) \"$1\" > half && mv half \"$1\"; }\n";
        // The time limit only ends a game that hangs: a sound that does not
        // decode is found by the title's end, which a busy machine draws
        // late under the sanitizers.
        EXPECT_EQ(run_on_own_display(root.dir, halve + c.prepare + "\n" + c.env + " timeout 120 '" +
                                                   GAME + "' 2> stderr.txt\n"),
                  1);
        EXPECT_EQ(read_file(root.dir / "stderr.txt"), c.said);
    }
}

// Puzzle bytes as stored: each letter or blank three above itself.
std::string stored(const std::string &text)
{
    std::string bytes;
    for (char c : text)
        bytes += static_cast<char>(c + 3);
    return bytes;
}

// A game quit by Escape is kept for the next run, which would ask whether to
// go on with it: a run that is to start afresh forgets it first.
void forget_game_quit(const ScratchRoot &root)
{
    fs::remove(root.dir / "state" / "obrotnik" / "saved-game.txt");
}


// An instant click (press and release sent together, as a touchpad's tap
// sends them) on the exit button, once the table is up, ends the game.
TEST(ProgramRun, AnInstantClickOnTheExitButtonQuits)
{
    ScratchRoot root;
    EXPECT_EQ(play(root.dir, WAIT_FOR_TABLE + "xdotool mousemove --window $W 80 583 click 1", ":"),
              0)
        << report(root.dir);
}

// A release and a new press elsewhere sent together, quicker than a pass of
// the game, are both seen: the release ends the wheel's charge at once, so
// the meter's bar never reaches its 37th piece (a charge held on draws it
// 1.1 s after the press and keeps it for longer than a hundred looks take),
// and the new press, held on the exit button, quits once the wheel stops.
TEST(ProgramRun, AReleaseAndAPressSentTogetherAreBothSeen)
{
    ScratchRoot root;
    const std::string commands =
        WAIT_FOR_TABLE +
        // The 37th piece, in its cyan (0, 208, 208); the empty meter is
        // (0, 123, 123) there.
        "late_piece_lit() {\n"
        "    set -- $(window_pixel 508 398)\n"
        "    [ \"$1\" -lt 60 ] && [ \"$2\" -gt 180 ] && [ \"$3\" -gt 180 ]\n"
        "}\n"
        "xdotool mousemove --window $W 700 500 mousedown 1\n"
        "wait_for_change 60 'the meter begun' 398 393 8 11 $(region_look 398 393 8 11)\n"
        "xdotool mouseup 1 mousemove --window $W 80 583 mousedown 1\n"
        "lit=no\n"
        "for look in $(seq 100); do late_piece_lit && lit=yes; done\n"
        "echo $lit > late-piece-lit.txt\n";
    EXPECT_EQ(play(root.dir, commands, "xdotool mouseup 1"), 0) << report(root.dir);
    EXPECT_EQ(read_file(root.dir / "late-piece-lit.txt"), "no\n")
        << "the charge went on past the release";
}

// Commands for the rounds of play at 1:1. The turn markers beside the keys
// say where a turn stands: the one pointing at the wheel (its upper part
// lit in SPIN_MARKER) while a player is to spin, the one pointing at the
// keys (its lower part lit in LETTER_MARKER) after a prize; the wheel's
// release takes both away until the spin has ended. Sprites drawn whole
// in every pass, they never show a half-way state. `spin_asked` waits
// until the player is to spin, before the press that asks for it;
// `spin_begun` waits until the power meter's first piece lights (the meter
// is drained empty by the spin's end); `spin_ended` waits until the wheel
// is released and then until a marker shows, leaving in `lost` whether the
// spin passed the turn (STOP or BANKRUT: the next player is to spin) and
// in `after_spin` the look of PROMPT, the prompt line under the keys.
// `key_brightness X Y` is the brightness of the key whose middle is (X, Y);
// `key_used X Y BRIGHTNESS` waits until the key is darker than that, under
// the grey shade of a used key (the glow of a key under the pointer makes
// it brighter).
const std::string ROUNDS =
    "PROMPT='40 522 450 22'\n"
    "SPIN_MARKER='510 452 20 16'\n"
    "LETTER_MARKER='502 481 20 14'\n"
    "METER_START='398 393 8 11'\n"
    "lit() { [ \"$(region_brightness \"$@\")\" -gt 50 ]; }\n"
    "released() { ! lit $SPIN_MARKER; }\n"
    "spin_asked() {\n"
    "    wait_until 60 'the player to spin (the marker at the wheel)' lit $SPIN_MARKER\n"
    "    meter=$(region_look $METER_START)\n"
    "}\n"
    "spin_begun() {\n"
    "    wait_for_change 60 \"the spin begun (the meter's first piece lit)\" $METER_START $meter\n"
    "}\n"
    "turn_shown() {\n"
    "    lit $SPIN_MARKER && lost=1 && return\n"
    "    lit $LETTER_MARKER && lost=0\n"
    "}\n"
    "spin_ended() {\n"
    "    wait_until 120 'the wheel released (the marker at the wheel gone)' released\n"
    "    wait_until 120 'the spin ended (a turn marker back)' turn_shown\n"
    "    after_spin=$(region_look $PROMPT)\n"
    "}\n"
    "key_brightness() { region_brightness $(($1 - 10)) $(($2 - 14)) 22 28; }\n"
    "key_used() {\n"
    "    wait_until 60 \"the key at $1,$2 used (shaded)\""
    " region_darker $(($1 - 10)) $(($2 - 14)) 22 28 $3\n"
    "}\n";

// Every category's file holds the one puzzle `text` (puzzle bytes).
void every_category_holds(const ScratchRoot &root, const std::string &text)
{
    for (int n = 0; n < 7; ++n)
        std::ofstream(root.dir / "media" / "h" / ("hh" + std::to_string(n) + ".txt"),
                      std::ios::binary | std::ios::trunc)
            << "H\n"
            << stored(text) << "\n";
}

TEST(ProgramRun, EveryBadPuzzleFileIsNamed)
{
    const struct {
        const char *what;
        const char *content;  // nullptr: the file is missing
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"a line longer than the board",
         "H\nNRW\nDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\n"},
        {"a byte no key can uncover", "H\nNRW\nTXLC\n"},
    };
    for (const auto &c : cases) {
        ScratchRoot root;
        const fs::path file = root.dir / "media" / "h" / "hh2.txt";
        fs::remove(file);
        if (c.content)
            std::ofstream(file, std::ios::binary) << c.content;
        SCOPED_TRACE(c.what);
        expect_refusal_naming(root, "media/h/hh2.txt");
    }
}

// A stage whose puzzle holds only vowels ends with no cash at all: a spin on
// a prize opens the solve attempt, which fills the vowels in for nothing.
// Once the table shows (its exit button lit, the first stage's pip drawn),
// each round spins weakly, holds the solve button until the wheel has
// stopped, then picks A and E, each held until its key turns used; a round
// that lands on STOP or BANKRUT only passes the turn. The rounds end when
// the second stage's pip appears.
TEST(ProgramRun, AStageOfOnlyVowelsEndsBySpinsAndClicks)
{
    ScratchRoot root;
    every_category_holds(root, "AAA EEE");
    const std::string rounds =
        WAIT_FOR_TABLE + ROUNDS +
        "window_pixel 154 398 > pip2-before.txt\n"
        // The button stays down on the key until the key turns used (a
        // click the game has seen), or the stage is over: the vowels
        // filled in may leave no letter to pick.
        "second_pip() { [ \"$(window_pixels 154 398 138 398 | uniq | wc -l)\" = 1 ]; }\n"
        "used_or_over() { second_pip || region_darker $(($1 - 10)) $(($2 - 14)) 22 28 $3; }\n"
        // A click the game missed on a machine too busy for it (the solve
        // button's, a key's) is clicked again, as a player would.
        "within() { local n; for n in $(seq $(($1 * 10))); do \"${@:2}\" && return; sleep 0.1; done; return 1; }\n"
        "solve_open() { region_changed $PROMPT $after_spin; }\n"
        "open_solve() {\n"
        "    local try\n"
        "    for try in 1 2 3; do\n"
        "        within 10 solve_open && return\n"
        "        xdotool mousemove --window $W 460 585 mousedown 1; sleep 0.3; xdotool mouseup 1\n"
        "    done\n"
        "    fail 'the solve attempt open (the prompt line changed)'\n"
        "}\n"
        "pick() {\n"
        "    local before=$(key_brightness $1 $2) try\n"
        "    for try in 1 2 3; do\n"
        "        xdotool mousemove --window $W $1 $2 mousedown 1\n"
        "        within 20 used_or_over $1 $2 $before && { xdotool mouseup 1; return; }\n"
        "        xdotool mouseup 1\n"
        "    done\n"
        "    fail \"the key at $1,$2 used (shaded), or the second stage's pip\"\n"
        "}\n"
        "for round in $(seq 8); do\n"
        "    spin_asked; xdotool mousemove --window $W 700 500 mousedown 1\n"
        "    spin_begun\n"
        "    xdotool mouseup 1 mousemove --window $W 460 585 mousedown 1\n"
        "    spin_ended\n"
        "    xdotool mouseup 1\n"
        "    [ $lost = 1 ] && continue\n"
        "    open_solve\n"
        "    pick 54 467; pick 222 467\n"
        "    wait_until 60 \"the second stage's pip\" second_pip\n"
        "    break\n"
        "done\n"
        "window_pixel 138 398 > pip1.txt; window_pixel 154 398 > pip2.txt\n" +
        HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, rounds, RELEASE_ESCAPE), 0) << report(root.dir);

    const std::string pip = read_file(root.dir / "pip1.txt");
    ASSERT_NE(pip, "") << "the window could not be read";
    EXPECT_NE(pip, "0 0 0\n") << "the table never showed";
    EXPECT_NE(read_file(root.dir / "pip2-before.txt"), pip) << "the first stage showed two pips";
    EXPECT_EQ(read_file(root.dir / "pip2.txt"), pip) << "the second stage's pip never appeared";
}

// With the computer in seats 2 and 3, the person in seat 1 loses the turn
// (STOP, BANKRUT, or a consonant a phrase of vowels lacks) and the computer
// spins by itself: the meter's first piece lights with no input at all.
TEST(ProgramRun, TheComputerSpinsAfterThePersonsTurn)
{
    ScratchRoot root;
    every_category_holds(root, "AAA EEE");
    const std::string commands =
        WAIT_FOR_TABLE + ROUNDS +
        "spin_asked; xdotool mousemove --window $W 700 500 mousedown 1\n"
        "spin_begun\n"
        "xdotool mouseup 1\n"
        "spin_ended\n"
        "if [ $lost = 0 ]; then\n"
        "    before=$(key_brightness 110 467)\n"
        "    xdotool mousemove --window $W 110 467 mousedown 1\n"
        "    key_used 110 467 $before\n"
        "    xdotool mouseup 1\n"
        "fi\n"
        "xdotool mousemove --window $W 400 100\n"
        "wait_for_change 60 'the computer charging the wheel' $METER_START $(region_look $METER_START)\n" +
        HOLD_ESCAPE;
    EXPECT_EQ(play(root.dir, commands, RELEASE_ESCAPE, "", GAME, "--computer 2,3"), 0)
        << report(root.dir);
}

// With the computer in every seat, letters are uncovered with no input.
TEST(ProgramRun, TheComputerPlaysAloneInEverySeat)
{
    ScratchRoot root;
    const std::string commands =
        WAIT_FOR_TABLE +
        "BOARD='60 40 680 250'\n"
        "wait_for_change 120 'a letter uncovered' $BOARD $(region_look $BOARD)\n" +
        HOLD_ESCAPE;
    EXPECT_EQ(play(root.dir, commands, RELEASE_ESCAPE, "", GAME, "--computer 1,2,3 --level hard"),
              0)
        << report(root.dir);
}

// A click on a player's box gives the seat to the computer, and its mark
// shows on the number plate; Ctrl+2 gives it back. The next run starts with
// the seats as they were left.
TEST(ProgramRun, SeatsChangeHandsFromInsideTheGame)
{
    ScratchRoot root;
    const std::string commands =
        WAIT_FOR_TABLE +
        "PLATE='326 306 32 30'; person=$(region_look $PLATE)\n"
        "xdotool mousemove --window $W 400 320 mousedown 1\n"
        "wait_for_change 60 'the mark of the computer on seat 2' $PLATE $person\n"
        "xdotool mouseup 1 mousemove --window $W 400 100\n"
        "xdotool keydown ctrl+2\n"
        "plate_of_a_person() { [ \"$(region_look $PLATE)\" = \"$person\" ]; }\n"
        "wait_until 60 'seat 2 played by a person again' plate_of_a_person\n"
        "xdotool keyup ctrl+2\n"
        "third=$(region_look 489 306 32 30)\n"
        "xdotool keydown ctrl+3\n"
        "wait_for_change 60 'the mark of the computer on seat 3' 489 306 32 30 $third\n"
        "xdotool keyup ctrl+3\n" +
        HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, commands, RELEASE_ESCAPE), 0) << report(root.dir);
    EXPECT_NE(read_file(root.dir / "config" / "obrotnik" / "window.ini").find("computer = 3\n"),
              std::string::npos);
}

// Windows line ends and a last line without a line feed are odd but valid:
// the game starts on them.
TEST(ProgramRun, OddButValidPuzzleFilesLoad)
{
    ScratchRoot root;
    for (int n = 0; n < 7; ++n) {
        const fs::path file = root.dir / "media" / "h" / ("hh" + std::to_string(n) + ".txt");
        std::string windows;
        for (char c : read_file(file)) {
            if (c == '\n')
                windows += '\r';
            windows += c;
        }
        std::ofstream(file, std::ios::binary | std::ios::trunc) << windows << stored("KOT I PIES");
    }
    EXPECT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE), 0) << report(root.dir);
}

// A folder of own phrases: the table shows its phrase laid out on the
// board, every letter under a covered tile and nothing else, and the
// puzzles played are kept for that folder alone. A file in it the game
// does not read is named in one line at the start.
TEST(ProgramRun, PlaysAFolderOfOwnPhrases)
{
    ScratchRoot root;
    fs::create_directories(root.dir / "hasla");
    std::ofstream(root.dir / "hasla" / "3-bohaterowie.txt")
        << "# Kategoria: Bohaterowie\nMichał Wołodyjowski\n";
    std::ofstream(root.dir / "hasla" / "bohaterowie.txt") << "Pan Wołodyjowski\n";
    const std::string look =
        WAIT_FOR_TABLE +
        "wait_until 60 'the board at rest' region_still_and_not 62 40 676 256 -\n"
        "window_picture $W table.ppm\n" +
        HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, look, RELEASE_ESCAPE, "", GAME, "--puzzles hasla"), 0)
        << report(root.dir);
    EXPECT_EQ(read_file(root.dir / "stderr.txt"),
              "obrotnik: uwaga: hasla: gra nie czyta: bohaterowie.txt; czyta tylko pliki nazwane "
              "od 0-NAZWA.txt do 6-NAZWA.txt\n");

    std::string error;
    const std::string board = lay_out_phrase("Michał Wołodyjowski", error);
    ASSERT_EQ(board.size(), size_t(CELL_COUNT)) << error;
    game = GameState{};
    layout_board();
    const WindowPicture table(root.dir / "table.ppm");
    ASSERT_EQ(table.w, 800);
    const auto middle = [&](int cell) {
        return table.rgb(game.cell_x[cell] + 24, game.cell_y[cell] + 30);
    };
    const int first_letter = int(board.find_first_not_of(' ')) + 1;
    for (int cell = 1; cell <= CELL_COUNT; ++cell) {
        SCOPED_TRACE(cell);
        if (board[cell - 1] != ' ')
            EXPECT_EQ(middle(cell), middle(first_letter));
        else
            EXPECT_NE(middle(cell), middle(first_letter));
    }
    const fs::path state = root.dir / "state" / "obrotnik";
    EXPECT_FALSE(fs::exists(state / "played.txt"));
    EXPECT_TRUE(fs::exists(state / played_file_name((root.dir / "hasla").string())));
}

// --- The window: full screen, the full-screen keys, keyboard play.

// The channel difference of two colours, largest of the three.
int colour_distance(const std::array<int, 3> &a, const std::array<int, 3> &b)
{
    int most = 0;
    for (int i = 0; i < 3; ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// How closely a window shows the picture of a 1:1 dump, scaled to `place`.
struct Likeness {
    double mean_distance;  // the colour distance, on average
    double far_off;        // the share of pixels more than 96 off
};

// The window pixel at the middle of picture pixel (x, y)'s square, for a
// picture placed at `place`.
std::array<int, 2> shown_at(const PicturePlace &place, int x, int y)
{
    return {place.x + int((x + 0.5) * place.w / 800), place.y + int((y + 0.5) * place.h / 600)};
}

// The keys and the buttons, drawn the same in every game: each picture
// pixel against the window pixel at the middle of its square. Linear
// sampling there mixes in at most a little of the neighbours.
Likeness likeness_of(const WindowPicture &table, const WindowPicture &window,
                     const PicturePlace &place)
{
    long long total = 0, pixels = 0, far_off = 0;
    for (int y = 440; y < 598; ++y) {
        for (int x = 30; x < 530; ++x) {
            const std::array<int, 2> at = shown_at(place, x, y);
            const int d = colour_distance(table.rgb(x, y), window.rgb(at[0], at[1]));
            total += d;
            far_off += d > 96;
            ++pixels;
        }
    }
    return {double(total) / pixels, double(far_off) / pixels};
}

// On a 1920 x 1080 screen, --fullscreen fills it: the picture 1440 x 1080
// in the middle, black bars beside it, the table as at 1:1 but 1.8 times
// larger, and a click on the exit button where it is shown ends the game.
TEST(ProgramRun, FullScreenShowsTheTableScaledBetweenBars)
{
    ScratchRoot root;
    const std::string plain = WAIT_FOR_TABLE + "window_picture $W plain.ppm\n" + HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, plain, RELEASE_ESCAPE), 0) << report(root.dir);
    forget_game_quit(root);
    const std::string full =
        "wait_for_table 398 1049 488 716\n"
        "window_picture $W full.ppm\n"
        "xdotool mousemove --window $W 384 1049 mousedown 1";
    ASSERT_EQ(play(root.dir, full, RELEASE_BUTTON, "", GAME, "--fullscreen", "1920x1080x24"), 0)
        << report(root.dir);

    const WindowPicture table(root.dir / "plain.ppm"), scaled(root.dir / "full.ppm");
    ASSERT_EQ((std::array{table.w, table.h}), (std::array{800, 600}));
    ASSERT_EQ((std::array{scaled.w, scaled.h}), (std::array{1920, 1080}));
    int lit_bar_pixels = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x : {0, 120, 239, 1680, 1800, 1919})
            lit_bar_pixels += scaled.rgb(x, y) != std::array{0, 0, 0};
    EXPECT_EQ(lit_bar_pixels, 0);

    const Likeness likeness = likeness_of(table, scaled, {240, 0, 1440, 1080});
    EXPECT_LT(likeness.mean_distance, 8.0);
    EXPECT_LT(likeness.far_off, 0.01);
}

// A window resized by the player shows the picture scaled into its new
// size between black bars, even where the last size showed picture, and a
// click on the exit button where it now is ends the game. 1000 x 700 puts
// the picture at 933 x 700 from x 33; 1000 x 900 at 1000 x 750 from y 75.
TEST(ProgramRun, AResizedWindowScalesThePictureBetweenBars)
{
    ScratchRoot root;
    const std::string resize =
        WAIT_FOR_TABLE +
        // Refitted: a bar where the picture was, the picture
        // where it is now.
        "refitted() { local seen; seen=$(window_pixels $1 $2 $3 $4 | paste -sd ' ');"
        " [[ $seen == '0 0 0 '* && ${seen#0 0 0 } != '0 0 0' ]]; }\n"
        "xdotool windowsize $W 1000 700; wait_for_size 1000x700\n"
        "wait_until 60 'the picture refitted to 1000 x 700'"
        " refitted 10 350 500 350\n"
        "xdotool windowsize $W 1000 900; wait_for_size 1000x900\n"
        "wait_until 60 'the picture refitted to 1000 x 900'"
        " refitted 500 40 500 80\n"
        "window_picture $W resized.ppm\n"
        "xdotool mousemove --window $W 100 803 mousedown 1";
    ASSERT_EQ(play(root.dir, resize, RELEASE_BUTTON, "", GAME, "", "1920x1080x24"), 0)
        << report(root.dir);

    const WindowPicture window(root.dir / "resized.ppm");
    ASSERT_EQ((std::array{window.w, window.h}), (std::array{1000, 900}));
    int lit_bar_pixels = 0, dark_picture_rows = 0;
    for (int y : {0, 40, 74, 825, 860, 899})
        for (int x = 0; x < 1000; ++x)
            lit_bar_pixels += window.rgb(x, y) != std::array{0, 0, 0};
    for (int y = 75; y < 825; y += 25)
        dark_picture_rows += window.rgb(500, y) == std::array{0, 0, 0};
    EXPECT_EQ(lit_bar_pixels, 0);
    EXPECT_EQ(dark_picture_rows, 0);
}

// Under a window manager, F11 and Alt+Enter switch between the window and
// the full screen, already during the title sequence. Closing the window
// (Alt+F4 here) ends the game as Escape does, and the mode it ends in is
// kept for the next run.
TEST(ProgramRun, F11AndAltEnterSwitchTheFullScreenAndClosingQuits)
{
    if (shell("command -v openbox > /dev/null") != 0)
        GTEST_SKIP() << "openbox, the window manager of this test, is not installed";
    ScratchRoot root;
    ASSERT_EQ(run_on_own_display(root.dir,
                                 "start_window_manager\n"
                                 "'" +
                                     GAME +
                                     "' 2> stderr.txt & game=$!\n"
                                     "wait_for_window $game\n"
                                     "focus_window\n"
                                     "wait_for_size 800x600\n"
                                     "xdotool key F11; wait_for_size 1024x768\n"
                                     "xdotool key alt+Return; wait_for_size 800x600\n"
                                     "xdotool key F11; wait_for_size 1024x768\n"
                                     "xdotool key alt+F4\n"
                                     "wait_for_end $game 120\n"
                                     "wait $game\n"),
              0)
        << report(root.dir);
    EXPECT_NE(read_file(root.dir / "config" / "obrotnik" / "window.ini").find("fullscreen"),
              std::string::npos);
}

// A full screen asked for where no window manager runs is a window made
// over the whole screen, which a manager started later takes over as a
// window. F11 then makes it full screen and F11 again a window, as the
// manager shows it, and the mode kept at the end is the window's.
TEST(ProgramRun, TheFullScreenKeysFollowAManagerThatCameLate)
{
    if (shell("command -v openbox > /dev/null") != 0)
        GTEST_SKIP() << "openbox, the window manager of this test, is not installed";
    ScratchRoot root;
    const std::string full = "_NET_WM_STATE_FULLSCREEN";
    ASSERT_EQ(run_on_own_display(root.dir, "'" + GAME +
                                               "' --fullscreen 2> stderr.txt & game=$!\n"
                                               "wait_for_window $game\n"
                                               "wait_for_table 113 746 177 509\n"
                                               "start_window_manager\n"
                                               "wait_until 60 'the window framed' managed\n"
                                               "focus_window\n"
                                               "xdotool key F11\n"
                                               "wait_until 60 'the full screen' holds_state " +
                                               full +
                                               "\n"
                                               "wait_for_size 1024x768\n"
                                               "xdotool key F11\n"
                                               "wait_until 60 'the window' lacks_state " +
                                               full +
                                               "\n"
                                               "xdotool keydown Escape\n"
                                               "wait_for_end $game 120\n"
                                               "xdotool keyup Escape\n"
                                               "wait $game\n"),
              0)
        << report(root.dir);
    const std::string kept = read_file(root.dir / "config" / "obrotnik" / "window.ini");
    EXPECT_NE(kept.find("mode = window\n"), std::string::npos) << kept;
}

// On a screen too small for the window and its frame, the window manager
// makes the window smaller than asked. The game follows the size it got:
// the picture keeps its shape between bars, as drawn at 1:1 on a larger
// screen, and a click on the exit button where it is shown ends the game.
TEST(ProgramRun, TheGameFollowsTheSizeTheWindowGot)
{
    if (shell("command -v openbox > /dev/null") != 0)
        GTEST_SKIP() << "openbox, the window manager of this test, is not installed";
    ScratchRoot root;
    ASSERT_EQ(play(root.dir, WAIT_FOR_TABLE + "window_picture $W plain.ppm\n" + HOLD_ESCAPE,
                   RELEASE_ESCAPE),
              0)
        << report(root.dir);
    forget_game_quit(root);
    // The exit button's place is known only once the size is: a first run
    // measures the size the manager gives the window, keeping neither its
    // settings nor its state, and the game places the picture in it.
    const std::string start =
        "start_window_manager\n"
        "'" +
        GAME +
        "' 2> stderr.txt & game=$!\n"
        "wait_for_window $game\n"
        "focus_window\n";
    ASSERT_EQ(run_on_own_display(root.dir,
                                 "export XDG_CONFIG_HOME=\"$PWD/measured\" "
                                 "XDG_STATE_HOME=\"$PWD/measured\"\n" +
                                     start + "window_size > size.txt\n" + HOLD_ESCAPE +
                                     "\nwait_for_end $game 120\n" + RELEASE_ESCAPE +
                                     "\nwait $game\n",
                                 "800x600x24"),
              0)
        << report(root.dir);
    const std::string size = read_file(root.dir / "size.txt");
    const size_t by = size.find('x');
    ASSERT_NE(by, std::string::npos) << size;
    const PicturePlace place = place_picture(std::stoi(size), std::stoi(size.substr(by + 1)));
    const auto at = [&](int x, int y) {
        const std::array<int, 2> shown = shown_at(place, x, y);
        return std::to_string(shown[0]) + " " + std::to_string(shown[1]);
    };
    const std::string small = start + "wait_for_size " + size.substr(0, size.find('\n')) +
                              "\n"
                              "wait_for_table " +
                              at(88, 583) + " " + at(138, 398) +
                              "\n"
                              "window_picture $W small.ppm\n"
                              "xdotool mousemove --window $W " +
                              at(80, 583) +
                              " mousedown 1\n"
                              "wait_for_end $game 120\n"
                              "xdotool mouseup 1\n"
                              "wait $game\n";
    ASSERT_EQ(run_on_own_display(root.dir, small, "800x600x24"), 0) << report(root.dir);

    const WindowPicture table(root.dir / "plain.ppm"), shown(root.dir / "small.ppm");
    ASSERT_EQ((std::array{table.w, table.h}), (std::array{800, 600}));
    ASSERT_LT(shown.h, 600) << "the window got the size asked for: nothing to follow";
    int lit_bar_pixels = 0;
    for (int y = 0; y < shown.h; ++y)
        for (int x = 0; x < place.x; ++x)
            lit_bar_pixels += shown.rgb(x, y) != std::array{0, 0, 0} ||
                              shown.rgb(shown.w - 1 - x, y) != std::array{0, 0, 0};
    EXPECT_EQ(lit_bar_pixels, 0);
    // Scaled down, each window pixel mixes two picture pixels, more than
    // scaled up; a picture stretched to the whole window is some 38 off on
    // average, with a sixth of its pixels far off.
    const Likeness likeness = likeness_of(table, shown, place);
    EXPECT_LT(likeness.mean_distance, 16.0);
    EXPECT_LT(likeness.far_off, 0.01);
}

// Plays rounds of spins charged by Space until one wins a prize, then
// picks the letter Ł of "lKlK KlKl" (every puzzle of the game's own, and
// the one of a folder of own phrases that `arguments` may name) by `pick`
// and waits until its key (its middle at 475, 468) turns used; returns the
// game's status.
int spin_until_a_prize_then_pick(const ScratchRoot &root, const std::string &pick,
                                 const std::string &arguments = "")
{
    every_category_holds(root, "lKlK KlKl");
    const std::string rounds =
        WAIT_FOR_TABLE + ROUNDS +
        "xdotool mousemove --window $W 400 100\n"
        "before=$(key_brightness 475 468)\n"
        "for round in $(seq 8); do\n"
        // The hold's length is the spin's strength, a player's choice.
        "    spin_asked; xdotool keydown space; spin_begun; sleep 0.6; xdotool keyup space\n"
        "    spin_ended\n"
        "    [ $lost = 1 ] && continue\n"
        "    " +
        pick +
        "\n"
        "    key_used 475 468 $before\n"
        "    echo $round > picked.txt\n"
        "    break\n"
        "done\n" +
        HOLD_ESCAPE;
    return play(root.dir, rounds, RELEASE_ESCAPE, "", GAME, arguments);
}

// Held Space spins the wheel and a typed Polish letter picks its key.
TEST(ProgramRun, SpaceSpinsAndTypedLettersPick)
{
    ScratchRoot root;
    ASSERT_EQ(spin_until_a_prize_then_pick(root, "xdotool type 'ł'"), 0) << report(root.dir);
    EXPECT_NE(read_file(root.dir / "picked.txt"), "") << "every spin passed the turn";
}

// After a prize, an instant click on a key of the puzzle (press and release
// sent together, as a touchpad's tap sends them) picks it.
TEST(ProgramRun, AnInstantClickOnAKeyAfterAPrizePicksIt)
{
    ScratchRoot root;
    ASSERT_EQ(spin_until_a_prize_then_pick(root, "xdotool mousemove --window $W 475 468 click 1"),
              0)
        << report(root.dir);
    EXPECT_NE(read_file(root.dir / "picked.txt"), "") << "every spin passed the turn";
}

// A game in stage 2 of "ALA MA KOTA" with its A shown, and cash, as the
// game would keep it.
std::string game_in_stage_two()
{
    game = GameState{};
    layout_board();
    game.stage_no = 2;
    game.category_no = 3;
    game.puzzle_text = "ALA MA KOTA";
    for (int j = 0; j < 11; ++j) {
        const char byte = game.puzzle_text[j];
        game.cell_face[j + 1] = byte == ' ' ? FACE_BLANK : byte == 'A' ? FACE_SHOWN : FACE_HIDDEN;
    }
    game.key_used[key_of_byte('A')] = 1;
    game.player_cash[0] = 700;
    game.player_cash[2] = 1500;
    game.current_player = 1;
    return saved_game_text();
}

// Commands that wait for the table with the question of a saved game on
// the message line, and, after the answer, for the question to go, then
// quit.
const std::string ASKED =
    WAIT_FOR_TABLE + "MESSAGE='" + rectangle(MESSAGE_AREA) + "'\nasked=$(region_look $MESSAGE)\n";
const std::string ANSWERED =
    "wait_for_change 60 'the question answered' $MESSAGE $asked\n" + HOLD_ESCAPE;

// A game quit by Escape right after the deal leaves no save; one quit
// mid-stage is kept in the state folder. At the next start the table shows
// it and asks; T goes on with the same board and cash, N deals a new game
// (quit at once, it leaves no save either), and Escape at the question
// keeps the save.
TEST(ProgramRun, AGameQuitMidStageIsOfferedAtTheNextStart)
{
    ScratchRoot root;
    every_category_holds(root, "ALA MA KOTA");
    ASSERT_EQ(play(root.dir, WAIT_FOR_TABLE + HOLD_ESCAPE, RELEASE_ESCAPE), 0) << report(root.dir);
    const fs::path save = root.dir / "state" / "obrotnik" / "saved-game.txt";
    EXPECT_FALSE(fs::exists(save)) << read_file(save);
    EXPECT_TRUE(fs::exists(root.dir / "state" / "obrotnik" / "played.txt")) << "a stage was dealt";

    // The save as the game keeps it, with the digest of the puzzles it plays.
    puzzle_folder = (root.dir / "media" / "h").string() + "/";
    puzzle_source = {"", puzzles_digest()};
    const std::string kept = game_in_stage_two();
    puzzle_folder = "media/h/";
    puzzle_source = {};
    const int n = key_of_byte('N');
    const std::string click_on_n = "xdotool mousemove --window $W " +
                                   std::to_string(game.key_x[n] + 14) + " " +
                                   std::to_string(game.key_y[n] + 17) + " click 1\n";
    const struct {
        const char *what;
        std::string answer;  // commands once the question is up, then Escape
        bool kept;           // the save is left as it was; else there is none
    } cases[] = {
        {"T", "xdotool type t\n" + ANSWERED, true},
        {"a click on N", click_on_n + ANSWERED, false},
        {"Escape at the question", HOLD_ESCAPE, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(save, std::ios::binary | std::ios::trunc) << kept;
        ASSERT_EQ(play(root.dir, ASKED + c.answer, RELEASE_ESCAPE), 0) << report(root.dir);
        if (c.kept) {
            EXPECT_EQ(read_file(save), kept);
        } else {
            EXPECT_FALSE(fs::exists(save)) << read_file(save);
        }
        EXPECT_EQ(read_file(root.dir / "stderr.txt").find("saved-game"), std::string::npos)
            << read_file(root.dir / "stderr.txt");
    }
}

// How soon a control must have answered, seen from outside. The faults
// these tests catch took 4 s and more (the mark changed, or the program
// ended, only once the wheel stopped, 4 to 11 s later); the release build
// answers in well under 0.5 s, and the bound leaves room for a sanitized
// build on a busy machine (a quit took 1.0 to 1.6 s there). The benchmark
// times the release build's quit (scripts/bench).
constexpr int ANSWER_BOUND_MS = 3000;

// Commands that hold the wheel past a full charge and let it go, then wait
// 1.5 s into the strongest spin; `since` then prints the milliseconds from
// `mark` on. A change on the screen is timed by the start of the look that
// first saw it: the look itself (a window dump, cut up by a shell) takes a
// good part of a second on a busy machine.
const std::string INTO_THE_STRONGEST_SPIN =
    WAIT_FOR_TABLE +
    "xdotool mousemove --window $W 700 500 mousedown 1\n"
    "sleep 1.4\n"
    "xdotool mouseup 1\n"
    "sleep 1.5\n"
    "mark() { started=$(date +%s%N); }\n"
    "since() { echo $((($(date +%s%N) - started) / 1000000)); }\n";

// Escape, or an instant click on "WYJŚCIE", in the middle of the strongest
// spin ends the program at once, with status 0; the wheel does not turn on
// to its stop first.
TEST(ProgramRun, AQuitDuringTheStrongestSpinEndsTheProgramAtOnce)
{
    const struct {
        const char *what, *command;
    } quits[] = {
        {"Escape", "xdotool key Escape"},
        {"an instant click on the exit button", "xdotool mousemove --window $W 80 583 click 1"},
    };
    for (const auto &quit : quits) {
        SCOPED_TRACE(quit.what);
        ScratchRoot root;
        // Timed from the moment xdotool has sent the quit, to the game's
        // end, which `tail --pid` sees within 10 ms.
        const std::string commands = INTO_THE_STRONGEST_SPIN + quit.command +
                                     "\n"
                                     "mark\n"
                                     "tail --pid=$game -s 0.01 -f /dev/null\n"
                                     "since > quit-ms.txt\n";
        ASSERT_EQ(play(root.dir, commands, ":"), 0) << report(root.dir);
        EXPECT_LE(std::stoi("0" + read_file(root.dir / "quit-ms.txt")), ANSWER_BOUND_MS)
            << "milliseconds from the quit to the program's end";
    }
}

// F3 in the middle of a spin strikes the speaker mark through at once, not
// once the wheel has stopped.
TEST(ProgramRun, F3DuringASpinChangesTheSpeakerMarkAtOnce)
{
    ScratchRoot root;
    const std::string commands =
        INTO_THE_STRONGEST_SPIN +
        "SPEAKER='8 6 26 22'; sounding=$(region_look $SPEAKER)\n"
        "mark\n"
        "xdotool key F3\n"
        "until looked=$(since); region_changed $SPEAKER $sounding; do :; done\n"
        "echo $looked > mark-ms.txt\n" +
        HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, commands, RELEASE_ESCAPE), 0) << report(root.dir);
    EXPECT_LE(std::stoi("0" + read_file(root.dir / "mark-ms.txt")), ANSWER_BOUND_MS)
        << "milliseconds from F3 to the mark struck through";
}

// Ctrl+1 while the computer has seat 1's turn gives the seat back to the
// person at once: the computer's mark leaves its plate, and the seat is
// kept as a person's.
TEST(ProgramRun, Ctrl1DuringTheComputersTurnGivesTheSeatBack)
{
    ScratchRoot root;
    const std::string commands =
        WAIT_FOR_TABLE +
        "PLATE='163 306 32 30'; computer=$(region_look $PLATE)\n"
        "started=$(date +%s%N)\n"
        "xdotool key ctrl+1\n"
        "until looked=$((($(date +%s%N) - started) / 1000000)); region_changed $PLATE $computer\n"
        "do :; done\n"
        "echo $looked > seat-ms.txt\n" +
        HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, commands, RELEASE_ESCAPE, "", GAME, "--computer 1"), 0)
        << report(root.dir);
    EXPECT_LE(std::stoi("0" + read_file(root.dir / "seat-ms.txt")), ANSWER_BOUND_MS)
        << "milliseconds from Ctrl+1 to the plate of a person";
    EXPECT_NE(read_file(root.dir / "config" / "obrotnik" / "window.ini").find("computer = none\n"),
              std::string::npos);
}

// A game of own phrases quit mid-stage belongs to its folder: started
// without it, the game says in one line that it waits there, deals the
// game's own puzzles without asking, and leaves it as it was; started with
// the folder again, it asks, and T goes on with it.
TEST(ProgramRun, AGameOfOwnPhrasesWaitsForItsFolder)
{
    ScratchRoot root;
    fs::create_directories(root.dir / "hasla");
    std::ofstream(root.dir / "hasla" / "0-litery.txt") << "ŁKŁK KŁKŁ\n";
    ASSERT_EQ(spin_until_a_prize_then_pick(root, "xdotool type 'ł'", "--puzzles hasla"), 0)
        << report(root.dir);
    ASSERT_NE(read_file(root.dir / "picked.txt"), "") << "every spin passed the turn";
    const fs::path state = root.dir / "state" / "obrotnik";
    const std::string folder = canonical_folder((root.dir / "hasla").string());
    const fs::path save = state / saved_game_file_name(folder);
    const std::string kept = read_file(save);
    ASSERT_NE(kept.find("\npuzzles folder "), std::string::npos) << kept;
    EXPECT_NE(kept.find(" " + folder + "\n"), std::string::npos) << kept;
    EXPECT_FALSE(fs::exists(state / "saved-game.txt"));
    EXPECT_FALSE(fs::exists(state / "played.txt"));

    ASSERT_EQ(play(root.dir, WAIT_FOR_TABLE + HOLD_ESCAPE, RELEASE_ESCAPE), 0) << report(root.dir);
    EXPECT_EQ(read_file(root.dir / "stderr.txt"),
              "obrotnik: czeka zapisana gra z hasłami z folderu " + folder +
                  "; wróci, gdy uruchomisz grę z --puzzles " + folder + "\n");
    EXPECT_TRUE(fs::exists(state / "played.txt")) << "the game's own puzzles dealt, not asked";
    EXPECT_FALSE(fs::exists(state / "saved-game.txt")) << "quit right after the deal";
    EXPECT_EQ(read_file(save), kept);

    ASSERT_EQ(play(root.dir, ASKED + "xdotool type t\n" + ANSWERED, RELEASE_ESCAPE, "", GAME,
                   "--puzzles hasla"),
              0)
        << report(root.dir);
    EXPECT_EQ(read_file(root.dir / "stderr.txt"), "");
    EXPECT_EQ(read_file(save), kept);
}

}  // namespace
