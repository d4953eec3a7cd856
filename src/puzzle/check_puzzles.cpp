// The start-up check of the puzzle files: every line the loader can draw
// must be a puzzle the players can finish, or the game does not start.
//
// A stage ends only when its last covered cell is uncovered, so a puzzle
// without a letter, or with a byte that covers a cell but that no key
// carries (a digit, a comma, a Q), could never end; a byte beyond the 48th
// has no cell and its letter would be lost. The problems are found here,
// before the first frame, and named one per line with the file and line.
#include "puzzle/puzzle.h"

#include "puzzle/puzzle_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The game's own files hold some 200 puzzles in a few kilobytes.
constexpr std::uintmax_t LARGEST_PUZZLE_FILE = 1 << 20;  // bytes

// How a decoded byte is named in a message: itself when printable.
std::string describe_byte(char byte)
{
    const unsigned char value = static_cast<unsigned char>(byte);
    char text[32];
    if (value > 32 && value < 127)
        std::snprintf(text, sizeof text, "'%c'", byte);
    else
        std::snprintf(text, sizeof text, "bajt %d", value);
    return text;
}

// The problems of one puzzle line, each prefixed with where it is.
void check_puzzle_line(const PuzzleFileLine &line, const std::string &where,
                       std::vector<std::string> &problems)
{
    const std::string at = where + ":" + std::to_string(line.number) + ": ";
    if (line.bytes.size() > CELL_COUNT)
        problems.push_back(at + "ma " + std::to_string(line.bytes.size()) +
                           " pól, a tablica ma 48");
    bool has_letter = false;
    for (size_t j = 0; j < line.bytes.size(); ++j) {
        const char byte = decode_puzzle_byte(line.bytes[j]);
        if (is_letter(byte)) {
            has_letter = true;
        } else if (byte != ' ') {
            problems.push_back(at + "znak " + std::to_string(j + 1) + " to " + describe_byte(byte) +
                               ", ani litera gry, ani odstęp");
            return;
        }
    }
    if (!has_letter)
        problems.push_back(at +
                           "nie ma litery do odgadnięcia, więc etap nigdy by się nie "
                           "skończył");
}

}  // namespace

std::vector<std::string> puzzle_file_problems(const std::string &path)
{
    std::string contents;
    const std::string unread =
        read_regular_file(path, LARGEST_PUZZLE_FILE, "ma ponad 1 MB, za dużo jak na plik haseł",
                          contents);
    if (!unread.empty())
        return {path + ": " + unread};
    const std::vector<PuzzleFileLine> lines = split_puzzle_file(contents);
    std::vector<std::string> problems;
    int feeds = 0;
    for (const PuzzleFileLine &line : lines)
        feeds += line.terminated ? 1 : 0;
    if (feeds < 2)
        problems.push_back(path +
                           ": brak haseł; najpierw wiersz nagłówka, potem po jednym "
                           "haśle w wierszu, każde zakończone znakiem nowego wiersza");
    if (feeds < 2)
        return problems;
    // A last line without a line feed is never drawn, so it cannot spoil a
    // stage: such a file loads as it is, like one with Windows line ends.
    for (const PuzzleFileLine &line : lines)
        if (line.number > 1 && line.terminated)
            check_puzzle_line(line, path, problems);
    return problems;
}

void check_puzzle_files()
{
    if (!own_puzzles.empty())
        return;  // the files are not played
    bool failed = false;
    for (int category = 0; category < CATEGORY_COUNT; ++category)
        for (const std::string &problem : puzzle_file_problems(puzzle_file_name(category))) {
            std::fprintf(stderr, "obrotnik: %s\n", problem.c_str());
            failed = true;
        }
    if (failed)
        std::exit(1);
}
