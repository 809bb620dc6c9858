/*
 * Chooses between the SDL output and a silent device, logs the choice and returns both behind one
 * interface. The result is non-null either way, so the caller can run update() each frame without
 * checking whether sound works.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/audio/audio_log_items.h"
#include "engine/audio/sdl_output.h"
#include "engine/log.h"

namespace engine::audio {

namespace {

class SilentDevice final : public AudioDevice {
public:
    void update(const World&) override {}
    bool is_open() const override { return false; }
    OutputFormat format() const override { return {}; }
    float peak() const override { return 0.0f; }
};

}  // namespace

std::unique_ptr<AudioDevice> open_audio(bool mute) {
    // Returns before the SDL output is opened, so muting here leaves the audio subsystem
    // unstarted.
    if (mute) {
        log().write(log_items::audio_output_muted, "sound is off: the game plays silently");
        return std::make_unique<SilentDevice>();
    }
    std::string error;
    if (auto output = open_sdl_output(error)) {
        const OutputFormat f = output->format();
        // SDL returns null when no driver is current, and a string cannot be built from null,
        // hence the "?".
        const char* driver = SDL_GetCurrentAudioDriver();
        log().write(log_items::audio_output_opened,
                    std::string("audio output: ") + (driver ? driver : "?") + ", " +
                        std::to_string(f.sample_rate) + " Hz, " + std::to_string(f.channels) +
                        " channels, " + (f.float_samples ? "float" : "16-bit") + " samples");
        return output;
    }
    log().write(log_items::audio_output_unavailable,
                "no audio output (" + error + "): the game plays silently");
    return std::make_unique<SilentDevice>();
}

}  // namespace engine::audio
