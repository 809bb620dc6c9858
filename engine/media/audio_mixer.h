// The process-wide list of sounds now playing, which an output device mixes; without one (the
// headless game, tests) the list is kept the same and nothing is heard. Depends on SoundClip.
#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "engine/media/sound_clip.h"

namespace engine {

class AudioSource;

struct Voice {
    // Never dangling: a source takes its voices out when it stops, is disabled or destroyed.
    const AudioSource* source = nullptr;
    std::shared_ptr<const SoundClip> clip;
    // The source's volume is read live; one-shots scale it by this.
    float volume_scale = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool one_shot = false;
    // Real (unscaled) world time at which the voice has played out; infinite for loops.
    double ends_at = std::numeric_limits<double>::infinity();
};

class AudioMixer {
public:
    const std::vector<Voice>& voices() const { return voices_; }
    void add(Voice voice) { voices_.push_back(std::move(voice)); }
    // Takes out every voice of the source; one-shots too when asked.
    void remove(const AudioSource& source, bool one_shots);
    // Drops the voices that have played out by `real_time`.
    void prune(double real_time);
    void clear() { voices_.clear(); }

private:
    std::vector<Voice> voices_;
};

AudioMixer& mixer();

}  // namespace engine
