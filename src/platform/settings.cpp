// The window's settings file: where it lives, how it is read and how it is
// written. It is a few lines of `key = value`:
//
//   # Obrotnik: ustawienia, jakie gra zostawiła ostatnio
//   mode = window          (or: fullscreen)
//   width = 1024
//   height = 768
//   sound = on             (or: off)
//   computer = 2,3         (or: none)
//   level = normal         (or: easy, hard)
//
// Blanks around keys and values, blank lines, comments (from # to the end of
// the line), Windows line ends and the byte-order mark some Windows editors
// put first are all allowed; a key left out keeps its default. The file is
// plain C++ work, without Allegro, so it is read before the display exists.
//
// The game never stops because of this file: a missing one means the
// defaults, silently; an unreadable or garbled one means the defaults and
// one line on standard error naming the file; a failed save is one line too.
#include "platform/settings.h"

#include "platform/files.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

// A longer file is none the game wrote: it is not read at all.
static const std::uintmax_t LARGEST_SETTINGS_FILE = 4096;  // bytes

// The window's size in either direction, in pixels.
static const int SMALLEST_WIDTH = 200;
static const int SMALLEST_HEIGHT = 150;
static const int LARGEST_SIDE = 16384;

// The byte-order mark a Windows editor may put before the first line.
static const std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// The words of the `mode` line, indexed by Settings::fullscreen, and
// of the `sound` line, indexed by Settings::sound.
static const char *const MODE_WORDS[] = {"window", "fullscreen"};
static const char *const SOUND_WORDS[] = {"off", "on"};

fs::path settings_file()
{
    const fs::path folder = game_folder("XDG_CONFIG_HOME", ".config");
    return folder.empty() ? folder : folder / "window.ini";
}

// The one line the game says about its settings file: "obrotnik: FILE: what".
static void complain(const fs::path &file, const std::string &what)
{
    std::fprintf(stderr, "obrotnik: %s: %s\n", file.string().c_str(), what.c_str());
}

// `text` without the blanks around it.
static std::string_view trimmed(std::string_view text)
{
    const char *const BLANKS = " \t\r";
    const std::size_t first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

// Reads a side of the window in pixels, from `smallest` to LARGEST_SIDE;
// returns false, leaving `side` alone, for anything else.
static bool read_side(std::string_view value, int smallest, int *side)
{
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size())
        return false;
    if (number < smallest || number > LARGEST_SIDE)
        return false;
    *side = number;
    return true;
}

// Reads one of two words, `words[false]` or `words[true]`; returns false,
// leaving `choice` alone, for anything else.
static bool read_choice(std::string_view value, const char *const words[2], bool *choice)
{
    for (bool chosen : {false, true})
        if (value == words[chosen]) {
            *choice = chosen;
            return true;
        }
    return false;
}

// Each setting's reader: false for a value the game does not take.
static bool read_mode(std::string_view value, Settings *settings)
{
    return read_choice(value, MODE_WORDS, &settings->fullscreen);
}

static bool read_sound(std::string_view value, Settings *settings)
{
    return read_choice(value, SOUND_WORDS, &settings->sound);
}

static bool read_width(std::string_view value, Settings *settings)
{
    return read_side(value, SMALLEST_WIDTH, &settings->width);
}

static bool read_height(std::string_view value, Settings *settings)
{
    return read_side(value, SMALLEST_HEIGHT, &settings->height);
}

int read_seat_list(std::string_view list)
{
    if (list == "none")
        return 0;
    int seats = 0;
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view seat = list.substr(0, comma);
        if (seat.size() != 1 || seat[0] < '1' || seat[0] > '3')
            return -1;
        const int bit = 1 << (seat[0] - '1');
        if (seats & bit)
            return -1;
        seats |= bit;
        if (comma == std::string_view::npos)
            return seats;
        list.remove_prefix(comma + 1);
    }
}

int read_level_word(std::string_view word)
{
    for (int level = 0; level < 3; ++level)
        if (word == LEVEL_WORDS[level])
            return level;
    return -1;
}

static bool read_computer(std::string_view value, Settings *settings)
{
    const int seats = read_seat_list(value);
    if (seats < 0)
        return false;
    settings->computer_seats = seats;
    return true;
}

static bool read_level(std::string_view value, Settings *settings)
{
    const int level = read_level_word(value);
    if (level < 0)
        return false;
    settings->computer_level = level;
    return true;
}

