// make_sounds OUTDIR: synthesizes the game's seven sound samples and writes
// them into OUTDIR under the names the game loads. Every run writes the same
// bytes (the noise comes from fixed seeds), so the files in media/ can be
// checked against a fresh run.
#include "sounds.h"

#include <cstdio>
#include <string>

namespace {

// The samples in the order the game loads them.
struct SampleFile {
    const char *name;
    Sound (*make)();
};

const SampleFile SAMPLE_FILES[] = {
    {"s0.wav", make_wheel_click},
    {"take.wav", make_letter_found},
    {"s2.wav", make_lost_turn},
    {"s7.wav", make_letter_shown},
    {"s5.wav", make_stage_won},
    {"s1.wav", make_bankrupt},
    {"take1.wav", make_consonant_refused},
};

}  // namespace

// Writes every sample; one line naming the file and status 1 on failure.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds OUTDIR\n");
        return 1;
    }
    for (const SampleFile &file : SAMPLE_FILES) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        if (!write_wav(path, file.make())) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
