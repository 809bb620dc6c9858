// The game's sound in the window: what the media module's mixer plays, heard through the
// desktop's audio device.
#pragma once

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/world.h"

namespace app {

class GameSound {
public:
    // --mute, or no audio device: the game runs the same, silent (one log line says which).
    explicit GameSound(bool mute) : device_(engine::audio::open_audio(mute)) {}

    // Once per frame, after the world's tick.
    void update(const engine::World& world) { device_->update(world); }

private:
    std::unique_ptr<engine::audio::AudioDevice> device_;
};

}  // namespace app
