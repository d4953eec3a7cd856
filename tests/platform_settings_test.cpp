// The window's settings file and the command line. A bad settings file, of
// any kind, gives the default window and at most one line on stderr naming
// the file, and never stops the game; good settings come back as they were
// saved; a save that cannot be made says so in one line and leaves the old
// file as it was. The file lives under XDG_CONFIG_HOME, else ~/.config. The
// command line chooses the mode, the last of --fullscreen and --window
// counting, silences the run for --mute, and ends the program for --help,
// --version and anything else. The file keeps whether the game sounds too.
#include "platform/settings.h"

#include "support/files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Settings as one readable word, so that a failure shows them whole; the
// computer's seats (a bit mask) and level only when they are not the
// defaults.
std::string shown(const Settings &settings)
{
    std::string text = std::string(settings.fullscreen ? "fullscreen " : "window ") +
                       std::to_string(settings.width) + "x" + std::to_string(settings.height) +
                       (settings.sound ? "" : " muted");
    if (settings.computer_seats != 0 || settings.computer_level != 1)
        text += " computer " + std::to_string(settings.computer_seats) + " " +
                LEVEL_WORDS[settings.computer_level];
    return text;
}

const std::string DEFAULTS = shown(Settings());

int lines_in(const std::string &text) { return int(std::count(text.begin(), text.end(), '\n')); }

// What loading `file` gave, and what it said on stderr.
struct Loaded {
    std::string settings;
    std::string said;
};

Loaded load_capturing(const fs::path &file)
{
    testing::internal::CaptureStderr();
    const Settings settings = load_settings(file);
    return {shown(settings), testing::internal::GetCapturedStderr()};
}

// Expects `said` to be one line of the game's about `file`.
void expect_one_line_naming(const std::string &said, const fs::path &file)
{
    EXPECT_EQ(lines_in(said), 1) << said;
    EXPECT_EQ(said.rfind("obrotnik: ", 0), 0u) << said;
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
}

// --- Reading.

// What stands where the settings file should be.
enum Kind { MISSING, TEXT, FOLDER, NAMED_PIPE };

TEST(PlatformSettingsFile, BadFilesGiveTheDefaultsWithAtMostOneLine)
{
    const struct {
        const char *what;
        Kind kind;
        std::string text;
        int lines;  // on stderr
    } cases[] = {
        {"missing", MISSING, "", 0},
        {"empty", TEXT, "", 0},
        {"only blanks and comments", TEXT, "\n  \n# a comment\n\t# another\n", 0},
        {"a line without =", TEXT, "mode fullscreen\n", 1},
        {"an unknown key", TEXT, "colour = red\n", 1},
        {"a key in capitals", TEXT, "WIDTH = 1024\n", 1},
        {"no key", TEXT, "= 1024\n", 1},
        {"a word for a number", TEXT, "width = wide\n", 1},
        {"a number with a unit", TEXT, "width = 1024px\n", 1},
        {"a fraction", TEXT, "height = 600.5\n", 1},
        {"no value", TEXT, "width =\n", 1},
        {"a negative width", TEXT, "width = -800\n", 1},
        {"a width too small", TEXT, "width = 199\n", 1},
        {"a height too small", TEXT, "height = 149\n", 1},
        {"a width too large", TEXT, "width = 16385\n", 1},
        {"a height too large", TEXT, "height = 16385\n", 1},
        {"a number beyond int", TEXT, "width = 99999999999999999999\n", 1},
        {"an unknown mode", TEXT, "mode = windowed\n", 1},
        {"a mode in Polish", TEXT, "mode = pełny ekran\n", 1},
        {"a sound neither on nor off", TEXT, "sound = quiet\n", 1},
        {"a sound in Polish", TEXT, "sound = wyłączony\n", 1},
        {"a muted sound, then a bad line", TEXT, "sound = off\nwidth = 0\n", 1},
        {"good lines, then a bad one", TEXT, "mode = fullscreen\nwidth = 1024\nheight = 0\n", 1},
        {"binary junk", TEXT, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe=\x01", 20), 1},
        {"too long to be the game's", TEXT, std::string(5000, '#') + "\nmode = window\n", 1},
        {"a seat beyond the three", TEXT, "computer = 4\n", 1},
        {"a seat twice", TEXT, "computer = 2,2\n", 1},
        {"a list ending in a comma", TEXT, "computer = 2,\n", 1},
        {"seats with blanks between", TEXT, "computer = 1, 2\n", 1},
        {"no seats", TEXT, "computer =\n", 1},
        {"an unknown level", TEXT, "level = expert\n", 1},
        {"a level in capitals", TEXT, "level = Hard\n", 1},
        {"a folder", FOLDER, "", 1},
        {"a named pipe, which would never end", NAMED_PIPE, "", 1},
    };
    ScratchFolder scratch;
    int row = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = scratch.dir / ("window-" + std::to_string(row++) + ".ini");
        if (c.kind == TEXT)
            scratch.write(file.filename().string(), c.text);
        if (c.kind == FOLDER)
            fs::create_directories(file / "window.ini");
        if (c.kind == NAMED_PIPE) {
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        }
        const Loaded loaded = load_capturing(file);
        EXPECT_EQ(loaded.settings, DEFAULTS);
        if (c.lines == 0)
            EXPECT_EQ(loaded.said, "");
        else
            expect_one_line_naming(loaded.said, file);
    }
}

