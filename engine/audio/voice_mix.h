// The sound of the game's voices, computed without any device: a snapshot of what the mixer
// plays, taken on the main thread each frame, merged into the voices a device is hearing (each
// with its own playback cursor), and mixed into a stereo buffer. Everything here is a plain
// function over plain data, so the audio thread touches no component and tests need no device.
// Depends on the media module's mixer and SoundClip.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/media/sound_clip.h"

namespace engine {
class AudioMixer;
}

namespace engine::audio {

// How far (in real seconds) a device's cursor may wander from the game's clock before it is put
// back: more than the output's latency, so ordinary jitter never makes the sound jump, less than
// a stall the game skips over.
inline constexpr double kResyncSeconds = 0.2;

struct MixVoice {
    // The mixer's serial for the voice: the same play keeps it across pitch changes.
    std::uint64_t serial = 0;
    std::shared_ptr<const SoundClip> clip;
    // Volume × one-shot scale, 0 when muted; read from the source every frame.
    float gain = 1.0f;
    // Playback rate; at 0 the voice stands still and is silent.
    float pitch = 1.0f;
    bool loop = false;
    // In frames of the clip: in a snapshot, where the game's clock has it; in a device, where
    // the device has got to.
    double position = 0;
    // A device's voice that has played to its end; it stays silent until the game drops it.
    bool finished = false;
    // Seen in the latest snapshot (merge bookkeeping).
    bool kept = false;
};

// Copies the mixer's voices as they stand at `real_time` (the world's unscaled clock), reading
// each source's volume and mute. Reuses `out`'s storage.
void take_snapshot(const AudioMixer& mixer, double real_time, std::vector<MixVoice>& out);

// Brings a device's voices up to a snapshot: voices it already hears keep their cursor (unless
// it has wandered past kResyncSeconds from the game's position) and take the new gain and pitch;
// new voices start where the game has them; voices gone from the snapshot stop.
void merge_snapshot(std::vector<MixVoice>& playing, std::span<const MixVoice> snapshot);

// Mixes the voices into `out` (interleaved stereo at `output_rate`, overwritten, clipped to
// -1..1) and moves their cursors on, resampling each clip by linear interpolation.
void mix_voices(std::span<MixVoice> voices, std::span<float> out, int output_rate);

// Float samples to signed 16-bit ones, for an output that takes those.
void to_s16(std::span<const float> in, std::span<std::int16_t> out);

}  // namespace engine::audio