// The seats of a bit mask as the file and the command line write them.
static std::string seat_list(int seats)
{
    std::string list;
    for (int seat = 1; seat <= 3; ++seat) {
        if (!(seats & (1 << (seat - 1))))
            continue;
        if (!list.empty())
            list += ',';
        list += std::to_string(seat);
    }
    return list.empty() ? "none" : list;
}

// The keys of the file, their readers, and what a good value is.
static const struct {
    const char *key;
    bool (*read)(std::string_view value, Settings *settings);
    const char *rule;
} SETTINGS[] = {
    {"mode", read_mode, "mode to window albo fullscreen"},
    {"width", read_width, "width to liczba całkowita od 200 do 16384"},
    {"height", read_height, "height to liczba całkowita od 150 do 16384"},
    {"computer", read_computer, "computer to none albo miejsca, np. 2,3"},
    {"level", read_level, "level to easy, normal albo hard"},
    {"sound", read_sound, "sound to on albo off"},
};

// Applies one `key = value` line (comment and blanks already gone) to
// `settings`; returns what is wrong with it, or "" when nothing is.
static std::string read_setting(std::string_view line, Settings *settings)
{
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return "to nie wiersz \"klucz = wartość\"";
    const std::string_view key = trimmed(line.substr(0, equals));
    const std::string_view value = trimmed(line.substr(equals + 1));
    for (const auto &setting : SETTINGS)
        if (key == setting.key)
            return setting.read(value, settings) ? "" : setting.rule;
    return "nie ma takiego ustawienia";
}

// Reads the file's settings over the defaults; returns what is wrong with
// the text, naming its line, or "" when nothing is.
static std::string read_settings_text(const std::string &text, Settings *settings)
{
    std::size_t start = text.starts_with(BYTE_ORDER_MARK) ? BYTE_ORDER_MARK.size() : 0;
    for (int number = 1; start < text.size(); ++number) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view line(text.data() + start, end - start);
        line = trimmed(line.substr(0, line.find('#')));
        start = end + 1;
        if (line.empty())
            continue;
        const std::string problem = read_setting(line, settings);
        if (!problem.empty())
            return "wiersz " + std::to_string(number) + ": " + problem;
    }
    return "";
}

// The whole file into `text`; returns what kept it from being read, or ""
// when it was.
static std::string read_settings_bytes(const fs::path &file, std::string *text)
{
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (error)
        return error.message();
    if (!fs::is_regular_file(status))
        return "to nie zwykły plik";
    const std::uintmax_t size = fs::file_size(file, error);
    if (error)
        return error.message();
    if (size > LARGEST_SETTINGS_FILE)
        return "za długi jak na plik gry";
    // Read through the stream, not its buffer: the stream turns a failed
    // read into its bad state, where the buffer would throw.
    std::ifstream in(file, std::ios::binary);
    text->resize(size);
    in.read(text->data(), std::streamsize(size));
    return in ? "" : "nie da się go odczytać";
}

Settings load_settings(const fs::path &file)
{
    const Settings defaults;
    std::error_code error;
    if (fs::status(file, error).type() == fs::file_type::not_found)
        return defaults;
    std::string text;
    std::string problem = read_settings_bytes(file, &text);
    Settings settings;
    if (problem.empty())
        problem = read_settings_text(text, &settings);
    if (problem.empty())
        return settings;
    complain(file, problem + "; gra bierze ustawienia domyślne");
    return defaults;
}

// The file's text for `settings`. A size the file does not allow is kept as
// the nearest one it does, so that the next start reads it back.
static std::string settings_text(const Settings &settings)
{
    const int width = std::clamp(settings.width, SMALLEST_WIDTH, LARGEST_SIDE);
    const int height = std::clamp(settings.height, SMALLEST_HEIGHT, LARGEST_SIDE);
    std::ostringstream text;
    text << "# Obrotnik: ustawienia, jakie gra zostawiła ostatnio\n"
         << "mode = " << MODE_WORDS[settings.fullscreen] << "\n"
         << "width = " << width << "\n"
         << "height = " << height << "\n"
         << "sound = " << SOUND_WORDS[settings.sound] << "\n"
         << "computer = " << seat_list(settings.computer_seats & 7) << "\n"
         << "level = " << LEVEL_WORDS[std::clamp(settings.computer_level, 0, 2)] << "\n";
    return text.str();
}

bool save_settings(const fs::path &file, const Settings &settings)
{
    const std::string problem = replace_file(file, settings_text(settings));
    if (problem.empty())
        return true;
    complain(file, "ustawienia okna nie zostały zapisane: " + problem);
    return false;
}
