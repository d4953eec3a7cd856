// Reading a puzzle file whole and cutting it into lines.
#include "puzzle/puzzle_file.h"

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
        return "to nie zwykły plik";
    if (std::filesystem::file_size(path, error) > largest || error)
        return "za długi jak na plik gry";
    return read_whole_file(path, contents) ? "" : "nie da się go odczytać";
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

std::uint64_t digest_of(const std::string &bytes)
{
    std::uint64_t digest = 14695981039346656037ull;
    for (const unsigned char byte : bytes) {
        digest ^= byte;
        digest *= 1099511628211ull;
    }
    return digest;
}

std::string hex_digest(std::uint64_t digest)
{
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, digest);
    return hex;
}
