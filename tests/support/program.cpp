// The real game program under a test display (see program.h).
#include "support/program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace real_program {

ScratchFolder::ScratchFolder(const std::string &stem)
{
    dir = fs::temp_directory_path() /
          (stem + "-" + std::to_string(::getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    remove();
    fs::create_directories(dir);
}

ScratchFolder::~ScratchFolder() { remove(); }

void ScratchFolder::remove()
{
    shell("chmod -R u+w '" + dir.string() + "' 2>/dev/null");
    fs::remove_all(dir);
}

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

int run_on_own_display(const fs::path &root, const std::string &commands)
{
    const std::string script =
        "cd '" + root.string() + "' || exit 92\n"
        "Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> display.txt 2>/dev/null &"
        " server=$!\n"
        "trap 'kill $server' EXIT\n"
        "for i in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done\n"
        "export DISPLAY=:$(cat display.txt)\n"
        // Sound plays into OpenAL's null device unless a test says otherwise.
        "export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}\n" +
        commands;
    std::ofstream(root / "run.sh") << script;
    return shell("bash '" + (root / "run.sh").string() + "'");
}

int play(const fs::path &root, const std::string &hold, const std::string &release,
         const std::string &env, const std::string &program)
{
    return run_on_own_display(
        root, env + " '" + program + "' 2> stderr.txt & game=$!\n"
              "W=$(timeout 20 xdotool search --sync --onlyvisible --pid $game | head -n 1)\n"
              "[ -n \"$W\" ] || { kill -9 $game; exit 90; }\n" +
              hold + "\n"
              "for i in $(seq 600); do kill -0 $game 2>/dev/null || break; sleep 0.1; done\n" +
              release + "\n"
              "kill -0 $game 2>/dev/null && { kill -9 $game; exit 91; }\n"
              "wait $game\n");
}

// The dump opens with 25 big-endian 32-bit fields; the pixels follow the
// header (whose size is field 0, window name included) and the colour map.
DumpedPixel dumped_pixel(const fs::path &file, int x, int y)
{
    const std::string bytes = read_file(file);
    auto field = [&](int n) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[4 * n + i]);
        return value;
    };
    if (bytes.size() < 100)
        return {-1, -1, -1};
    const std::uint32_t width = field(4), height = field(5), bits_per_pixel = field(11);
    const std::uint64_t pixels = field(0) + 12ull * field(19);
    const std::uint64_t at = pixels + std::uint64_t(y) * field(12) + 4ull * x;
    if (bits_per_pixel != 32 || x < 0 || y < 0 || std::uint32_t(x) >= width ||
        std::uint32_t(y) >= height || at + 4 > bytes.size())
        return {-1, -1, -1};
    // Least significant byte first: blue, green, red, unused.
    auto byte = [&](int i) { return int(static_cast<unsigned char>(bytes[at + i])); };
    return field(7) == 0 ? DumpedPixel{byte(2), byte(1), byte(0)}
                         : DumpedPixel{byte(1), byte(2), byte(3)};
}

}  // namespace real_program
