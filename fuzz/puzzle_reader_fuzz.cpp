// Fuzz target of the puzzle-file reader: arbitrary bytes are written as a
// category's file, then read by the start-up check, by the loader for a few
// draws of the random line, and by the puzzle tool's decoder.
//
// Besides any crash, read out of bounds or undefined behaviour the sanitizers
// catch, it holds the check and the loader to their promise: a file the
// check passes yields, for every draw, a puzzle that fits the board, holds
// letters and blanks only, at least one letter, and covers exactly the
// cells of its letters.
#include "puzzle_playable.h"

#include "authoring/authoring.h"
#include "puzzle/puzzle.h"

#include "record/game_state.h"
#include "scripted_platform.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The seams answer from here: each load's two draws are queued in its
// randoms, the category, then the line.
ScriptedPlatform script;

// The folder the input is written to, one per process, removed at exit.
std::filesystem::path input_folder;

void remove_input_folder() { std::filesystem::remove_all(input_folder); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    input_folder =
        std::filesystem::temp_directory_path() / ("obrotnik-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(input_folder);
    std::atexit(remove_input_folder);
    puzzle_folder = input_folder.string() + "/";
    use_scripted_platform(script);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char *>(data), size);
    const std::string path = puzzle_file_name(0);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;

    const bool valid = puzzle_file_problems(path).empty();
    for (int draw : PUZZLE_LINE_DRAWS) {
        game = GameState{};
        script.randoms = {7, draw};  // category 0, then the line
        choose_puzzle();
        const std::string fault = valid ? loaded_puzzle_fault() : "";
        if (!fault.empty()) {
            // Stops the run; libFuzzer saves the input as a crash.
            std::fprintf(stderr, "puzzle_reader_fuzz: a checked file gave a puzzle: %s\n",
                         fault.c_str());
            std::abort();
        }
    }
    show_puzzle_file(bytes);
    return 0;
}
