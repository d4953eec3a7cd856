// A digest of bytes: FNV-1a, 64 bits, the same on every machine and build.
// The drawing layer tells its kept calls apart by one; the puzzle files,
// the saved game and the puzzles played check and name their files by one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A digest built up from bytes added in turn.
struct Digest {
    std::uint64_t value = 14695981039346656037ull;

    // Takes in `size` bytes from `data`.
    void add(const void *data, std::size_t size)
    {
        const auto *bytes = static_cast<const unsigned char *>(data);
        for (std::size_t i = 0; i < size; ++i)
            value = (value ^ bytes[i]) * 1099511628211ull;
    }

    // Takes in the bytes of a plain value as they lie in memory.
    template <class T>
    void add(const T &field)
    {
        add(&field, sizeof field);
    }
};

// The digest of a string's bytes.
inline std::uint64_t digest_of(const std::string &bytes)
{
    Digest digest;
    digest.add(bytes.data(), bytes.size());
    return digest.value;
}
