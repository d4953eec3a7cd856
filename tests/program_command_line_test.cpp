// The real program's command line and settings file: --help, --version and
// a wrong option answer at once, without a display or media/, with the
// usual statuses; a game that ends normally keeps its window in
// XDG_CONFIG_HOME, and a garbled settings file there is one line on stderr,
// not a reason to stop.
#include "support/program.h"

#include "platform/settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

using namespace real_program;

TEST(ProgramCommandLine, AnswersAtOnceWithoutADisplay)
{
    const struct {
        const char *arguments;
        int status;
        const char *out;  // a regular expression for the whole of stdout
        const char *err;  // and for stderr
    } cases[] = {
        {"--help", 0, "Użycie[\\s\\S]*--fullscreen[\\s\\S]*--window[\\s\\S]*F11[\\s\\S]*", ""},
        {"-h", 0, "Użycie[\\s\\S]*", ""},
        {"--version", 0, "Obrotnik [0-9]+\\.[0-9.]+\n", ""},
        {"--fullscreen --nonsense", 2, "",
         "obrotnik: nieznana opcja: --nonsense\nUżycie[\\s\\S]*--fullscreen[\\s\\S]*"},
        {"stray", 2, "", "obrotnik: nieznana opcja: stray\nUżycie[\\s\\S]*"},
        // A folder of own phrases is read before the window opens; its
        // first problem stops the start in one line.
        {"--puzzles zle", 1, "",
         "obrotnik: zle/1-a\\.txt:2: 'Q' nie jest jedną z 32 liter gry; pisz tylko litery "
         "i odstępy\n"},
        {"--puzzles=pusty", 1, "",
         "obrotnik: pusty: nie ma hasła do gry; hasła, po jednym w wierszu, trzymają pliki "
         "nazwane od 0-NAZWA\\.txt do 6-NAZWA\\.txt\n"},
        {"--puzzles brak", 1, "", "obrotnik: brak: nie ma takiego folderu\n"},
        {"--puzzles=", 2, "",
         "obrotnik: --puzzles nie przyjmuje pustej nazwy folderu\nUżycie[\\s\\S]*"},
        {"--level ekspert", 2, "",
         "obrotnik: --level nie przyjmuje wartości ekspert\nUżycie[\\s\\S]*poziom komputera[\\s\\S]*"},
    };
    ScratchFolder scratch;
    fs::create_directories(scratch.dir / "zle");
    fs::create_directories(scratch.dir / "pusty");
    scratch.write("zle/1-a.txt", "KOT\nQUIZ\nKONSTANTYNOPOLITAŃCZYK\n");
    scratch.write("pusty/0-a.txt", "# nic\n");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments);
        const fs::path out = scratch.dir / "out.txt", err = scratch.dir / "err.txt";
        EXPECT_EQ(
            shell(
                "cd '" + scratch.dir.string() +
                "' && env -u DISPLAY XDG_CONFIG_HOME=\"$PWD/config\" XDG_STATE_HOME=\"$PWD/state\""
                " timeout 20 '" +
                GAME + "' " + c.arguments + " > out.txt 2> err.txt"),
            c.status);
        EXPECT_TRUE(std::regex_match(read_file(out), std::regex(c.out))) << read_file(out);
        EXPECT_TRUE(std::regex_match(read_file(err), std::regex(c.err))) << read_file(err);
    }
    EXPECT_FALSE(fs::exists(scratch.dir / "config"));
}

// A game ended by Escape keeps its window in the run's XDG_CONFIG_HOME,
// where the next start reads it without a word.
TEST(ProgramCommandLine, KeepsTheWindowWhenTheGameEnds)
{
    ScratchRoot root;
    ASSERT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE), 0) << report(root.dir);
    const fs::path file = root.dir / "config" / "obrotnik" / "window.ini";
    EXPECT_NE(read_file(file).find("mode = window\n"), std::string::npos) << read_file(file);
    testing::internal::CaptureStderr();
    load_settings(file);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// The sound keys act from the first frame, the title's too, and the game
// keeps the sound as the player left it; --mute alone silences one run and
// keeps the choice as it was.
TEST(ProgramCommandLine, KeepsTheSoundAsThePlayerLeftIt)
{
    const struct {
        const char *what, *arguments, *keys, *kept;
    } cases[] = {
        {"F3", "", "xdotool key F3", "sound = off\n"},
        {"Ctrl+M", "", "xdotool key ctrl+m", "sound = off\n"},
        {"F3 twice", "", "xdotool key F3 && xdotool key F3", "sound = on\n"},
        {"--mute alone", "--mute", "true", "sound = on\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchRoot root;
        ASSERT_EQ(play(root.dir, std::string(c.keys) + " && " + HOLD_ESCAPE, RELEASE_ESCAPE, "",
                       GAME, c.arguments),
                  0)
            << report(root.dir);
        const fs::path file = root.dir / "config" / "obrotnik" / "window.ini";
        EXPECT_NE(read_file(file).find(c.kept), std::string::npos) << read_file(file);
    }
}

// A garbled settings file is named in one line; the game plays on, ends
// normally and leaves a good file in its place.
TEST(ProgramCommandLine, GarbledSettingsDoNotStopTheGame)
{
    ScratchRoot root;
    const fs::path settings = root.dir / "other settings";
    fs::create_directories(settings / "obrotnik");
    const fs::path file = settings / "obrotnik" / "window.ini";
    root.write("other settings/obrotnik/window.ini", "mode = sideways\nwidth = \x01\xff\n");
    const std::string env = "XDG_CONFIG_HOME='" + settings.string() + "'";
    ASSERT_EQ(play(root.dir, HOLD_ESCAPE, RELEASE_ESCAPE, env), 0) << report(root.dir);
    const std::string said = read_file(root.dir / "stderr.txt");
    EXPECT_NE(said.find(file.string()), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(read_file(file).find("mode = window\n"), std::string::npos) << read_file(file);
}

}  // namespace
