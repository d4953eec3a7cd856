// The small synthesizer behind the game's sound samples: a mono buffer of
// floating-point samples, tones built from partials that follow pitch,
// loudness and brightness curves, filtered noise, and the WAV writer.
//
// Every sound is made at 44100 Hz in the range -1..1, then finished (DC
// removed, edges faded, scaled to its peak) and written as 16-bit PCM.
#pragma once

#include <functional>
#include <string>
#include <vector>

constexpr int SAMPLE_RATE = 44100;  // frames per second of every sample
constexpr double PI = 3.14159265358979323846;

using Sound = std::vector<float>;
using Curve = std::function<double(double seconds)>;  // a value over time

// One component of a tone: a multiple of the tone's pitch, its share of the
// loudness, and how fast it dies away on its own (1/s, 0 for never).
struct Partial {
    double ratio, gain, decay;
};

// A note: it starts at `start` and lasts `length` seconds; its curves are
// read with the time since the note's start. When `brightness` is given,
// partial k (counted from 0) is scaled by brightness^k, so the sound opens
// up as the curve rises, as a brass instrument does.
struct Tone {
    double start, length;
    Curve pitch;  // Hz
    Curve level;  // loudness envelope, 0..1
    std::vector<Partial> partials;
    Curve brightness = nullptr;
};

// A burst of white noise through a band-pass filter.
struct Noise {
    double start, length;
    double centre, q;  // the band's centre in Hz and its sharpness
    Curve level;
};

// A silent sound of the given length.
Sound make_silence(double seconds);
// Mixes a tone into the sound.
void add_tone(Sound &sound, const Tone &tone);
// Mixes a filtered noise burst into the sound; the noise comes from one
// fixed-seed generator per call, so every run gives the same samples.
void add_noise(Sound &sound, const Noise &noise, unsigned seed);
// Fades the sound in and out over the given seconds, removes any DC offset
// and scales it so that its largest sample is `peak` (of full scale).
void finish(Sound &sound, double fade_in, double fade_out, double peak);

// Envelope pieces, all 0..1.
double rise(double t, double seconds);               // smooth 0 -> 1 over the first seconds
double fall(double t, double from, double seconds);  // smooth 1 -> 0 after `from`
double decay(double t, double rate);                 // exp(-rate t)
// A pitch gliding exponentially from f0 to f1 over the given seconds.
double glide(double t, double f0, double f1, double seconds);
// The frequency of a note given in semitones from A4 (440 Hz).
double note(int semitones_from_a4);

// Writes the sound as a mono 16-bit PCM WAV file; false when it cannot.
bool write_wav(const std::string &path, const Sound &sound);
