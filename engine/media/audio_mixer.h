// The process-wide list of sounds now playing, which an output device mixes; without one (the
// headless game, tests) the list is kept the same and nothing is heard. Depends on SoundClip.
#pragma once

#include <cstdint>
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
    // Seconds into the clip at real time `started_at`; from there it moves on at `pitch`. A
    // source re-anchors its clip's voice here when the pitch changes mid-play.
    double start_position = 0;
    double started_at = 0;
    // Unique for the life of the process, kept across re-anchors: a device keys its own playback
    // cursor on it, so a pitch change bends the sound instead of restarting it.
    std::uint64_t serial = 0;
};

class AudioMixer {
public:
    const std::vector<Voice>& voices() const { return voices_; }
    // Gives the voice its serial.
    void add(Voice voice);
    // The voice of the source's own clip (not a one-shot); null when it has none.
    Voice* clip_voice(const AudioSource& source);
    // Takes out every voice of the source; one-shots too when asked.
    void remove(const AudioSource& source, bool one_shots);
    // Drops the voices that have played out by `real_time`.
    void prune(double real_time);
    void clear() { voices_.clear(); }

private:
    std::vector<Voice> voices_;
    // Never reset, so a serial is never seen twice, even across a process reset.
    std::uint64_t next_serial_ = 0;
};

AudioMixer& mixer();

}  // namespace engine
