// The real game program under a test display (see program.h).
#include "support/program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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

int run_on_own_display(const fs::path &root, const std::string &commands)
{
    const std::string script =
        "cd '" + root.string() + "' || exit 92\n"
        "Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> display.txt 2>/dev/null &"
        " server=$!\n"
        "trap 'kill $server' EXIT\n"
        "for i in $(seq 100); do [ -s display.txt ] && break; sleep 0.1; done\n"
        "export DISPLAY=:$(cat display.txt)\n"
        // The game keeps its window's settings in the run's own folder,
        // never in the user's.
        "export XDG_CONFIG_HOME=\"$PWD/config\"\n"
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

}  // namespace real_program
