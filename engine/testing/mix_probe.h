// Test reads of what the player would hear: the mixer's voices as the sound output takes them
// (each with its gain after volume, one-shot scale and mute), and the level of their mix made
// offline from where the game's clock has them. Depends on the harness and the audio module's
// device-free mixing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/testing/harness.h"

namespace engine::testing {

struct HeardVoice {
    std::string clip;  // the clip's asset name, "sounds/click.wav"
    float gain = 0;    // 0 when muted
    bool loop = false;
};

// Every voice sounding now.
std::vector<HeardVoice> heard_voices(Harness& h);
// The voices now sounding the named clip.
std::vector<HeardVoice> heard(Harness& h, std::string_view clip);
// The root-mean-square level (0 for silence, 1 for full scale) of the next `seconds` of the mix,
// at 22050 frames a second.
float mix_level(Harness& h, double seconds = 0.25);

}  // namespace engine::testing
