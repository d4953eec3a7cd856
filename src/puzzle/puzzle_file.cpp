// Reading a puzzle file whole and cutting it into lines.
#include "puzzle/puzzle_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>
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

std::string read_kept_file(const std::string &path, std::uintmax_t largest, std::string &contents)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (path.empty() || status.type() == std::filesystem::file_type::not_found)
        return "missing";
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";
    if (std::filesystem::file_size(path, error) > largest || error)
        return "too long to be the game's";
    return read_whole_file(path, contents) ? "" : "cannot be read";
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
