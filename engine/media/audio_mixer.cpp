#include "engine/media/audio_mixer.h"

#include "engine/process_state.h"

namespace engine {

namespace {
const ProcessReset reset_mixer{[] { mixer().clear(); }};
}  // namespace

void AudioMixer::add(Voice voice) {
    voice.serial = ++next_serial_;
    voices_.push_back(std::move(voice));
}

Voice* AudioMixer::clip_voice(const AudioSource& source) {
    for (Voice& v : voices_)
        if (v.source == &source && !v.one_shot) return &v;
    return nullptr;
}

void AudioMixer::remove(const AudioSource& source, bool one_shots) {
    std::erase_if(
        voices_, [&](const Voice& v) { return v.source == &source && (one_shots || !v.one_shot); });
}

void AudioMixer::prune(double real_time) {
    // Times are sums of frame deltas; the margin absorbs their rounding at an exact end.
    const double now = real_time + 1e-7;
    std::erase_if(voices_, [&](const Voice& v) { return v.ends_at <= now; });
}

AudioMixer& mixer() {
    static AudioMixer instance;
    return instance;
}

}  // namespace engine
