// The real program under the test display: it quits on Escape and on the
// exit area with status 0, refuses to start without an asset (status 1, the
// file named), and plays silently without a sound device.
#include "support/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace real_program;

// A scratch folder holding a copy of media/, in which the game is run.
struct ScratchRoot : ScratchFolder {
    ScratchRoot() : ScratchFolder("obrotnik")
    {
        fs::copy(SOURCE_ROOT "/media", dir / "media", fs::copy_options::recursive);
    }
};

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

TEST(ShellProgram, RunsSilentlyWithoutASoundDevice)
{
    ScratchRoot root;
    std::ofstream(root.dir / "asound.conf") << "pcm.!default { type hw card 99 }\n";
    const std::string env = "ALSA_CONFIG_PATH='" + (root.dir / "asound.conf").string() + "'";
    EXPECT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE, env), 0);
    EXPECT_NE(read_file(root.dir / "stderr.txt").find("without sound"), std::string::npos)
        << read_file(root.dir / "stderr.txt");
}

TEST(ShellProgram, EveryMissingAssetIsNamed)
{
    const char *assets[] = {"sqt777.png", "kolo6.png", "t45.jpg",  "verdanab.ttf", "s0.wav",
                            "take.wav",   "s2.wav",    "s7.wav",   "s5.wav",       "s1.wav",
                            "take1.wav"};
    for (const char *asset : assets) {
        ScratchRoot root;
        fs::remove(root.dir / "media" / asset);
        EXPECT_EQ(start_expecting_refusal(root.dir), 1) << asset;
        const std::string error = read_file(root.dir / "stderr.txt");
        EXPECT_NE(error.find(std::string("media/") + asset), std::string::npos) << error;
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
    }
}

TEST(ShellProgram, CorruptAssetIsNamed)
{
    ScratchRoot root;
    std::ofstream(root.dir / "media" / "sqt777.png") << "not a picture";
    EXPECT_EQ(start_expecting_refusal(root.dir), 1);
    EXPECT_NE(read_file(root.dir / "stderr.txt").find("media/sqt777.png"), std::string::npos);
}
}  // namespace
