// The real program under the test display: it quits on Escape and on the
// exit area with status 0, finds media/ beside itself when started from
// elsewhere, refuses to start without a display or with an asset or a
// puzzle file missing or broken (status 1, one line saying what is wrong,
// naming the file), starts on odd but valid
// puzzle files, and plays silently without a sound device. On a large
// screen it fills the full screen with the picture scaled between bars; F11
// and Alt+Enter switch modes; Space and typed letters play.
#include "support/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace real_program;

// Starts the game in `root` expecting it to refuse: returns its status.
int start_expecting_refusal(const fs::path &root)
{
    return run_on_own_display(root, "timeout 20 '" + GAME + "' 2> stderr.txt\n");
}

TEST(ShellProgram, EscapeQuits)
{
    ScratchRoot root;
    EXPECT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE), 0) << read_file(root.dir / "stderr.txt");
}

TEST(ShellProgram, ExitAreaQuits)
{
    ScratchRoot root;
    EXPECT_EQ(play(root.dir, HOLD_ON_EXIT, RELEASE_BUTTON), 0) << read_file(root.dir / "stderr.txt");
}

// Started from a folder without media/, the game uses the media/ beside its
// executable: a copy of it (the resources path is where the file really is,
// so a link would not do) next to a copy of media/.
TEST(ShellProgram, FindsMediaBesideItsExecutable)
{
    ScratchFolder root("obrotnik");
    const fs::path game = root.dir / "game" / "obrotnik";
    fs::create_directories(root.dir / "game");
    fs::create_directories(root.dir / "elsewhere");
    fs::copy_file(GAME, game);
    fs::copy(SOURCE_ROOT "/media", root.dir / "game" / "media", fs::copy_options::recursive);
    const fs::path elsewhere = root.dir / "elsewhere";
    EXPECT_EQ(play(elsewhere, HOLD_ESCAPE, RELEASE_ESCAPE, "", game.string()), 0)
        << read_file(elsewhere / "stderr.txt");
}

TEST(ShellProgram, RunsSilentlyWithoutASoundDevice)
{
    ScratchRoot root;
    std::ofstream(root.dir / "asound.conf") << "pcm.!default { type hw card 99 }\n";
    const std::string env =
        "ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH='" + (root.dir / "asound.conf").string() + "'";
    EXPECT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE, env), 0);
    EXPECT_NE(read_file(root.dir / "stderr.txt").find("without sound"), std::string::npos)
        << read_file(root.dir / "stderr.txt");
}

const char *const ASSETS[] = {"sqt777.png", "kolo6.png", "t45.jpg", "verdanab.ttf",
                              "s0.wav",     "take.wav",  "s2.wav",  "s7.wav",
                              "s5.wav",     "s1.wav",    "take1.wav"};

// Starts the game expecting it to refuse, and checks its one line of error
// names `file`.
void expect_refusal_naming(const ScratchRoot &root, const std::string &file)
{
    EXPECT_EQ(start_expecting_refusal(root.dir), 1) << file;
    const std::string error = read_file(root.dir / "stderr.txt");
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
}

TEST(ShellProgram, EveryMissingAssetIsNamed)
{
    for (const char *asset : ASSETS) {
        ScratchRoot root;
        fs::remove(root.dir / "media" / asset);
        expect_refusal_naming(root, std::string("media/") + asset);
    }
}

TEST(ShellProgram, EveryCorruptAssetIsNamed)
{
    for (const char *asset : ASSETS) {
        ScratchRoot root;
        std::ofstream(root.dir / "media" / asset, std::ios::trunc) << "not what it claims to be";
        expect_refusal_naming(root, std::string("media/") + asset);
    }
}

