// The real game program under a test display (see program.h).
#include "support/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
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

// The next word of a portable pixmap's heading, past blanks and comments
// (from # to the end of the line; ImageMagick writes the window's name in
// one).
static std::string heading_word(std::istream &in)
{
    std::string word;
    while (in >> word && word[0] == '#') {
        std::string rest;
        std::getline(in, rest);
    }
    return word;
}

// The picture is a binary portable pixmap (P6) of 8-bit channels: a
// heading of the kind, the width, the height and the largest value, the
// last followed by one blank, then the pixels.
WindowPicture::WindowPicture(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string kind = heading_word(in);
    const int width = std::atoi(heading_word(in).c_str());
    const int height = std::atoi(heading_word(in).c_str());
    const std::string largest = heading_word(in);
    if (kind != "P6" || largest != "255" || width <= 0 || height <= 0)
        return;
    in.get();
    std::vector<unsigned char> read(size_t(width) * height * 3);
    if (!in.read(reinterpret_cast<char *>(read.data()), std::streamsize(read.size())))
        return;
    w = width;
    h = height;
    pixels = std::move(read);
}

std::array<int, 3> WindowPicture::rgb(int x, int y) const
{
    const unsigned char *p = pixels.data() + (size_t(y) * w + x) * 3;
    return {p[0], p[1], p[2]};
}

}  // namespace real_program
