// The WAV writer: a RIFF file with one "fmt " chunk (mono, 16-bit PCM) and
// one "data" chunk, every field little-endian whatever the host.
#include "synth.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Appends an unsigned value as `bytes` little-endian bytes.
void put(std::vector<uint8_t> &out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back((uint8_t)(value >> (8 * i)));
}

// Appends a four-letter chunk tag.
void put_tag(std::vector<uint8_t> &out, const char *tag) { out.insert(out.end(), tag, tag + 4); }

// A sample -1..1 as a 16-bit value, rounded, held inside the range.
int16_t to_pcm(float v)
{
    const long x = std::lround(v * 32767.0);
    return (int16_t)(x > 32767 ? 32767 : x < -32768 ? -32768 : x);
}

}  // namespace

bool write_wav(const std::string &path, const Sound &sound)
{
    const uint32_t data_bytes = (uint32_t)sound.size() * 2;
    std::vector<uint8_t> out;
    put_tag(out, "RIFF");
    put(out, 36 + data_bytes, 4);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put(out, 16, 4);  // size of the format chunk
    put(out, 1, 2);   // PCM
    put(out, 1, 2);   // one channel
    put(out, SAMPLE_RATE, 4);
    put(out, SAMPLE_RATE * 2, 4);  // bytes per second
    put(out, 2, 2);                // bytes per frame
    put(out, 16, 2);               // bits per sample
    put_tag(out, "data");
    put(out, data_bytes, 4);
    for (float v : sound)
        put(out, (uint16_t)to_pcm(v), 2);

    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && written;
}