// Every way start-up can fail is said in one line of the game's own words,
// with status 1: no display at all, a display with no X server behind it,
// a file missing or unreadable (found before the window opens, even when an
// earlier file is broken), and a file that does not decode, whether the
// title draws it (found before the title) or not (found by its end).
TEST(ShellProgram, StartUpFailuresAreSaidInOneLine)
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
         "obrotnik: media/h/hh4.txt: cannot be read\n"},
        {"a missing sound before a broken picture", "halve media/kolo6.png && rm media/s7.wav",
         "", "obrotnik: cannot load sound: media/s7.wav\n"},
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
        EXPECT_EQ(run_on_own_display(root.dir, halve + c.prepare + "\n" + c.env + " timeout 20 '" +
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

// Commands that wait until the table shows: the label of the exit button,
// at window pixel (x, y), and the pip of the first stage, at (px, py).
std::string wait_for_table(int x, int y, int px, int py)
{
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    const std::string pip = std::to_string(px) + " " + std::to_string(py);
    return WINDOW_PIXEL +
           "for i in $(seq 300); do\n"
           "    [ \"$(window_pixel " + at + ")\" != '0 0 0' ] &&"
           " [ \"$(window_pixel " + pip + ")\" != '0 0 0' ] && break\n"
           "    sleep 0.2\n"
           "done\n"
           "sleep 0.5\n";
}

// Every category's file holds the one puzzle `text` (puzzle bytes).
void every_category_holds(const ScratchRoot &root, const std::string &text)
{
    for (int n = 0; n < 7; ++n)
        std::ofstream(root.dir / "media" / "h" / ("hh" + std::to_string(n) + ".txt"),
                      std::ios::binary | std::ios::trunc)
            << "H\n" << stored(text) << "\n";
}

TEST(ShellProgram, EveryBadPuzzleFileIsNamed)
{
    const struct {
        const char *what;
        const char *content;  // nullptr: the file is missing
    } cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"a line longer than the board", "H\nNRW\nDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDD\n"},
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
// stopped, then picks A and E; a round that lands on STOP or BANKRUT only
// passes the turn. The rounds end when the second stage's pip appears.
TEST(ShellProgram, AStageOfOnlyVowelsEndsBySpinsAndClicks)
{
    ScratchRoot root;
    every_category_holds(root, "AAA EEE");
    const std::string press = " mousedown 1; sleep 0.1; xdotool mouseup 1\n";
    const std::string rounds =
        wait_for_table(88, 583, 138, 398) +
        "window_pixel 154 398 > pip2-before.txt\n"
        "for round in $(seq 8); do\n"
        "    [ \"$(window_pixel 154 398)\" = \"$(window_pixel 138 398)\" ] && break\n"
        "    xdotool mousemove --window $W 700 500" + press +
        "    xdotool mousemove --window $W 460 585 mousedown 1; sleep 6; xdotool mouseup 1\n"
        "    sleep 0.3; xdotool mousemove --window $W 54 467" + press +
        "    sleep 2; xdotool mousemove --window $W 222 467" + press +
        "    sleep 4\n"
        "done\n"
        "window_pixel 138 398 > pip1.txt; window_pixel 154 398 > pip2.txt\n" +
        HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, rounds, RELEASE_ESCAPE), 0) << read_file(root.dir / "stderr.txt");

    const std::string pip = read_file(root.dir / "pip1.txt");
    ASSERT_NE(pip, "") << "the window could not be read";
    EXPECT_NE(pip, "0 0 0\n") << "the table never showed";
    EXPECT_NE(read_file(root.dir / "pip2-before.txt"), pip) << "the first stage showed two pips";
    EXPECT_EQ(read_file(root.dir / "pip2.txt"), pip) << "the second stage's pip never appeared";
}

// Windows line ends and a last line without a line feed are odd but valid:
// the game starts on them.
TEST(ShellProgram, OddButValidPuzzleFilesLoad)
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
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            << windows << stored("KOT I PIES");
    }
    EXPECT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE), 0) << read_file(root.dir / "stderr.txt");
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

// On a 1920 x 1080 screen, --fullscreen fills it: the picture 1440 x 1080
// in the middle, black bars beside it, the table as at 1:1 but 1.8 times
// larger, and a click on the exit button where it is shown ends the game.
TEST(ShellProgram, FullScreenShowsTheTableScaledBetweenBars)
{
    ScratchRoot root;
    const std::string plain = wait_for_table(88, 583, 138, 398) +
                              "xwd -id $W -silent > plain.xwd\n" + HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, plain, RELEASE_ESCAPE), 0) << read_file(root.dir / "stderr.txt");
    const std::string full = wait_for_table(398, 1049, 488, 716) +
                             "xwd -id $W -silent > full.xwd\n"
                             "xdotool mousemove --window $W 384 1049 mousedown 1";
    ASSERT_EQ(play(root.dir, full, RELEASE_BUTTON, "", GAME, "--fullscreen", "1920x1080x24"), 0)
        << read_file(root.dir / "stderr.txt");

    const WindowDump table(root.dir / "plain.xwd"), scaled(root.dir / "full.xwd");
    ASSERT_EQ((std::array{table.w, table.h}), (std::array{800, 600}));
    ASSERT_EQ((std::array{scaled.w, scaled.h}), (std::array{1920, 1080}));
    int lit_bar_pixels = 0;
    for (int y = 0; y < 1080; ++y)
        for (int x : {0, 120, 239, 1680, 1800, 1919})
            lit_bar_pixels += scaled.rgb(x, y) != std::array{0, 0, 0};
    EXPECT_EQ(lit_bar_pixels, 0);

    // The keys and the buttons, drawn the same in every game: each picture
    // pixel against the window pixel at the middle of its 1.8 x 1.8 square.
    // Linear sampling there mixes in at most a little of the neighbours.
    long long total = 0, pixels = 0;
    int far_off = 0;
    for (int y = 440; y < 598; ++y) {
        for (int x = 30; x < 530; ++x) {
            const int d = colour_distance(
                table.rgb(x, y), scaled.rgb(240 + int((x + 0.5) * 1.8), int((y + 0.5) * 1.8)));
            total += d;
            far_off += d > 96;
            ++pixels;
        }
    }
    EXPECT_LT(double(total) / pixels, 8.0);
    EXPECT_LT(far_off, pixels / 100);
}

