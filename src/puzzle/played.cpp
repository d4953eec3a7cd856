// The puzzles played: no puzzle comes back before every other puzzle of its
// category has been played, in this run or the runs before it.
//
// Each category has a round: the puzzles played since the round began. A
// stage's draw lands on a puzzle; one played this round gives way to the
// next one not played, going round the file. When all are played a new
// round begins, which never starts with the puzzle just played.
//
// Between runs the rounds are kept in the state folder, in a small file
// written whole and renamed over the old one:
//
//   obrotnik played 1
//   3 <the puzzle, stored as in the puzzle files>
//
// one line per puzzle played, oldest first. A file that is anything else is
// forgotten with one line on standard error: the game only loses its
// memory of what was played.
#include "puzzle/puzzle.h"

#include "platform/files.h"
#include "puzzle/puzzle_file.h"
#include "record/digest.h"
#include "record/game_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <set>

std::string played_file;

std::string canonical_folder(const std::string &folder)
{
    std::error_code error;
    std::filesystem::path path = std::filesystem::weakly_canonical(folder, error);
    if (error)
        path = std::filesystem::absolute(folder, error).lexically_normal();
    std::string canonical = path.string();
    if (canonical.size() > 1 && (canonical.ends_with('/') || canonical.ends_with('\\')))
        canonical.pop_back();
    return canonical;
}

std::string state_file_name(const std::string &stem, const std::string &own_folder)
{
    if (own_folder.empty())
        return stem + ".txt";
    return stem + "-" + hex_digest(digest_of(canonical_folder(own_folder))) + ".txt";
}

std::string played_file_name(const std::string &own_folder)
{
    return state_file_name("played", own_folder);
}

namespace {

const char HEADING[] = "obrotnik played 1";

// A longer file is none the game wrote: it is not read at all.
constexpr std::uintmax_t LARGEST_PLAYED_FILE = 1 << 20;  // bytes

void complain(const std::string &what)
{
    std::fprintf(stderr, "obrotnik: %s: %s\n", played_file.c_str(), what.c_str());
}

// One line of the file into `rounds`; false for a line that is not one.
bool read_played_line(const std::string &line, std::vector<std::string> *rounds)
{
    if (line.size() < 3 || line.size() > 2 + CELL_COUNT || line[1] != ' ' || line[0] < '0' ||
        line[0] >= '0' + CATEGORY_COUNT)
        return false;
    std::string puzzle;
    for (char stored : line.substr(2)) {
        const char byte = decode_puzzle_byte(stored);
        if (byte != ' ' && !is_letter(byte))
            return false;
        puzzle += byte;
    }
    rounds[line[0] - '0'].push_back(puzzle);
    return true;
}

// The file's text read into `rounds`; what is wrong with it, or "".
std::string read_played_text(const std::string &text, std::vector<std::string> *rounds)
{
    const std::vector<PuzzleFileLine> lines = split_puzzle_file(text);
    if (lines.empty() || lines[0].bytes != HEADING)
        return "to nie lista rozegranych haseł";
    for (const PuzzleFileLine &line : lines)
        if (line.number > 1 && (!line.terminated || !read_played_line(line.bytes, rounds)))
            return "wiersz " + std::to_string(line.number) + " nie podaje rozegranego hasła";
    return "";
}

}  // namespace

void load_played_puzzles()
{
    std::string text;
    std::string problem = read_kept_file(played_file, LARGEST_PLAYED_FILE, text);
    if (problem == "missing")
        return;
    std::vector<std::string> rounds[CATEGORY_COUNT];
    if (problem.empty())
        problem = read_played_text(text, rounds);
    if (!problem.empty()) {
        complain(problem + "; gra zapomina, które hasła rozegrano");
        return;
    }
    for (int n = 0; n < CATEGORY_COUNT; ++n)
        game.puzzles_played[n] = rounds[n];
}

void keep_played_puzzles()
{
    if (played_file.empty())
        return;
    std::string text = HEADING;
    text += '\n';
    for (int n = 0; n < CATEGORY_COUNT; ++n)
        for (const std::string &puzzle : game.puzzles_played[n]) {
            text += char('0' + n);
            text += ' ';
            for (char byte : puzzle)
                text += store_puzzle_byte(byte);
            text += '\n';
        }
    const std::string problem = replace_file(played_file, text);
    if (!problem.empty())
        complain("rozegrane hasła nie zostały zapisane: " + problem);
}

std::string unplayed_puzzle(int category, const std::vector<std::string> &drawable, int r)
{
    if (drawable.empty())
        return "";
    const int count = static_cast<int>(drawable.size());
    const int first = std::min(r, count) - 1;
    std::vector<std::string> &played = game.puzzles_played[category];
    std::set<std::string> seen(played.begin(), played.end());
    const bool all_played = std::all_of(drawable.begin(), drawable.end(),
                                        [&](const std::string &p) { return seen.count(p) != 0; });
    std::string last;
    if (all_played) {
        last = played.back();
        played.clear();
        seen.clear();
    }
    std::string chosen = drawable[first];
    for (int k = 0; k < count; ++k) {
        const std::string &puzzle = drawable[(first + k) % count];
        if (seen.count(puzzle) == 0 && !(all_played && puzzle == last)) {
            chosen = puzzle;
            break;
        }
    }
    played.push_back(chosen);
    return chosen;
}
