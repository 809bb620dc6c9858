// The game's sounds, each a short synthesis: a sum of partials under an envelope, with a seeded
// noise where a sound needs grit. Engine loops are whole numbers of their firing cycle long, so
// they loop without a click.
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "app/quarry-media/media_files.h"
#include "app/quarry-media/wav.h"

namespace media_gen {

namespace {

constexpr double kTau = 2 * std::numbers::pi;

// A small linear congruential noise: the same sequence on every run and platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    float next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }

private:
    std::uint32_t state_;
};

std::vector<float> render(double seconds, const std::function<double(double)>& at) {
    const auto count = static_cast<std::size_t>(seconds * kSampleRate);
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<float>(at(static_cast<double>(i) / kSampleRate));
    return samples;
}

double attack_decay(double t, double attack, double decay) {
    return t < attack ? t / attack : std::exp(-(t - attack) / decay);
}

// An engine at idle: a firing pulse at `base` Hz with its harmonics and a little rumble.
std::vector<float> engine(double base, int harmonics, std::uint32_t seed) {
    const int cycles = static_cast<int>(std::round(base * 1.0));
    const double seconds = cycles / base;
    Noise noise(seed);
    float rumble = 0;
    return render(seconds, [&](double t) {
        double s = 0;
        for (int h = 1; h <= harmonics; ++h) s += std::sin(kTau * base * h * t) / (h * 1.3);
        const double pulse = std::pow(0.5 + 0.5 * std::sin(kTau * base * t), 6);
        rumble = 0.97f * rumble + 0.03f * noise.next();
        return 0.35 * s + 0.25 * pulse + 0.6 * rumble;
    });
}

MediaFile sound(const std::string& name, const std::vector<float>& samples) {
    return {"sounds/" + name + ".wav", encode_wav(samples)};
}

}  // namespace

std::vector<MediaFile> make_sounds(const std::vector<game::VehicleSpec>& vehicles) {
    std::vector<MediaFile> out;
    // Engines, one idling loop for each vehicle, from its row of the vehicle table.
    for (const game::VehicleSpec& v : vehicles)
        out.push_back(sound(v.engine_sound, engine(v.idle_hz, v.idle_harmonics, v.idle_seed)));
    out.push_back(sound("click", render(0.06, [](double t) {
                            return 0.8 * std::sin(kTau * 1800 * t) * std::exp(-t / 0.012);
                        })));
    out.push_back(sound("coin", render(0.35, [](double t) {
                            const double f = t < 0.08 ? 988 : 1319;
                            return 0.5 * std::sin(kTau * f * t) * attack_decay(t, 0.005, 0.12);
                        })));
    // A rising major arpeggio, then its chord.
    out.push_back(sound("win", render(1.4, [](double t) {
                            const double notes[] = {523.25, 659.25, 783.99, 1046.5};
                            double s = 0;
                            for (int i = 0; i < 4; ++i) {
                                const double start = i * 0.15;
                                if (t >= start)
                                    s += std::sin(kTau * notes[i] * t) *
                                         attack_decay(t - start, 0.01, 0.5);
                            }
                            return 0.25 * s;
                        })));
    // A falling pair of minor thirds.
    out.push_back(sound("fail", render(1.2, [](double t) {
                            const double f = t < 0.35 ? 392 : t < 0.7 ? 330 : 262;
                            const double local = t < 0.35 ? t : t < 0.7 ? t - 0.35 : t - 0.7;
                            return 0.35 *
                                   (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t)) *
                                   attack_decay(local, 0.01, 0.25);
                        })));
    // A two-tone wail that loops: two whole cycles of its sweep.
    out.push_back(sound("siren", [] {
        double phase = 0;
        return render(2.0, [&phase](double t) {
            const double f = 750 + 350 * std::sin(kTau * 1.0 * t);
            phase += kTau * f / kSampleRate;
            return 0.4 * std::sin(phase);
        });
    }()));
    out.push_back(
        sound("horn", render(0.6, [](double t) {
                  const double env = t < 0.02 ? t / 0.02 : t > 0.5 ? (0.6 - t) / 0.1 : 1.0;
                  const double s = std::sin(kTau * 392 * t) + std::sin(kTau * 494 * t) +
                                   0.4 * std::sin(kTau * 784 * t);
                  return 0.25 * std::tanh(2 * s) * env;
              })));
    // A door's soft chime as a passenger steps on board.
    out.push_back(sound("boarding", render(0.9, [](double t) {
                            const double f = t < 0.3 ? 880 : 660;
                            const double local = t < 0.3 ? t : t - 0.3;
                            return 0.4 * std::sin(kTau * f * t) * attack_decay(local, 0.01, 0.2);
                        })));
    // A bump: a low thud with a short scrape of grit and a metallic tick on top.
    out.push_back(sound("bump", [] {
        Noise noise(77);
        return render(0.45, [&noise](double t) {
            const double thud = std::sin(kTau * (95 - 40 * t) * t) * attack_decay(t, 0.004, 0.09);
            const double grit = noise.next() * attack_decay(t, 0.002, 0.05);
            const double tick = std::sin(kTau * 2300 * t) * attack_decay(t, 0.001, 0.02);
            return 0.55 * thud + 0.3 * grit + 0.15 * tick;
        });
    }()));
    for (MediaFile& loop : make_music()) out.push_back(std::move(loop));
    return out;
}

}  // namespace media_gen