// A window resized by the player shows the picture scaled into its new
// size between black bars, even where the last size showed picture, and a
// click on the exit button where it now is ends the game. 1000 x 700 puts
// the picture at 933 x 700 from x 33; 1000 x 900 at 1000 x 750 from y 75.
TEST(ShellProgram, AResizedWindowScalesThePictureBetweenBars)
{
    ScratchRoot root;
    const std::string resize = wait_for_table(88, 583, 138, 398) +
                               "xdotool windowsize $W 1000 700; sleep 1\n"
                               "xdotool windowsize $W 1000 900; sleep 1\n"
                               "xwd -id $W -silent > resized.xwd\n"
                               "xdotool mousemove --window $W 100 803 mousedown 1";
    ASSERT_EQ(play(root.dir, resize, RELEASE_BUTTON, "", GAME, "", "1920x1080x24"), 0)
        << read_file(root.dir / "stderr.txt");

    const WindowDump window(root.dir / "resized.xwd");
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
TEST(ShellProgram, F11AndAltEnterSwitchTheFullScreenAndClosingQuits)
{
    if (shell("command -v openbox > /dev/null") != 0)
        GTEST_SKIP() << "openbox, the window manager of this test, is not installed";
    ScratchRoot root;
    const std::string size = "xdotool getwindowgeometry $W | sed -n 's/.*Geometry: //p'";
    ASSERT_EQ(run_on_own_display(root.dir,
                                 "openbox > /dev/null 2>&1 &\n"
                                 "sleep 1\n"
                                 "'" + GAME + "' 2> stderr.txt & game=$!\n"
                                 "W=$(timeout 20 xdotool search --sync --onlyvisible --pid $game"
                                 " | head -n 1)\n"
                                 "xdotool mousemove --window $W 400 300\n" +
                                     size + " > window.txt\n"
                                 "xdotool key F11; sleep 2; " + size + " > full.txt\n"
                                 "xdotool key alt+Return; sleep 2; " + size + " >> window.txt\n"
                                 "xdotool key F11; sleep 2; " + size + " >> full.txt\n"
                                 "xdotool key alt+F4\n"
                                 "for i in $(seq 200); do kill -0 $game 2>/dev/null || break;"
                                 " sleep 0.1; done\n"
                                 "kill -0 $game 2>/dev/null && { kill -9 $game; exit 91; }\n"
                                 "wait $game\n"),
              0)
        << read_file(root.dir / "stderr.txt");
    EXPECT_EQ(read_file(root.dir / "window.txt"), "800x600\n800x600\n");
    EXPECT_EQ(read_file(root.dir / "full.txt"), "1024x768\n1024x768\n");
    EXPECT_NE(read_file(root.dir / "config" / "obrotnik" / "window.ini").find("fullscreen"),
              std::string::npos);
}

// Held Space spins the wheel and a typed Polish letter picks its key: on a
// board of Ł and K alone, rounds of a spin and a typed ł go on until a spin
// lands on a prize and the key of Ł turns used.
TEST(ShellProgram, SpaceSpinsAndTypedLettersPick)
{
    ScratchRoot root;
    every_category_holds(root, "lKlK KlKl");
    // key_look prints a digest of the key of Ł (28 x 34 pixels at 461, 451).
    const std::string rounds =
        wait_for_table(88, 583, 138, 398) +
        "key_look() {\n"
        "    xwd -id $W -silent > key.xwd\n"
        "    f() { od -An -tu1 -j $(($1 * 4)) -N4 key.xwd |"
        " awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }\n"
        "    local start=$(( $(f 0) + 12 * $(f 19) )) row=$(f 12)\n"
        "    for y in $(seq 451 484); do\n"
        "        dd if=key.xwd bs=1 skip=$((start + y * row + 461 * 4)) count=112 2>/dev/null\n"
        "    done | md5sum\n"
        "}\n"
        "xdotool mousemove --window $W 400 100\n"
        "before=$(key_look)\n"
        "for round in $(seq 5); do\n"
        "    xdotool keydown space; sleep 0.6; xdotool keyup space; sleep 5\n"
        "    xdotool type 'ł'; sleep 1.5\n"
        "    [ \"$(key_look)\" != \"$before\" ] && { echo $round > picked.txt; break; }\n"
        "done\n" +
        HOLD_ESCAPE;
    ASSERT_EQ(play(root.dir, rounds, RELEASE_ESCAPE), 0) << read_file(root.dir / "stderr.txt");
    EXPECT_NE(read_file(root.dir / "picked.txt"), "") << "no spin and ł took the key of Ł";
}

}  // namespace
