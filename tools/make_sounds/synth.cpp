// Tones, filtered noise, envelopes and the finishing of a sound.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Partials fade out between these two frequencies (Hz), so that no sound
// holds energy near the top of the band even when played 1.5 times faster.
constexpr double BAND_TOP_START = 8000.0;
constexpr double BAND_TOP_END = 10000.0;

// The share of a partial at frequency f that is kept under the band top.
double band_limit(double f)
{
    if (f <= BAND_TOP_START)
        return 1.0;
    return 1.0 - rise(f - BAND_TOP_START, BAND_TOP_END - BAND_TOP_START);
}

// The sample range [first, last) covered by something starting at `start`
// and lasting `length` seconds, clipped to the sound.
void sample_range(const Sound &sound, double start, double length, long &first, long &last)
{
    first = std::lround(start * SAMPLE_RATE);
    last = std::min<long>(first + std::lround(length * SAMPLE_RATE), (long)sound.size());
}

// The fixed-seed white-noise source: xorshift32, values in -1..1.
struct NoiseSource {
    uint32_t state;
    double next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state / 2147483648.0 - 1.0;
    }
};

// A band-pass biquad with a 0 dB peak at its centre.
struct BandPass {
    double b0, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    BandPass(double centre, double q)
    {
        const double w = 2.0 * PI * centre / SAMPLE_RATE;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2.0 * std::cos(w) / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double step(double x)
    {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The value of one tone at time t, advancing the partials' phases.
double tone_value(const Tone &tone, double t, std::vector<double> &phases)
{
    const double f = tone.pitch(t);
    const double bright = tone.brightness ? tone.brightness(t) : 1.0;
    double value = 0.0, shade = 1.0;
    for (size_t k = 0; k < tone.partials.size(); ++k) {
        const Partial &p = tone.partials[k];
        value += p.gain * shade * decay(t, p.decay) * band_limit(p.ratio * f) * std::sin(phases[k]);
        phases[k] += 2.0 * PI * p.ratio * f / SAMPLE_RATE;
        shade *= bright;
    }
    return value * tone.level(t);
}

}  // namespace

Sound make_silence(double seconds) { return Sound(std::lround(seconds * SAMPLE_RATE), 0.0f); }

void add_tone(Sound &sound, const Tone &tone)
{
    long first, last;
    sample_range(sound, tone.start, tone.length, first, last);
    std::vector<double> phases(tone.partials.size(), 0.0);
    for (long i = first; i < last; ++i)
        sound[i] += (float)tone_value(tone, (double)(i - first) / SAMPLE_RATE, phases);
}

void add_noise(Sound &sound, const Noise &noise, unsigned seed)
{
    long first, last;
    sample_range(sound, noise.start, noise.length, first, last);
    NoiseSource source{seed};
    BandPass filter(noise.centre, noise.q);
    for (long i = first; i < last; ++i) {
        const double t = (double)(i - first) / SAMPLE_RATE;
        sound[i] += (float)(filter.step(source.next()) * noise.level(t));
    }
}

// Fades the first (or, with `from_end`, the last) `seconds` of the sound
// with a half cosine, so that it starts or ends at silence.
static void fade_edge(Sound &sound, double seconds, bool from_end)
{
    const long n = (long)sound.size();
    const long width = std::min<long>(std::lround(seconds * SAMPLE_RATE), n);
    for (long i = 0; i < width; ++i)
        sound[from_end ? n - 1 - i : i] *= (float)rise((double)i / SAMPLE_RATE, seconds);
}

// Makes the sound's mean exactly zero by taking away a Hann-shaped bump of
// the same area: a change far below hearing that leaves both ends untouched.
static void remove_dc(Sound &sound)
{
    const long n = (long)sound.size();
    double sum = 0.0, window_sum = 0.0;
    std::vector<double> window(n);
    for (long i = 0; i < n; ++i) {
        window[i] = 0.5 - 0.5 * std::cos(2.0 * PI * i / (n - 1));
        sum += sound[i];
        window_sum += window[i];
    }
    const double offset = sum / window_sum;
    for (long i = 0; i < n; ++i)
        sound[i] -= (float)(offset * window[i]);
}

void finish(Sound &sound, double fade_in, double fade_out, double peak)
{
    fade_edge(sound, fade_in, false);
    fade_edge(sound, fade_out, true);
    remove_dc(sound);
    float largest = 0.0f;
    for (float v : sound)
        largest = std::max(largest, std::fabs(v));
    const float scale = largest > 0.0f ? (float)peak / largest : 0.0f;
    for (float &v : sound)
        v *= scale;
}

double rise(double t, double seconds)
{
    if (t <= 0.0)
        return 0.0;
    if (t >= seconds)
        return 1.0;
    return 0.5 - 0.5 * std::cos(PI * t / seconds);
}

double fall(double t, double from, double seconds) { return 1.0 - rise(t - from, seconds); }

double decay(double t, double rate) { return std::exp(-rate * t); }

double glide(double t, double f0, double f1, double seconds)
{
    const double x = std::clamp(t / seconds, 0.0, 1.0);
    return f0 * std::pow(f1 / f0, x);
}

double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }
