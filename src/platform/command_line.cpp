// The command line: a full screen or a window for this run, silence for
// this run, the computer's seats and skill, a folder of own phrases, the
// usage and the version.
// Options are read in order; --help and --version end the program at once,
// and of --fullscreen and --window the last one counts, as of repeated
// --computer or --level.
#include "platform/settings.h"

#include <cstdio>
#include <string>

// The usage, in Polish and in English, for --help and after a wrong option.
static const char USAGE[] =
    "Użycie / Usage: obrotnik [OPCJA / OPTION]\n"
    "\n"
    "  --fullscreen   pełny ekran / full screen\n"
    "  --window       okno / a window\n"
    "  --computer M   miejsca komputera, np. 2,3 albo none / the computer's seats, e.g. 2,3 or none\n"
    "  --level L      poziom komputera: easy, normal, hard / the computer's level\n"
    "  --mute         bez dźwięku / silent (F3, Ctrl+M: dźwięk / sound)\n"
    "  --puzzles DIR  własne hasła z folderu DIR / your own phrases from the folder DIR\n"
    "  -h, --help     ta pomoc / this help\n"
    "  --version      wersja gry / the game's version\n"
    "\n"
    "Bez opcji okno jest takie, jakie było przy ostatnim wyjściu z gry.\n"
    "Without an option the window is as it was when the game last ended.\n"
    "F11 lub Alt+Enter przełącza pełny ekran.\n"
    "F11 or Alt+Enter toggles full screen.\n"
    "Miejsca i poziom komputera też są zapamiętywane / The computer's seats and level are kept too.\n";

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

// An option's value was not one it takes: `value` says which, in the
// player's words ("wartości 5", "pustej listy").
static void refuse_value(const std::string &option, const std::string &value, CommandLine *line)
{
    std::fprintf(stderr, "obrotnik: %s nie przyjmuje %s\n", option.c_str(), value.c_str());
    print_usage(stderr);
    line->exit_status = 2;
}

static void choose_computer(const std::string &seats, CommandLine *line)
{
    line->computer_seats = read_seat_list(seats);
    if (line->computer_seats < 0)
        refuse_value("--computer", seats.empty() ? "pustej listy" : "wartości " + seats, line);
}

static void choose_level(const std::string &level, CommandLine *line)
{
    line->computer_level = read_level_word(level);
    if (line->computer_level < 0)
        refuse_value("--level", level.empty() ? "pustego słowa" : "wartości " + level, line);
}

static void choose_puzzles(const std::string &folder, CommandLine *line)
{
    line->puzzles = folder;
    if (folder.empty())
        refuse_value("--puzzles", "pustej nazwy folderu", line);
}

// The options that take a value, as the next argument or after "=".
static const struct {
    const char *name;
    void (*apply)(const std::string &value, CommandLine *line);
} VALUE_OPTIONS[] = {
    {"--computer", choose_computer},
    {"--level", choose_level},
    {"--puzzles", choose_puzzles},
};

static void choose_silence(CommandLine *line) { line->mute = true; }

static const struct {
    const char *name;
    void (*apply)(CommandLine *line);
} OPTIONS[] = {
    {"--help", show_help},       {"-h", show_help},
    {"--version", show_version}, {"--fullscreen", choose_fullscreen},
    {"--window", choose_window}, {"--mute", choose_silence},
};

// Applies the argument at `*i`, and its value if it takes one as the next
// argument (moving `*i` past it); anything but an option of the tables ends
// the program with the usage on stderr and status 2.
static void read_option(int argc, char **argv, int *i, CommandLine *line)
{
    const std::string argument = argv[*i];
    for (const auto &option : OPTIONS)
        if (argument == option.name) {
            option.apply(line);
            return;
        }
    for (const auto &option : VALUE_OPTIONS) {
        const std::string name = option.name;
        if (argument.rfind(name + "=", 0) == 0) {
            option.apply(argument.substr(name.size() + 1), line);
            return;
        }
        if (argument == name) {
            if (*i + 1 < argc)
                option.apply(argv[++*i], line);
            else
                refuse_value(name, "braku wartości", line);
            return;
        }
    }
    std::fprintf(stderr, "obrotnik: nieznana opcja: %s\n", argument.c_str());
    print_usage(stderr);
    line->exit_status = 2;
}

CommandLine read_command_line(int argc, char **argv)
{
    CommandLine line;
    for (int i = 1; i < argc && line.exit_status < 0; ++i)
        read_option(argc, argv, &i, &line);
    return line;
}
