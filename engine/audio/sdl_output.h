// The SDL2 audio output behind open_audio (inside this module only).
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_device.h"

namespace engine::audio {

// Opens the default output, stereo, preferring 48 kHz float; null with SDL's reason in `error`
// when there is no audio subsystem or no output to open.
std::unique_ptr<AudioDevice> open_sdl_output(std::string& error);

}  // namespace engine::audio
