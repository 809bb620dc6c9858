// Sound for the desktop app: an output device that plays every voice of the media module's mixer
// (clips, one-shots, loops, music), with each source's volume and mute read every frame and its
// pitch applied by resampling. Without an output (none present, or sound turned off) the device
// is a silent one that takes the same calls. Depends on the engine core, the media module and
// SDL2; only the app and tests link it.
#pragma once

#include <memory>

namespace engine {
class World;
}

namespace engine::audio {

// What the output runs at; all zero for the silent device.
struct OutputFormat {
    int sample_rate = 0;
    int channels = 0;
    // True for 32-bit float samples, false for signed 16-bit ones.
    bool float_samples = false;
};

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Hands the output the mixer's voices as they stand; call once a frame, after World::tick.
    virtual void update(const World& world) = 0;
    // False for the silent device.
    virtual bool is_open() const = 0;
    virtual OutputFormat format() const = 0;
    // The loudest sample (0..1) of the latest buffer the output was given.
    virtual float peak() const = 0;
};

// The output device, or the silent one when `mute` is set or there is no output; either way one
// log line says which, and this never fails.
std::unique_ptr<AudioDevice> open_audio(bool mute);

}  // namespace engine::audio
