// The two music loops: a calm one for the menu and a brighter one for driving. Each is a short
// score of pads, plucked arpeggios, bass and (for driving) light drums, written into a buffer
// exactly one loop long. A note that rings past the end goes on from the buffer's start, so the
// loop has no seam: its last sample leads into its first as any two neighbours do.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "app/quarry-media/media_files.h"
#include "app/quarry-media/wav.h"

namespace media_gen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// Equal-tempered pitch of a MIDI note number (69 is A 440 Hz).
double hz(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

class Score {
public:
    Score(double bpm, int bars) : beat_(60.0 / bpm) {
        samples_.assign(static_cast<std::size_t>(std::lround(bars * 4 * beat_ * kMusicSampleRate)),
                        0.0f);
    }
    double beat() const { return beat_; }

    // Adds `voice(t)` for t from 0 to `seconds` starting at beat `at`, wrapping round the end.
    template <class Voice>
    void add(double at, double seconds, Voice voice) {
        const auto n = samples_.size();
        const auto first = static_cast<std::size_t>(std::lround(at * beat_ * kMusicSampleRate));
        const auto count = static_cast<std::size_t>(seconds * kMusicSampleRate);
        for (std::size_t i = 0; i < count; ++i)
            samples_[(first + i) % n] +=
                static_cast<float>(voice(static_cast<double>(i) / kMusicSampleRate));
    }

    // Scaled so the loudest sample is `peak`.
    std::vector<float> mixed(float peak) const {
        float loudest = 0;
        for (float s : samples_) loudest = std::max(loudest, std::abs(s));
        std::vector<float> out = samples_;
        if (loudest > 0)
            for (float& s : out) s *= peak / loudest;
        return out;
    }

private:
    double beat_;
    std::vector<float> samples_;
};

// Rises over `attack`, holds until `hold`, then fades over `release`.
double swell(double t, double attack, double hold, double release) {
    if (t < attack) return t / attack;
    if (t < hold) return 1.0;
    return std::max(0.0, 1.0 - (t - hold) / release);
}

// A soft chord: three slightly detuned sines per note, slow in and out.
void pad(Score& s, double at, double beats, const std::vector<int>& notes, double level) {
    const double hold = beats * s.beat();
    const double release = 1.2;
    for (int note : notes) {
        const double f = hz(note);
        s.add(at, hold + release, [=](double t) {
            const double tone = std::sin(kTau * f * t) + 0.6 * std::sin(kTau * f * 1.004 * t) +
                                0.6 * std::sin(kTau * f * 0.996 * t);
            return level * tone * swell(t, 0.6, hold, release);
        });
    }
}

// A plucked string: a few harmonics that die away quickly.
void pluck(Score& s, double at, int note, double level) {
    const double f = hz(note);
    s.add(at, 1.2, [=](double t) {
        const double attack = std::min(1.0, t / 0.004);
        const double tone = std::sin(kTau * f * t) +
                            0.35 * std::sin(kTau * 2 * f * t) * std::exp(-t / 0.12) +
                            0.12 * std::sin(kTau * 3 * f * t) * std::exp(-t / 0.06);
        return level * attack * std::exp(-t / 0.32) * tone;
    });
}

// A round bass note.
void bass(Score& s, double at, double beats, int note, double level) {
    const double f = hz(note);
    const double hold = beats * s.beat() * 0.9;
    s.add(at, hold + 0.08, [=](double t) {
        const double tone = std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t);
        return level * tone * swell(t, 0.01, hold, 0.08) * (0.75 + 0.25 * std::exp(-t / 0.2));
    });
}

void kick(Score& s, double at, double level) {
    s.add(at, 0.35, [=](double t) {
        const double phase = kTau * (48 * t + 110 * 0.035 * (1 - std::exp(-t / 0.035)));
        return level * std::sin(phase) * std::exp(-t / 0.12);
    });
}

// A tick of filtered noise; `seed` keeps every run's bytes the same.
void hat(Score& s, double at, double level, double decay, std::uint32_t seed) {
    std::uint32_t state = seed;
    float last = 0;
    s.add(at, decay * 6, [=](double t) mutable {
        state = state * 1664525u + 1013904223u;
        const float white = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
        const float high = white - last;  // the low end taken out
        last = white;
        return level * high * std::exp(-t / decay);
    });
}

// Chord tones as MIDI notes, root first.
struct Chord {
    int root;
    std::vector<int> tones;
};

std::vector<float> menu_loop() {
    // C, A minor, F, G: two bars each at an easy 80 beats a minute, 24 s in all.
    Score s(80, 8);
    const Chord chords[] = {{48, {60, 64, 67, 71}},
                            {45, {57, 60, 64, 67}},
                            {41, {57, 60, 65, 69}},
                            {43, {59, 62, 67, 69}}};
    // Up and back down the chord, one note per eighth.
    const int shape[] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const double bar = c * 8.0;
        pad(s, bar, 8, chord.tones, 0.05);
        bass(s, bar, 3, chord.root, 0.32);
        bass(s, bar + 4, 3, chord.root, 0.26);
        for (int i = 0; i < 16; ++i) {
            const int tone = chord.tones[static_cast<std::size_t>(shape[i % 8])] + 12;
            pluck(s, bar + i * 0.5, tone, i % 4 == 0 ? 0.22 : 0.15);
        }
    }
    return s.mixed(0.5f);
}

std::vector<float> driving_loop() {
    // A minor, F, C, G twice, then F, G, A minor held: a bar each at 120 beats a minute, 24 s.
    Score s(120, 12);
    const Chord am{45, {57, 60, 64, 69}}, f{41, {57, 60, 65, 69}}, c{48, {60, 64, 67, 72}},
        g{43, {59, 62, 67, 71}};
    const Chord bars[] = {am, f, c, g, am, f, c, g, f, g, am, am};
    const int riff[] = {0, 2, 1, 3, 2, 1, 3, 2};
    std::uint32_t seed = 101;
    for (int b = 0; b < 12; ++b) {
        const Chord& chord = bars[b];
        const double bar = b * 4.0;
        pad(s, bar, 4, chord.tones, 0.035);
        // Eighth-note bass with the octave on the offbeats.
        for (int i = 0; i < 8; ++i)
            bass(s, bar + i * 0.5, 0.5, chord.root + (i % 2 ? 12 : 0), i % 2 ? 0.16 : 0.24);
        for (int i = 0; i < 8; ++i)
            pluck(s, bar + i * 0.5, chord.tones[static_cast<std::size_t>(riff[i])] + 12,
                  i % 2 ? 0.1 : 0.15);
        kick(s, bar, 0.45);
        kick(s, bar + 2, 0.45);
        if (b % 4 == 3) kick(s, bar + 3.5, 0.3);
        hat(s, bar + 1, 0.22, 0.07, seed++);  // a soft clap on two and four
        hat(s, bar + 3, 0.22, 0.07, seed++);
        for (int i = 0; i < 8; ++i) hat(s, bar + i * 0.5 + 0.25, 0.08, 0.012, seed++);
    }
    return s.mixed(0.45f);
}

MediaFile loop_file(const std::string& name, const std::vector<float>& samples) {
    return {"sounds/music_" + name + ".wav", encode_wav(samples, kMusicSampleRate)};
}

}  // namespace

std::vector<MediaFile> make_music() {
    return {loop_file("menu", menu_loop()), loop_file("drive", driving_loop())};
}

}  // namespace media_gen