TEST(PlatformSettingsFile, UnreadableFileGivesTheDefaultsWithOneLine)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "running as root, which reads a file whatever its permissions";
    ScratchFolder scratch;
    const fs::path file = scratch.write("window.ini", "mode = fullscreen\n");
    fs::permissions(file, fs::perms::none);
    const Loaded loaded = load_capturing(file);
    EXPECT_EQ(loaded.settings, DEFAULTS);
    expect_one_line_naming(loaded.said, file);
}

// Files written by hand, in any of the ways an editor may leave them.
TEST(PlatformSettingsFile, HandWrittenFilesAreRead)
{
    const struct {
        const char *what;
        std::string text;
        const char *settings;
    } cases[] = {
        {"the game's own", "# Obrotnik\nmode = fullscreen\nwidth = 1024\nheight = 768\n",
         "fullscreen 1024x768"},
        {"blanks anywhere", "  mode=window \n\twidth\t=  1280\t\n\n   height = 720",
         "window 1280x720"},
        {"comments after the values", "mode = fullscreen # F11 in play\nwidth = 900 # wide\n",
         "fullscreen 900x600"},
        {"Windows line ends and a byte-order mark",
         "\xEF\xBB\xBFmode = fullscreen\r\nwidth = 640\r\nheight = 480\r\n", "fullscreen 640x480"},
        {"a key left out keeps its default", "height = 700\n", "window 800x700"},
        {"the smallest and largest sides", "width = 200\nheight = 16384\n", "window 200x16384"},
        {"the computer's seats and level", "computer = 3,1\nlevel = hard\n",
         "window 800x600 computer 5 hard"},
        {"no computer seat", "computer = none\nlevel = easy\n", "window 800x600 computer 0 easy"},
        {"the sound muted", "sound = off\n", "window 800x600 muted"},
        {"the sound on", "sound=on\r\n", "window 800x600"},
    };
    ScratchFolder scratch;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Loaded loaded = load_capturing(scratch.write("window.ini", c.text));
        EXPECT_EQ(loaded.settings, c.settings);
        EXPECT_EQ(loaded.said, "");
    }
}

// --- Saving.

// Saves `settings` into `file`; returns whether it was saved, and what it
// said on stderr in `said`.
bool save_capturing(const fs::path &file, const Settings &settings, std::string *said)
{
    testing::internal::CaptureStderr();
    bool saved = false;
    EXPECT_NO_THROW(saved = save_settings(file, settings));
    *said = testing::internal::GetCapturedStderr();
    return saved;
}

