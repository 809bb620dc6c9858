/*
 * Turns a car's stopped flag and share of top speed into the volume and pitch of its AudioSource,
 * and limits or checks the settings used for that.
 */
#include "platform/drive/engine_sound.h"

#include <algorithm>
#include <cmath>

#include "engine/media/audio_source.h"

namespace drive {

void EngineSound::apply(engine::AudioSource& source, bool stopped, float share) const {
    if (stopped) {
        source.set_volume(idle_volume);
        source.set_pitch(min_pitch);
        return;
    }
    // With the defaults, a share of 0.5 gives volume 0.8 and pitch 1.25.
    const float x = std::clamp(share, 0.0f, 1.0f);
    source.set_volume(min_volume + (max_volume - min_volume) * x);
    source.set_pitch(min_pitch + (max_pitch - min_pitch) * x);
}

// NaN is caught first because std::clamp would hand it back unchanged.
float EngineSound::clamp_volume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

float EngineSound::clamp_pitch(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, kMaxPitch);
}

std::string EngineSound::volume_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f && v <= 1.0f) return "";
    return "a volume in 0..1, found " + std::to_string(v);
}

std::string EngineSound::pitch_problem(float v) {
    if (std::isfinite(v) && v >= 0.0f && v <= kMaxPitch) return "";
    return "a pitch in 0..10, found " + std::to_string(v);
}

}  // namespace drive
