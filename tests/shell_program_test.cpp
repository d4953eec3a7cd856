// The real program under the test display: it quits on Escape and on the
// exit area with status 0, finds media/ beside itself when started from
// elsewhere, refuses to start with an asset or a puzzle file missing or
// broken (status 1, the file named in one line), starts on odd but valid
// puzzle files, and plays silently without a sound device.
#include "support/program.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Puzzle bytes as stored: each letter or blank three above itself.
std::string stored(const std::string &text)
{
    std::string bytes;
    for (char c : text)
        bytes += static_cast<char>(c + 3);
    return bytes;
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
    for (int n = 0; n < 7; ++n)
        std::ofstream(root.dir / "media" / "h" / ("hh" + std::to_string(n) + ".txt"),
                      std::ios::binary | std::ios::trunc)
            << "H\n" << stored("AAA EEE") << "\n";
    const std::string press = " mousedown 1; sleep 0.1; xdotool mouseup 1\n";
    const std::string rounds =
        WINDOW_PIXEL +
        "for i in $(seq 300); do\n"
        "    [ \"$(window_pixel 88 583)\" != '0 0 0' ] &&"
        " [ \"$(window_pixel 138 398)\" != '0 0 0' ] && break\n"
        "    sleep 0.2\n"
        "done\n"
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
}  // namespace