// Saved into a folder that does not exist yet, settings come back as they
// were, from the file the game describes, with nothing left beside it.
TEST(PlatformSettingsFile, SavedSettingsComeBack)
{
    const Settings cases[] = {{false, 800, 600},
                              {true, 1024, 768},
                              {false, 200, 150},
                              {true, 16384, 16384},
                              {false, 800, 600, false},
                              {true, 1024, 768, false},
                              {false, 800, 600, true, 6, 2},
                              {false, 800, 600, true, 7, 0}};
    for (const Settings &settings : cases) {
        SCOPED_TRACE(shown(settings));
        ScratchFolder scratch;
        const fs::path file = scratch.dir / "config" / "obrotnik" / "window.ini";
        std::string said;
        ASSERT_TRUE(save_capturing(file, settings, &said)) << said;
        EXPECT_EQ(said, "");
        const Loaded loaded = load_capturing(file);
        EXPECT_EQ(loaded.settings, shown(settings));
        EXPECT_EQ(loaded.said, "");
        EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), {}), 1);
    }
}

TEST(PlatformSettingsFile, SavedFileIsReadable)
{
    ScratchFolder scratch;
    std::string said;
    ASSERT_TRUE(save_capturing(scratch.dir / "window.ini", {true, 1280, 720}, &said)) << said;
    EXPECT_EQ(read_file(scratch.dir / "window.ini"),
              "# Obrotnik: ustawienia, jakie gra zostawiła ostatnio\n"
              "mode = fullscreen\n"
              "width = 1280\n"
              "height = 720\n"
              "sound = on\n"
              "computer = none\n"
              "level = normal\n");
}

// A window smaller or larger than the file allows (a minimised window, say)
// is kept as the nearest size it allows, so the next start reads it back.
TEST(PlatformSettingsFile, SizesOutOfRangeAreSavedAsTheNearestAllowed)
{
    ScratchFolder scratch;
    const fs::path file = scratch.dir / "window.ini";
    std::string said;
    ASSERT_TRUE(save_capturing(file, {false, 0, 20000}, &said)) << said;
    const Loaded loaded = load_capturing(file);
    EXPECT_EQ(loaded.settings, "window 200x16384");
    EXPECT_EQ(loaded.said, "");
}

