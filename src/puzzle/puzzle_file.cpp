// Reading a puzzle file whole and cutting it into lines.
#include "puzzle/puzzle_file.h"

#include "platform/files.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

// Reads in binary, so every byte, carriage returns too, comes as it is.
bool read_whole_file(const std::string &path, std::string &contents)
{
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open())
        return false;
    try {
        contents.assign(std::istreambuf_iterator<char>(file), {});
    } catch (const std::ios_base::failure &) {
        return false;  // opened but not readable: a folder, say
    }
    return !file.bad();
}

// What a file that is not a regular one is, in a player's words.
static std::string what_is_not_regular(std::filesystem::file_type type)
{
    using std::filesystem::file_type;
    switch (type) {
    case file_type::not_found: return "nie ma takiego pliku";
    case file_type::directory: return "to folder, a nie plik";
    case file_type::fifo: return "to potok, a nie zwykły plik";
    case file_type::character:
    case file_type::block: return "to urządzenie, a nie zwykły plik";
    case file_type::socket: return "to gniazdo, a nie zwykły plik";
    default: return "to nie zwykły plik";
    }
}

std::string read_regular_file(const std::string &path, std::uintmax_t largest,
                              const std::string &too_long, std::string &contents)
{
    contents.clear();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::is_regular_file(status))
        return what_is_not_regular(status.type());
    if (std::filesystem::file_size(path, error) > largest && !error)
        return too_long;
    const std::string problem = read_file_bounded(path, largest, too_long, contents);
    if (!problem.empty())
        contents.clear();
    return problem;
}

std::string read_kept_file(const std::string &path, std::uintmax_t largest, std::string &contents)
{
    std::error_code error;
    if (path.empty() ||
        std::filesystem::status(path, error).type() == std::filesystem::file_type::not_found)
        return "missing";
    return read_regular_file(path, largest, "za długi jak na plik gry", contents);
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

std::string hex_digest(std::uint64_t digest)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, digest);
    return hex;
}
