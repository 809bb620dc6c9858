// A car's engine sound settings and how they set its AudioSource from the speed. Depends on
// the media module's AudioSource.
#pragma once

#include <string>

namespace engine {
class AudioSource;
}

namespace drive {

// Volumes are 0..1, pitches 0..kMaxPitch. Stopped, the engine plays at the idle volume and the
// minimum pitch; moving, volume and pitch go from their minimum to their maximum with the
// share of the top speed the car is doing.
struct EngineSound {
    static constexpr float kMaxPitch = 10.0f;

    float idle_volume = 1.0f;
    float min_volume = 0.6f;
    float max_volume = 1.0f;
    float min_pitch = 0.75f;
    float max_pitch = 1.75f;

    // No sound at any speed.
    static constexpr EngineSound silent() { return {0.0f, 0.0f, 0.0f, 0.0f, 0.0f}; }

    // `share`: speed over top speed, 0..1 (more counts as 1).
    void apply(engine::AudioSource& source, bool stopped, float share) const;

    static float clamp_volume(float v);
    static float clamp_pitch(float v);
    static std::string volume_problem(float v);
    static std::string pitch_problem(float v);
};

}  // namespace drive
