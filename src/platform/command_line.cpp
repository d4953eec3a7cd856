// The command line: a full screen or a window for this run, silence for
// this run, the usage and the version. Options are read in order; --help and --version end the
// program at once, and of --fullscreen and --window the last one counts.
#include "platform/settings.h"

#include <cstdio>
#include <string>

// The usage, in Polish and in English, for --help and after a wrong option.
static const char USAGE[] =
    "Użycie / Usage: obrotnik [OPCJA / OPTION]\n"
    "\n"
    "  --fullscreen   pełny ekran / full screen\n"
    "  --window       okno / a window\n"
    "  --mute         bez dźwięku / silent (F3, Ctrl+M: dźwięk / sound)\n"
    "  -h, --help     ta pomoc / this help\n"
    "  --version      wersja gry / the game's version\n"
    "\n"
    "Bez opcji okno jest takie, jakie było przy ostatnim wyjściu z gry.\n"
    "Without an option the window is as it was when the game last ended.\n"
    "F11 lub Alt+Enter przełącza pełny ekran.\n"
    "F11 or Alt+Enter toggles full screen.\n";

// The usage, then the settings file where there is one.
static void print_usage(std::FILE *stream)
{
    std::fputs(USAGE, stream);
    const std::string file = settings_file().string();
    if (!file.empty())
        std::fprintf(stream, "Ustawienia okna / The window's settings: %s\n", file.c_str());
}

// What each option does to the command line read so far.
static void show_help(CommandLine *line)
{
    print_usage(stdout);
    line->exit_status = 0;
}

static void show_version(CommandLine *line)
{
    std::printf("Obrotnik %s\n", OBROTNIK_VERSION);
    line->exit_status = 0;
}

static void choose_fullscreen(CommandLine *line) { line->mode = CommandLine::FULLSCREEN; }

static void choose_window(CommandLine *line) { line->mode = CommandLine::WINDOW; }

static void choose_silence(CommandLine *line) { line->mute = true; }

static const struct {
    const char *name;
    void (*apply)(CommandLine *line);
} OPTIONS[] = {
    {"--help", show_help},
    {"-h", show_help},
    {"--version", show_version},
    {"--fullscreen", choose_fullscreen},
    {"--window", choose_window},
    {"--mute", choose_silence},
};

// Applies one argument; anything but an option of the table ends the
// program with the usage on stderr and status 2.
static void read_option(const std::string &argument, CommandLine *line)
{
    for (const auto &option : OPTIONS)
        if (argument == option.name) {
            option.apply(line);
            return;
        }
    std::fprintf(stderr, "obrotnik: unknown option: %s\n", argument.c_str());
    print_usage(stderr);
    line->exit_status = 2;
}

CommandLine read_command_line(int argc, char **argv)
{
    CommandLine line;
    for (int i = 1; i < argc && line.exit_status < 0; ++i)
        read_option(argv[i], &line);
    return line;
}
