// The seven recipes. Times are in seconds, pitches in Hz (or semitones from
// A4 through note()), decays in 1/s. The game plays some samples slower or
// faster (0.6 to 1.5 times) and louder (gain 1.3), so every sample peaks at
// 0.6 of full scale at most and keeps its partials below 10 kHz; the buzzy
// ones peak lower still, to sit level with the bells.
#include "sounds.h"

#include <cmath>

namespace {

// A fixed pitch.
Curve steady(double hz)
{
    return [hz](double) { return hz; };
}

// Harmonics 1..count with gains falling as 1/k: the raw timbre of the
// brass and buzzer voices, which their brightness curves then shade.
std::vector<Partial> harmonics(int count)
{
    std::vector<Partial> partials;
    for (int k = 1; k <= count; ++k)
        partials.push_back({(double)k, 1.0 / k, 0.0});
    return partials;
}

// A brass note: the pitch scoops up into place, the tone opens as the note
// is blown, and after `vibrato_from` seconds a gentle vibrato sets in.
Tone brass_note(double start, double length, double hz, double vibrato_from)
{
    const Curve pitch = [=](double t) {
        const double scoop = 1.0 - 0.025 * (1.0 - rise(t, 0.04));
        const double vibrato = 0.005 * rise(t - vibrato_from, 0.25) * std::sin(2.0 * PI * 5.5 * t);
        return hz * scoop * (1.0 + vibrato);
    };
    const Curve level = [=](double t) { return rise(t, 0.02) * fall(t, length - 0.12, 0.12); };
    const Curve brightness = [=](double t) {
        return 0.3 + 0.4 * rise(t, 0.05) - 0.15 * rise(t - 0.1, length);
    };
    return {start, length, pitch, level, harmonics(12), brightness};
}

// One "wah" of a muted trombone: the mute opens and closes over the note.
Tone wah_note(double start, double length, double hz)
{
    const Curve level = [=](double t) { return rise(t, 0.03) * fall(t, length - 0.06, 0.06); };
    const Curve brightness = [=](double t) {
        return 0.25 + 0.45 * std::sin(PI * std::fmin(t / length, 1.0));
    };
    return {start, length, steady(hz), level, harmonics(14), brightness};
}

}  // namespace

Sound make_wheel_click()
{
    Sound sound = make_silence(0.045);
    // The knock: damped modes of a small hard body, around 1 kHz.
    const Curve strike = [](double t) { return rise(t, 0.0005); };
    add_tone(sound, {0.0,
                     0.045,
                     steady(1000.0),
                     strike,
                     {{0.62, 0.5, 180},
                      {1.0, 1.0, 260},
                      {1.73, 0.7, 380},
                      {2.91, 0.4, 520},
                      {4.4, 0.25, 700}}});
    // The contact: a very short rasp of noise.
    add_noise(sound,
              {0.0, 0.012, 3200.0, 1.5,
               [](double t) { return 3.0 * rise(t, 0.0005) * decay(t, 600); }},
              7);
    finish(sound, 0.0005, 0.004, 0.5);
    return sound;
}

Sound make_letter_found()
{
    Sound sound = make_silence(0.36);
    // A small bell on A5 with a slightly detuned twin that makes it shimmer.
    add_tone(sound, {0.0,
                     0.36,
                     steady(note(12)),
                     [](double t) { return rise(t, 0.0015); },
                     {{1.0, 1.0, 7},
                      {1.003, 0.3, 8},
                      {2.0, 0.45, 12},
                      {3.0, 0.2, 18},
                      {4.17, 0.12, 30},
                      {5.43, 0.06, 40}}});
    // The hammer's touch.
    add_noise(sound,
              {0.0, 0.008, 5000.0, 2.0,
               [](double t) { return 0.6 * rise(t, 0.0005) * decay(t, 500); }},
              11);
    finish(sound, 0.001, 0.04, 0.55);
    return sound;
}

Sound make_lost_turn()
{
    Sound sound = make_silence(0.62);
    // A buzzer voice sliding an octave down and dimming as it falls.
    const Curve pitch = [](double t) { return glide(t, 330.0, 165.0, 0.5); };
    const Curve level = [](double t) { return rise(t, 0.015) * fall(t, 0.35, 0.25); };
    const Curve brightness = [](double t) { return 0.85 - 0.3 * rise(t, 0.5); };
    add_tone(sound, {0.0, 0.62, pitch, level, harmonics(12), brightness});
    finish(sound, 0.002, 0.02, 0.45);
    return sound;
}

Sound make_letter_shown()
{
    Sound sound = make_silence(0.18);
    // A soft sine chime on E5 that bends up a little into its pitch.
    const Curve pitch = [](double t) { return note(7) * (0.97 + 0.03 * rise(t, 0.015)); };
    add_tone(sound, {0.0,
                     0.18,
                     pitch,
                     [](double t) { return rise(t, 0.003); },
                     {{1.0, 1.0, 22}, {2.0, 0.25, 35}, {3.0, 0.08, 50}}});
    finish(sound, 0.001, 0.03, 0.5);
    return sound;
}

Sound make_stage_won()
{
    Sound sound = make_silence(1.8);
    // C5, E5, G5 rising quickly, then C6 held over a full C major chord.
    add_tone(sound, brass_note(0.00, 0.20, note(3), 1.0));
    add_tone(sound, brass_note(0.14, 0.20, note(7), 1.0));
    add_tone(sound, brass_note(0.28, 0.20, note(10), 1.0));
    add_tone(sound, brass_note(0.42, 1.38, note(15), 0.3));
    for (int semitones : {3, 7, 10}) {
        Tone chord = brass_note(0.42, 1.38, note(semitones), 0.3);
        chord.level = [](double t) { return 0.45 * rise(t, 0.05) * fall(t, 1.0, 0.38); };
        add_tone(sound, chord);
    }
    finish(sound, 0.002, 0.05, 0.6);
    return sound;
}

Sound make_bankrupt()
{
    Sound sound = make_silence(1.15);
    // Three short wahs a semitone apart, D4, C#4, C4...
    for (int i = 0; i < 3; ++i)
        add_tone(sound, wah_note(0.24 * i, 0.22, note(-7 - i)));
    // ...then a long B3 that wobbles and sags as it dies.
    Tone last = wah_note(0.72, 0.43, note(-10));
    last.pitch = [](double t) {
        const double wobble = 0.012 * rise(t, 0.1) * std::sin(2.0 * PI * 6.0 * t);
        return glide(t - 0.18, note(-10), note(-12), 0.25) * (1.0 + wobble);
    };
    last.brightness = [](double t) {
        return 0.35 + 0.25 * (0.5 - 0.5 * std::cos(2.0 * PI * 6.0 * t)) - 0.15 * rise(t, 0.43);
    };
    add_tone(sound, last);
    finish(sound, 0.002, 0.03, 0.5);
    return sound;
}

Sound make_consonant_refused()
{
    Sound sound = make_silence(0.3);
    // Two low, dull buzzes on A2, each with a thump that falls in pitch.
    for (double start : {0.0, 0.15}) {
        const Curve level = [](double t) { return rise(t, 0.006) * fall(t, 0.09, 0.03); };
        add_tone(sound,
                 {start, 0.12, steady(110.0), level, harmonics(8), [](double) { return 0.6; }});
        const Curve thump = [](double t) { return glide(t, 90.0, 50.0, 0.1); };
        add_tone(sound, {start, 0.12, thump, level, {{1.0, 0.8, 20}}});
    }
    finish(sound, 0.002, 0.02, 0.5);
    return sound;
}
