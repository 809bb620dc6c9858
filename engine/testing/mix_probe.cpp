/*
 * Turns the mixer's current voices into values a test can compare. Both the voice lists and the
 * level start from a fresh snapshot taken at the harness's real time, so scaling game time does
 * not shift it.
 */
#include "engine/testing/mix_probe.h"

#include <cmath>

#include "engine/audio/voice_mix.h"
#include "engine/media/audio_mixer.h"

namespace engine::testing {

namespace {
std::vector<audio::MixVoice> snapshot(Harness& h) {
    std::vector<audio::MixVoice> voices;
    audio::take_snapshot(mixer(), h.time().real_time(), voices);
    return voices;
}
}  // namespace

std::vector<HeardVoice> heard_voices(Harness& h) {
    std::vector<HeardVoice> out;
    for (const audio::MixVoice& v : snapshot(h))
        out.push_back({.clip = v.clip->name(), .gain = v.gain, .loop = v.loop});
    return out;
}

std::vector<HeardVoice> heard(Harness& h, std::string_view clip) {
    std::vector<HeardVoice> out;
    for (HeardVoice& v : heard_voices(h))
        if (v.clip == clip) out.push_back(std::move(v));
    return out;
}

float mix_level(Harness& h, double seconds) {
    constexpr int kRate = 22050;
    std::vector<audio::MixVoice> voices = snapshot(h);
    // Two samples per frame; the cast drops a part frame before doubling, so 0.25 s gives 5512
    // frames and 11024 samples.
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate) * 2);
    audio::mix_voices(voices, out, kRate);
    double sum = 0;
    for (float s : out) sum += static_cast<double>(s) * s;
    // A length under one frame leaves no samples, and the check avoids dividing by zero.
    return out.empty() ? 0.0f
                       : static_cast<float>(std::sqrt(sum / static_cast<double>(out.size())));
}

}  // namespace engine::testing
