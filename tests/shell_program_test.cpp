// The real program under the test display: it quits on Escape and on the
// exit area with status 0, refuses to start without an asset (status 1, the
// file named), and plays silently without a sound device.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <algorithm>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string GAME = BUILD_ROOT "/obrotnik";

// Runs a shell command and returns its exit status.
int shell(const std::string &command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string read_file(const fs::path &path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A scratch folder holding a copy of media/, in which the game is run.
struct ScratchRoot {
    fs::path dir;
    ScratchRoot()
    {
        dir = fs::temp_directory_path() /
              ("obrotnik-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(SOURCE_ROOT "/media", dir / "media", fs::copy_options::recursive);
    }
    ~ScratchRoot() { fs::remove_all(dir); }
};

// Runs `commands` with bash in `root`, on an X server of its own so that
// tests running side by side share neither the keyboard focus nor a server;
// returns the status of the commands.
int run_on_own_display(const fs::path &root, const std::string &commands)
{
    const std::string script =
        "cd '" + root.string() + "' || exit 92\n"
        "Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> display.txt 2>/dev/null &"
        " server=$!\n"
        "trap 'kill $server' EXIT\n"
        "for i in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done\n"
        "export DISPLAY=:$(cat display.txt)\n" +
        commands;
    std::ofstream(root / "run.sh") << script;
    return shell("bash '" + (root / "run.sh").string() + "'");
}

// Starts the game in `root`, waits for its window, then holds a key or a
// button with xdotool ($W is the window in `hold`) until the game ends, and
// returns its exit status; stderr goes to root/stderr.txt. Holding, rather
// than a short press, outlasts the title sequence, which reads no input and
// takes longer on a busy machine. The game is killed if it has not ended 60
// seconds after its window appeared.
int play(const fs::path &root, const std::string &hold, const std::string &release,
         const std::string &env = "")
{
    return run_on_own_display(
        root, env + " '" + GAME + "' 2> stderr.txt & game=$!\n"
              "W=$(timeout 20 xdotool search --sync --onlyvisible --pid $game | head -n 1)\n"
              "[ -n \"$W\" ] || { kill -9 $game; exit 90; }\n" +
              hold + "\n"
              "for i in $(seq 600); do kill -0 $game 2>/dev/null || break; sleep 0.1; done\n" +
              release + "\n"
              "kill -0 $game 2>/dev/null && { kill -9 $game; exit 91; }\n"
              "wait $game\n");
}

// Starts the game in `root` expecting it to refuse: returns its status.
int start_expecting_refusal(const fs::path &root)
{
    return run_on_own_display(root, "timeout 20 '" + GAME + "' 2> stderr.txt\n");
}

const std::string HOLD_ESCAPE = "xdotool keydown Escape";
const std::string RELEASE_ESCAPE = "xdotool keyup Escape";
const std::string HOLD_ON_EXIT = "xdotool mousemove --window $W 80 583 mousedown 1";
const std::string RELEASE_BUTTON = "xdotool mouseup 1";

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
