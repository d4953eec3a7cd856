// The real game program under a test display (see program.h).
#include "support/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace real_program {

int shell(const std::string &command)
{
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The server's display number comes through display.txt; a server that
// ends first, or never writes it, fails the run at once.
int run_on_own_display(const fs::path &root, const std::string &commands, const std::string &screen)
{
    const std::string script =
        "cd '" + root.string() +
        "' || exit 92\n"
        "rm -f display.txt failed.txt\n"  // left by an earlier run in the folder
        "source '" SOURCE_ROOT
        "/tests/support/waits.sh'\n"
        "Xvfb -displayfd 3 -screen 0 " +
        screen +
        " -nolisten tcp 3> display.txt 2> xvfb.txt &"
        " server=$!\n"
        // At the end nothing the commands started outlives the run: the
        // game included, which would otherwise be left with its server gone.
        "trap 'for job in $(jobs -p); do [ $job = $server ] || kill -9 $job; done 2>/dev/null;"
        " kill $server 2>/dev/null' EXIT\n"
        "xvfb_up() {\n"
        "    [ -s display.txt ] && return\n"
        "    ended $server && fail \"the X server started (Xvfb ended: $(tail -n 3 xvfb.txt))\"\n"
        "    return 1\n"
        "}\n"
        "wait_until 30 'the X server started (Xvfb wrote no display number)' xvfb_up\n"
        "export DISPLAY=:$(cat display.txt)\n"
        // The game keeps its window's settings and its state in the run's
        // own folder, never in the user's.
        "export XDG_CONFIG_HOME=\"$PWD/config\"\n"
        "export XDG_STATE_HOME=\"$PWD/state\"\n"
        // Sound plays into OpenAL's null device unless a test says otherwise.
        "export ALSOFT_DRIVERS=${ALSOFT_DRIVERS:-null}\n" +
        commands;
    std::ofstream(root / "run.sh") << script;
    return shell("bash '" + (root / "run.sh").string() + "'");
}

int play(const fs::path &root, const std::string &hold, const std::string &release,
         const std::string &env, const std::string &program, const std::string &arguments,
         const std::string &screen)
{
    return run_on_own_display(root,
                              env + " '" + program + "' " + arguments +
                                  " 2> stderr.txt & game=$!\n"
                                  "wait_for_window $game\n"
                                  "focus_window\n" +
                                  hold +
                                  "\n"
                                  "wait_for_end $game 120\n" +
                                  release +
                                  "\n"
                                  "wait $game\n",
                              screen);
}

std::string report(const fs::path &root)
{
    const std::string failed = read_file(root / "failed.txt");
    return failed + (failed.empty() ? "" : "\n") + read_file(root / "stderr.txt");
}

// The header's fields are 32-bit words, most significant byte first.
WindowDump::WindowDump(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto field = [&](int n) {
        const unsigned char *at = reinterpret_cast<const unsigned char *>(bytes.data()) + 4 * n;
        return int(at[0]) << 24 | int(at[1]) << 16 | int(at[2]) << 8 | int(at[3]);
    };
    if (bytes.size() < 100)
        return;
    const size_t start = size_t(field(0)) + 12 * size_t(field(19));
    const int width = field(4), height = field(5), row = field(12);
    if (row != 4 * width || bytes.size() < start + size_t(row) * height)
        return;
    w = width;
    h = height;
    bgrx.assign(bytes.begin() + start, bytes.begin() + start + size_t(row) * height);
}

std::array<int, 3> WindowDump::rgb(int x, int y) const
{
    const unsigned char *p = bgrx.data() + (size_t(y) * w + x) * 4;
    return {p[2], p[1], p[0]};
}

}  // namespace real_program
