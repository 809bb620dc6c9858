// A sound player on an object: its own clip (play, pause, stop, loop) and one-shots layered over
// it, timed in real frame time so sounds go on while the game is paused. Plays are counted for
// tests. Depends on the component core, SoundClip and the mixer.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/content_error.h"
#include "engine/media/sound_clip.h"

namespace engine {

class AudioSource : public Component {
public:
    Asset<SoundClip> clip;
    // Read when a play starts.
    bool loop = false;
    bool play_on_awake = true;
    // A muted source still plays (and counts plays), silently.
    bool mute = false;

    template <class V>
    void describe(V& v) {
        v.field("clip", clip);
        v.field("volume", volume_);
        v.field("pitch", pitch_, [this](float p) { set_pitch(p); });
        v.field("loop", loop);
        v.field("play_on_awake", play_on_awake);
        v.field("mute", mute);
        v.method("Play", &AudioSource::play);
        v.method("Stop", &AudioSource::stop);
        v.method("Pause", &AudioSource::pause);
        v.method("Unpause", &AudioSource::unpause);
        v.method("PlayOneShot", &AudioSource::play_one_shot_named);
        v.check("volume", [this] {
            return volume_ < 0.0f || volume_ > 1.0f
                       ? "a volume in 0..1, found " + std::to_string(volume_)
                       : std::string();
        });
    }

    float volume() const { return volume_; }
    // Clamped to 0..1.
    void set_volume(float volume);
    float pitch() const { return pitch_; }
    // The playback rate. The clip in play follows it at once, from where it has got to, so a
    // car's looping engine bends with its speed; a one-shot keeps the pitch it started with.
    // At pitch 0 (or below) the clip stands still and never plays out.
    void set_pitch(float pitch);

    // Starts the clip from its beginning; warns and does nothing without a clip or while the
    // source is not active and enabled.
    void play();
    // Stops the clip and the one-shots.
    void stop();
    void pause();
    void unpause();
    // The clip (not the one-shots) is playing: started, not paused, not played out.
    bool is_playing() const;
    bool is_paused() const { return playing_ && paused_; }
    // Seconds into the clip, at its own rate.
    double playback_position() const;

    // Plays a clip once over whatever else plays, at volume × `volume_scale`.
    void play_one_shot(const Asset<SoundClip>& one_shot, float volume_scale = 1.0f);
    // By asset name, for content: "sounds/click.wav".
    void play_one_shot_named(std::string asset_name);

    int play_count() const { return play_count_; }
    int one_shot_count() const { return one_shot_count_; }
    // The name of the last one-shot's clip; empty before the first.
    const std::string& last_one_shot_clip() const { return last_one_shot_; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;
    // Takes its voices out whatever hooks ran, so the mixer never holds a freed source.
    ~AudioSource() override;

private:
    bool can_play(const char* what) const;
    void start_voice();
    double now() const;
    // The position before wrapping or clamping to the clip.
    double raw_position() const;

    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    // The clip of the current play, kept while `playing_` even if `clip` is changed.
    std::shared_ptr<const SoundClip> current_;
    bool playing_ = false;
    bool paused_ = false;
    // The pitch the current play moves at; a pitch below 0 (or NaN) moves it at 0.
    float rate_ = 1.0f;
    bool looping_ = false;
    // Clip position at real time `anchor_`; the position moves on at `rate_` unless paused.
    double position_ = 0;
    double anchor_ = 0;
    int play_count_ = 0;
    int one_shot_count_ = 0;
    std::string last_one_shot_;
};

}  // namespace engine
