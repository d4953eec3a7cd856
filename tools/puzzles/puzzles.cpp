// puzzles: writes, shows and checks the game's puzzle files.
//
//   puzzles build [SOURCES [OUT]]     every category's source (SOURCES/N-NAME.txt,
//                                      default puzzles/) into OUT/hh0.txt .. hh6.txt
//                                      (default media/h/)
//   puzzles encode CATEGORY SOURCE OUT one category's source into a stored file;
//                                      CATEGORY is 0..6 or its label (Postać, postac)
//   puzzles decode FILE               a stored file shown as boards of Polish letters
//   puzzles check [FILE...]           the game's own start-up check (default: the
//                                      seven files of media/h/)
//   puzzles check FOLDER              a folder of own phrases, as obrotnik --puzzles
//                                      FOLDER reads it: every problem at once
//   puzzles frequencies               how often each letter occurs in media/h/,
//                                      as the computer players' table
//                                      (src/computer/letter_counts.h)
//
// A source holds one phrase per line in plain UTF-8 Polish, letters and
// blanks only; the tool lays each phrase out on the board. Problems are
// printed one per line with the file and line; the status is then 1, and
// nothing is written. A wrong command line gives status 2.
#include "authoring/authoring.h"
#include "puzzle/puzzle.h"
#include "puzzle/puzzle_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Arguments = std::vector<std::string>;

const char USAGE[] =
    "usage: puzzles build [SOURCES [OUT]]\n"
    "       puzzles encode CATEGORY SOURCE OUT\n"
    "       puzzles decode FILE\n"
    "       puzzles check [FILE... | FOLDER]\n"
    "       puzzles frequencies\n";

int usage()
{
    std::fputs(USAGE, stderr);
    return 2;
}

// Prints the problems; the status to end with.
int report(const std::vector<std::string> &problems)
{
    for (const std::string &problem : problems)
        std::fprintf(stderr, "%s\n", problem.c_str());
    return problems.empty() ? 0 : 1;
}

int build(const Arguments &args)
{
    if (args.size() > 2)
        return usage();
    const std::string sources = args.size() > 0 ? args[0] : "puzzles/";
    const std::string out = args.size() > 1 ? args[1] : puzzle_folder;
    return report(build_puzzle_files(sources, out));
}

int encode(const Arguments &args)
{
    if (args.size() != 3)
        return usage();
    const int category = find_category(args[0]);
    if (category < 0)
        return report({args[0] + ": no such category; give 0 to 6 or a label"});
    std::string stored;
    const std::vector<std::string> problems = encode_puzzle_source(args[1], category, stored);
    if (!problems.empty())
        return report(problems);
    std::ofstream file(args[2], std::ios::binary | std::ios::trunc);
    file << stored;
    file.close();
    return file ? 0 : report({args[2] + ": cannot be written"});
}

int decode(const Arguments &args)
{
    if (args.size() != 1)
        return usage();
    std::string contents;
    if (!read_whole_file(args[0], contents))
        return report({args[0] + ": cannot be read"});
    std::fputs(show_puzzle_file(contents).c_str(), stdout);
    return 0;
}

// What a sound folder of own phrases holds: its phrases by category.
std::string set_summary(const PuzzleSet &set)
{
    std::string summary;
    for (int category = 0; category < CATEGORY_COUNT; ++category) {
        if (set.puzzles[category].empty())
            continue;
        const std::string label =
            set.labels[category].empty() ? CATEGORY_LABELS[category] : set.labels[category];
        summary += (summary.empty() ? "" : ", ") + std::to_string(category) + " " + label + " (" +
                   std::to_string(set.puzzles[category].size()) + ")";
    }
    return "gotowe do gry: " + summary;
}

// Whether a name given to `check` means a folder of own phrases: one that
// is there, or, when nothing is, a name that is not a stored file's.
bool names_a_folder(const std::string &name)
{
    std::error_code code;
    if (std::filesystem::exists(name, code))
        return std::filesystem::is_directory(name, code);
    return !name.ends_with(".txt");
}

// Stored files are checked as the game checks them at start-up; a folder,
// as the game reads a folder of own phrases (obrotnik --puzzles FOLDER),
// every problem at once, in the game's words, and every file in it that
// the game does not read.
int check(const Arguments &args)
{
    Arguments files = args;
    if (files.empty())
        for (int category = 0; category < CATEGORY_COUNT; ++category)
            files.push_back(puzzle_file_name(category));
    std::vector<std::string> problems;
    for (const std::string &file : files) {
        if (names_a_folder(file)) {
            PuzzleSet set;
            std::vector<std::string> unread;
            std::vector<std::string> found = read_puzzle_set(file, set, &unread);
            for (const std::string &path : unread)
                found.push_back(unread_file_problem(path));
            problems.insert(problems.end(), found.begin(), found.end());
            if (found.empty())
                std::printf("%s: %s\n", file.c_str(), set_summary(set).c_str());
            continue;
        }
        const std::vector<std::string> found = puzzle_file_problems(file);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return report(problems);
}

int frequencies(const Arguments &args)
{
    if (!args.empty())
        return usage();
    const std::vector<int> counts = letter_counts();
    std::printf(
        "// How often each letter occurs in the game's own puzzles, all categories\n"
        "// together, by key: the computer players' guess of what a phrase holds.\n"
        "// Written by `puzzles frequencies` from media/h/; a test checks it still\n"
        "// agrees.\n"
        "#pragma once\n\n"
        "#include \"record/game_state.h\"\n\n"
        "inline constexpr int LETTER_COUNTS[KEY_COUNT + 1] = {\n    0,");
    for (int key = 1; key <= KEY_COUNT; ++key)
        std::printf("%s%d,", (key - 1) % 8 == 0 ? "\n    " : " ", counts[key]);
    std::printf("\n};\n");
    return 0;
}

struct Command {
    const char *name;
    int (*run)(const Arguments &args);
};

const Command COMMANDS[] = {
    {"build", build}, {"encode", encode},           {"decode", decode},
    {"check", check}, {"frequencies", frequencies},
};

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return usage();
    const std::string name = argv[1];
    const Arguments args(argv + 2, argv + argc);
    for (const Command &command : COMMANDS)
        if (name == command.name)
            return command.run(args);
    return usage();
}
