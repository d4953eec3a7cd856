// Reading a puzzle file whole and cutting it into lines.
#include "puzzle/puzzle_file.h"

#include <fstream>
#include <iterator>

// Reads in binary, so every byte, carriage returns too, comes as it is.
bool read_whole_file(const std::string &path, std::string &contents)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    contents.assign(std::istreambuf_iterator<char>(file), {});
    return !file.bad();
}

// A carriage return directly before a line feed belongs to the line break.
std::vector<PuzzleFileLine> split_puzzle_file(const std::string &contents)
{
    std::vector<PuzzleFileLine> lines;
    size_t start = 0;
    while (start < contents.size()) {
        const size_t feed = contents.find('\n', start);
        const bool terminated = feed != std::string::npos;
        std::string bytes = contents.substr(start, terminated ? feed - start : std::string::npos);
        if (terminated && !bytes.empty() && bytes.back() == '\r')
            bytes.pop_back();
        lines.push_back({bytes, static_cast<int>(lines.size()) + 1, terminated});
        start = terminated ? feed + 1 : contents.size();
    }
    return lines;
}