// Where the file cannot be written, the save fails with one line naming it,
// and a file that was there before stays as it was.
TEST(PlatformSettingsFile, FailedSavesSayOneLineAndKeepTheOldFile)
{
    const std::string OLD = "mode = fullscreen\nwidth = 640\nheight = 480\n";
    const struct {
        const char *what;
        const char *file;
        void (*prepare)(const ScratchFolder &scratch, const std::string &old);
    } cases[] = {
        {"its folder is a file", "config/obrotnik/window.ini",
         [](const ScratchFolder &scratch, const std::string &) {
             scratch.write("config", "in the way\n");
         }},
        {"a folder stands in its place", "window.ini",
         [](const ScratchFolder &scratch, const std::string &) {
             fs::create_directories(scratch.dir / "window.ini" / "keep");
         }},
        {"the new file beside it cannot be made", "window.ini",
         [](const ScratchFolder &scratch, const std::string &old) {
             scratch.write("window.ini", old);
             fs::create_directories(scratch.dir / "window.ini.new" / "keep");
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchFolder scratch;
        c.prepare(scratch, OLD);
        const fs::path file = scratch.dir / c.file;
        const std::string before = read_file(file);
        std::string said;
        EXPECT_FALSE(save_capturing(file, {false, 1024, 768}, &said));
        expect_one_line_naming(said, file);
        EXPECT_EQ(read_file(file), before);
    }
}

// --- Where the file lives.

// An environment variable set (or unset, for nullptr) for as long as it
// lives, then put back as it was.
class Environment {
public:
    Environment(const char *name, const char *value) : name_(name)
    {
        const char *was = std::getenv(name);
        was_set_ = was != nullptr;
        if (was)
            was_ = was;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment()
    {
        if (was_set_)
            ::setenv(name_.c_str(), was_.c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    std::string name_;
    bool was_set_;
    std::string was_;
};

TEST(PlatformSettingsFile, LivesUnderXdgConfigHomeElseHome)
{
    const struct {
        const char *xdg_config_home;  // nullptr: unset
        const char *home;
        const char *file;
    } cases[] = {
        {"/x/settings", "/home/gracz", "/x/settings/obrotnik/window.ini"},
        {"/x/settings", nullptr, "/x/settings/obrotnik/window.ini"},
        {nullptr, "/home/gracz", "/home/gracz/.config/obrotnik/window.ini"},
        {"", "/home/gracz", "/home/gracz/.config/obrotnik/window.ini"},
        {"relative/settings", "/home/gracz", "/home/gracz/.config/obrotnik/window.ini"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string("XDG_CONFIG_HOME ") +
                     (c.xdg_config_home ? c.xdg_config_home : "unset") + ", HOME " +
                     (c.home ? c.home : "unset"));
        Environment xdg("XDG_CONFIG_HOME", c.xdg_config_home);
        Environment home("HOME", c.home);
        EXPECT_EQ(settings_file().string(), c.file);
    }
}

// --- The command line.

// What read_command_line gave for `arguments` and what it printed.
struct Read {
    CommandLine line;
    std::string out, err;
};

Read read_capturing(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), "obrotnik");
    std::vector<char *> argv;
    for (std::string &argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Read read;
    read.line = read_command_line(int(arguments.size()), argv.data());
    read.out = testing::internal::GetCapturedStdout();
    read.err = testing::internal::GetCapturedStderr();
    return read;
}

// The usage names every option and the keys that switch the screen.
void expect_usage(const std::string &text)
{
    for (const char *part : {"--fullscreen", "--window", "--mute", "--computer", "--level",
                             "--help", "-h,", "--version", "F11", "Alt+Enter", "F3"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in:\n" << text;
}

// The command line as a shell would show it, for a failure's trace.
std::string command_line_of(const std::vector<std::string> &arguments)
{
    std::string line = "obrotnik";
    for (const std::string &argument : arguments)
        line += " '" + argument + "'";
    return line;
}

TEST(PlatformSettingsCommandLine, OptionsChooseTheModeOrEndTheProgram)
{
    using Mode = CommandLine::Mode;
    enum Printed { NOTHING, USAGE, VERSION, UNKNOWN };
    const struct {
        std::vector<std::string> arguments;
        Mode mode;
        int exit_status;
        Printed printed;
        const char *unknown;  // the option named as unknown
    } cases[] = {
        {{}, CommandLine::REMEMBERED, -1, NOTHING, ""},
        {{"--fullscreen"}, CommandLine::FULLSCREEN, -1, NOTHING, ""},
        {{"--window"}, CommandLine::WINDOW, -1, NOTHING, ""},
        {{"--fullscreen", "--window"}, CommandLine::WINDOW, -1, NOTHING, ""},
        {{"--window", "--fullscreen"}, CommandLine::FULLSCREEN, -1, NOTHING, ""},
        {{"--help"}, CommandLine::REMEMBERED, 0, USAGE, ""},
        {{"-h"}, CommandLine::REMEMBERED, 0, USAGE, ""},
        {{"--fullscreen", "--help"}, CommandLine::FULLSCREEN, 0, USAGE, ""},
        {{"--version"}, CommandLine::REMEMBERED, 0, VERSION, ""},
        {{"--bogus"}, CommandLine::REMEMBERED, 2, UNKNOWN, "--bogus"},
        {{"stray"}, CommandLine::REMEMBERED, 2, UNKNOWN, "stray"},
        {{"--fullscreen=yes"}, CommandLine::REMEMBERED, 2, UNKNOWN, "--fullscreen=yes"},
        {{"--window", "-f", "--help"}, CommandLine::WINDOW, 2, UNKNOWN, "-f"},
        {{""}, CommandLine::REMEMBERED, 2, UNKNOWN, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(command_line_of(c.arguments));
        const Read read = read_capturing(c.arguments);
        EXPECT_EQ(read.line.mode, c.mode);
        EXPECT_EQ(read.line.exit_status, c.exit_status);
        if (c.printed == NOTHING || c.printed == UNKNOWN) {
            EXPECT_EQ(read.out, "");
        }
        if (c.printed != UNKNOWN) {
            EXPECT_EQ(read.err, "");
        }
        if (c.printed == USAGE)
            expect_usage(read.out);
        if (c.printed == VERSION) {
            EXPECT_TRUE(std::regex_match(read.out, std::regex("Obrotnik [0-9]+\\.[0-9.]+\n")))
                << read.out;
        }
        if (c.printed == UNKNOWN) {
            EXPECT_EQ(read.err.rfind("obrotnik: nieznana opcja: " + std::string(c.unknown) + "\n",
                                     0),
                      0u)
                << read.err;
            expect_usage(read.err);
        }
    }
}

// --computer and --level take their value as the next argument or after
// "="; a value they do not take ends the program with the usage, status 2.
TEST(PlatformSettingsCommandLine, ComputerSeatsAndLevel)
{
    const struct {
        std::vector<std::string> arguments;
        int seats, level, exit_status;
    } cases[] = {
        {{"--computer", "2,3"}, 6, -1, -1},  {{"--computer=1,2,3"}, 7, -1, -1},
        {{"--computer", "none"}, 0, -1, -1}, {{"--computer", "3", "--level", "hard"}, 4, 2, -1},
        {{"--level=easy"}, -1, 0, -1},       {{"--level", "normal", "--level", "hard"}, -1, 2, -1},
        {{"--computer", "4"}, -1, -1, 2},    {{"--computer", "2,2"}, -1, -1, 2},
        {{"--computer", ""}, -1, -1, 2},     {{"--computer"}, -1, -1, 2},
        {{"--level", "expert"}, -1, -1, 2},  {{"--level"}, -1, -1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(command_line_of(c.arguments));
        const Read read = read_capturing(c.arguments);
        EXPECT_EQ(read.line.exit_status, c.exit_status);
        EXPECT_EQ(read.out, "");
        if (c.exit_status == 2) {
            EXPECT_EQ(read.err.rfind("obrotnik: --", 0), 0u) << read.err;
            expect_usage(read.err);
            continue;
        }
        EXPECT_EQ(read.err, "");
        EXPECT_EQ(read.line.computer_seats, c.seats);
        EXPECT_EQ(read.line.computer_level, c.level);
    }
}

// --mute silences this run, alongside the other options, in any order.
TEST(PlatformSettingsCommandLine, MuteSilencesTheRun)
{
    const struct {
        std::vector<std::string> arguments;
        bool mute;
        CommandLine::Mode mode;
    } cases[] = {
        {{}, false, CommandLine::REMEMBERED},
        {{"--mute"}, true, CommandLine::REMEMBERED},
        {{"--mute", "--fullscreen"}, true, CommandLine::FULLSCREEN},
        {{"--window", "--mute", "--mute"}, true, CommandLine::WINDOW},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(command_line_of(c.arguments));
        const Read read = read_capturing(c.arguments);
        EXPECT_EQ(read.line.mute, c.mute);
        EXPECT_EQ(read.line.mode, c.mode);
        EXPECT_EQ(read.line.exit_status, -1);
        EXPECT_EQ(read.out + read.err, "");
    }
}

// The usage says where the window's settings are kept.
TEST(PlatformSettingsCommandLine, UsageNamesTheSettingsFile)
{
    Environment xdg("XDG_CONFIG_HOME", "/x/settings");
    EXPECT_NE(read_capturing({"--help"}).out.find("/x/settings/obrotnik/window.ini"),
              std::string::npos);
}

}  // namespace
