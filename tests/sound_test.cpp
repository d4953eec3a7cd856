// The game's seven sound samples: the synthesizer in tools/make_sounds
// rebuilds the files in media/ byte for byte, and every file loads through
// Allegro's audio add-on as a short, clean mono 16-bit sample with headroom
// for the game's gain of 1.3.
#include "support/files.h"

#include <gtest/gtest.h>

#include <allegro5/allegro.h>
#include <allegro5/allegro_acodec.h>
#include <allegro5/allegro_audio.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;

// One sample file and the length it should have, in seconds.
struct SampleCase {
    const char *file;
    double min_seconds, max_seconds;
};

const SampleCase SAMPLES[] = {
    {"s0.wav", 0.03, 0.06},     // wheel click, several per second while turning
    {"take.wav", 0.3, 0.4},     // letter found, 0.5 s apart
    {"s2.wav", 0.5, 0.8},       // lost turn
    {"s7.wav", 0.15, 0.2},      // letter shown, 0.2 s apart at speed 1.5
    {"s5.wav", 1.5, 2.0},       // stage won, before the 2 s pause ends
    {"s1.wav", 0.9, 1.25},      // bankrupt
    {"take1.wav", 0.25, 0.35},  // second consonant refused
};

constexpr double HEADROOM = 0.63;    // loudest sample allowed, of full scale
constexpr double AUDIBLE = 0.25;     // the loudest sample reaches at least this
constexpr double DC_LIMIT = 0.002;   // largest mean allowed, of full scale
constexpr double EDGE_LEVEL = 0.01;  // the first and last frames stay below this,
constexpr int EDGE_FRAMES = 4;       // so no sample starts or stops with a step

// Runs the synthesizer with the given output folder; its exit status.
int run_make_sounds(const fs::path &folder)
{
    const std::string command =
        std::string("'") + BUILD_ROOT + "/make_sounds' '" + folder.string() + "'";
    return std::system(command.c_str());
}

// A fresh empty folder under the system's temporary folder.
fs::path make_temp_folder()
{
    std::string name = (fs::temp_directory_path() / "obrotnik-sounds-XXXXXX").string();
    return mkdtemp(name.data()) ? fs::path(name) : fs::path();
}

TEST(SoundSynth, ReproducesCommittedFiles)
{
    const fs::path folder = make_temp_folder();
    ASSERT_FALSE(folder.empty());
    ASSERT_EQ(run_make_sounds(folder), 0);
    for (const SampleCase &sample : SAMPLES) {
        const std::string made = read_file(folder / sample.file);
        const std::string committed = read_file(fs::path(SOURCE_ROOT) / "media" / sample.file);
        EXPECT_FALSE(made.empty()) << sample.file;
        EXPECT_TRUE(made == committed) << sample.file << " differs from media/" << sample.file;
    }
    fs::remove_all(folder);
}

TEST(SoundSynth, FailsWhenItCannotWrite) { EXPECT_NE(run_make_sounds("/nonexistent/folder"), 0); }

// Shows a case by its file name in test messages.
void PrintTo(const SampleCase &sample, std::ostream *out) { *out << sample.file; }

class SoundSample : public testing::TestWithParam<SampleCase> {};

TEST_P(SoundSample, LoadsAsShortCleanMono16Bit)
{
    const SampleCase &expected = GetParam();
    ASSERT_TRUE(al_install_system(ALLEGRO_VERSION_INT, atexit));
    // The audio add-on must be installed for samples to be created at all;
    // without a sound device it fails, yet samples still load.
    al_install_audio();
    ASSERT_TRUE(al_init_acodec_addon());
    const std::string path = std::string(SOURCE_ROOT) + "/media/" + expected.file;
    ALLEGRO_SAMPLE *sample = al_load_sample(path.c_str());
    ASSERT_NE(sample, nullptr) << path;

    EXPECT_EQ(al_get_sample_channels(sample), ALLEGRO_CHANNEL_CONF_1);
    ASSERT_EQ(al_get_sample_depth(sample), ALLEGRO_AUDIO_DEPTH_INT16);
    const unsigned rate = al_get_sample_frequency(sample);
    EXPECT_TRUE(rate == 44100 || rate == 22050) << rate;
    const unsigned frames = al_get_sample_length(sample);
    EXPECT_GE((double)frames / rate, expected.min_seconds);
    EXPECT_LE((double)frames / rate, expected.max_seconds);
    ASSERT_GT(frames, 2u * EDGE_FRAMES);

    const int16_t *data = static_cast<const int16_t *>(al_get_sample_data(sample));
    double peak = 0.0, sum = 0.0, edge = 0.0;
    for (unsigned i = 0; i < frames; ++i) {
        const double v = data[i] / 32768.0;
        peak = std::max(peak, std::fabs(v));
        sum += v;
        if (i < EDGE_FRAMES || i >= frames - EDGE_FRAMES)
            edge = std::max(edge, std::fabs(v));
    }
    EXPECT_LE(peak, HEADROOM);
    EXPECT_GE(peak, AUDIBLE);
    EXPECT_LE(std::fabs(sum / frames), DC_LIMIT);
    EXPECT_LE(edge, EDGE_LEVEL);
    al_destroy_sample(sample);
}

// Names each case after its file: SoundSample.LoadsAsShortCleanMono16Bit/take1.
std::string sample_name(const testing::TestParamInfo<SampleCase> &info)
{
    const std::string file = info.param.file;
    return file.substr(0, file.find('.'));
}

INSTANTIATE_TEST_SUITE_P(Media, SoundSample, testing::ValuesIn(SAMPLES), sample_name);

}  // namespace
