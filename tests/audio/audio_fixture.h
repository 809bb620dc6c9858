// A world with one object "/Car" carrying an AudioSource, and clips made in memory.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/media/audio_source.h"
#include "engine/testing/harness.h"

namespace audio_test {

// A square wave at half of full scale, 8 kHz mono: loud enough to tell from silence.
inline engine::Asset<engine::SoundClip> tone(double seconds = 0.5) {
    const auto frames = static_cast<std::size_t>(seconds * 8000);
    std::vector<std::int16_t> samples(frames);
    for (std::size_t k = 0; k < frames; ++k) samples[k] = (k / 20) % 2 ? 16384 : -16384;
    return {"tone", std::make_shared<engine::SoundClip>("tone", 1, 8000, std::move(samples))};
}

inline std::string source_scene(const std::string& source_fields) {
    return R"({"name": "s", "objects": [{"name": "Car", "components": [
        {"type": "AudioSource", "fields": )" +
           source_fields + "}]}]}";
}

inline engine::AudioSource& source(engine::testing::Harness& h) {
    return h.component<engine::AudioSource>("/Car");
}

// Starts the source's clip: a looping tone unless another clip is given.
inline void play(engine::AudioSource& s, engine::Asset<engine::SoundClip> clip = tone()) {
    s.clip = std::move(clip);
    s.play();
}

}  // namespace audio_test
