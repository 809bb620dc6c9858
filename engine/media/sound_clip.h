// A sound: PCM samples with their channel count and rate, read from a WAV file under assets/
// (an AssetLoader) or made in memory. Depends on the asset store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/asset_store.h"

namespace engine {

class SoundClip {
public:
    // `samples` are interleaved 16-bit values, `channels` per frame.
    SoundClip(std::string name, int channels, int sample_rate, std::vector<std::int16_t> samples);

    // A clip of silence, for tests and placeholders.
    static std::shared_ptr<SoundClip> silence(std::string name, double seconds,
                                              int sample_rate = 44100, int channels = 1);
    // Reads a RIFF/WAVE image (PCM, 8 or 16 bits, mono or stereo); `file` names it in errors,
    // which are ContentErrors at the byte offset of the fault.
    static std::shared_ptr<SoundClip> parse(std::span<const std::byte> bytes,
                                            const std::string& file, std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int sample_rate() const { return sample_rate_; }
    std::size_t frame_count() const {
        return samples_.size() / static_cast<std::size_t>(channels_);
    }
    // Seconds at pitch 1.
    double duration() const { return static_cast<double>(frame_count()) / sample_rate_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }

private:
    std::string name_;
    int channels_;
    int sample_rate_;
    std::vector<std::int16_t> samples_;
};

template <>
struct AssetLoader<SoundClip> {
    static std::shared_ptr<SoundClip> load(const std::filesystem::path& file,
                                           const std::string& name);
};

// "click" → assets/sounds/click.wav.
Asset<SoundClip> load_sound(const std::string& name);

}  // namespace engine
