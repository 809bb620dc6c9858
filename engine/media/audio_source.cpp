/*
 * Plays an object's clip and one-shots as voices in the shared mixer, with no work per frame. The
 * clip's progress is kept as a position, the real time it was taken at and a rate, from which
 * queries compute where playback is now. Starting and resuming add a voice, pausing and stopping
 * take it out, and a pitch change edits it in place.
 */
#include "engine/media/audio_source.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/log.h"
#include "engine/media/audio_mixer.h"
#include "engine/media/media_log_items.h"
#include "engine/world.h"

namespace engine {

namespace {
// Rounding margin of summed frame times, as the world uses for its waits.
constexpr double kTimeEpsilon = 1e-7;

// Clip seconds are divided by the rate: 3 seconds from time 10 at rate 1.5 end at 12. A rate of 0
// would divide by zero, so it never ends, like a loop.
double end_time(double start, double seconds, float rate, bool loop) {
    if (loop || rate <= 0.0f) return std::numeric_limits<double>::infinity();
    return start + seconds / rate;
}

float rate_of(float pitch) {
    return pitch > 0.0f ? pitch : 0.0f;
}
}  // namespace

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::set_pitch(float pitch) {
    pitch_ = pitch;
    const float rate = rate_of(pitch);
    if (!playing_ || rate == rate_) return;
    if (!paused_) {
        // Re-anchored now, so the position so far keeps the old rate and only what follows
        // takes the new one.
        position_ = playback_position();
        anchor_ = now();
    }
    // Set only now, since playback_position above needs the old rate. A 4-second clip started at
    // time 10 with pitch 1 and changed to pitch 2 at 11 gets position 1 and ends at 11 + 3 / 2 =
    // 12.5.
    rate_ = rate;
    if (Voice* v = mixer().clip_voice(*this)) {
        v->pitch = rate_;
        v->start_position = position_;
        v->started_at = anchor_;
        v->ends_at = end_time(anchor_, current_->duration() - position_, rate_, looping_);
    }
}

double AudioSource::now() const {
    const World* w = object().world();
    return w ? w->time().real_time() : 0.0;
}

bool AudioSource::can_play(const char* what) const {
    if (is_active_and_enabled()) return true;
    log().write(log_items::audio_inactive,
                std::string("AudioSource on \"") + object().path() + "\": cannot " + what +
                    " while the source is disabled or its object inactive");
    return false;
}

void AudioSource::play() {
    if (!can_play("play")) return;
    if (!clip) {
        log().write(log_items::audio_no_clip,
                    "AudioSource on \"" + object().path() + "\": play without a clip");
        return;
    }
    // A replay replaces the clip's voice instead of layering over it; one-shots go on.
    mixer().remove(*this, false);
    current_ = clip.shared();
    playing_ = true;
    paused_ = false;
    rate_ = rate_of(pitch_);
    looping_ = loop;
    position_ = 0;
    anchor_ = now();
    ++play_count_;
    start_voice();
}

// Reads the position, anchor, rate and loop flag, so callers set those first. The mixer gives a
// new serial each time, on resume too.
void AudioSource::start_voice() {
    mixer().add({.source = this,
                 .clip = current_,
                 .pitch = rate_,
                 .loop = looping_,
                 .ends_at = end_time(anchor_, current_->duration() - position_, rate_, looping_),
                 .start_position = position_,
                 .started_at = anchor_});
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0;
    current_.reset();
    mixer().remove(*this, true);
}

void AudioSource::pause() {
    if (!is_playing()) return;
    // Must come before paused_ is set: from then on raw_position returns the stored position_ as
    // it is.
    position_ = playback_position();
    paused_ = true;
    mixer().remove(*this, false);
}

void AudioSource::unpause() {
    if (!is_paused() || !can_play("resume")) return;
    paused_ = false;
    anchor_ = now();
    start_voice();
}

double AudioSource::raw_position() const {
    return paused_ ? position_ : position_ + (now() - anchor_) * rate_;
}

// A loop wraps, so 6 seconds into a 2.5-second clip reads 1. A clip that has played out reads its
// full length until stop or play.
double AudioSource::playback_position() const {
    if (!playing_) return 0;
    const double p = raw_position();
    const double length = current_->duration();
    if (looping_ && length > 0) return std::fmod(p, length);
    return std::min(p, length);
}

bool AudioSource::is_playing() const {
    if (!playing_ || paused_) return false;
    if (looping_ || rate_ <= 0.0f) return true;
    // playing_ stays true after the clip runs out, so its end is found here, by time.
    return raw_position() + kTimeEpsilon < current_->duration();
}

void AudioSource::play_one_shot(const Asset<SoundClip>& one_shot, float volume_scale) {
    if (!can_play("play a one-shot")) return;
    if (!one_shot) {
        log().write(log_items::audio_no_clip,
                    "AudioSource on \"" + object().path() + "\": one-shot without a clip");
        return;
    }
    ++one_shot_count_;
    last_one_shot_ = one_shot->name();
    // Taken from pitch_, because rate_ belongs to the clip's play and may be stale.
    const float rate = rate_of(pitch_);
    const double start = now();
    mixer().add({.source = this,
                 .clip = one_shot.shared(),
                 .volume_scale = volume_scale > 0.0f ? volume_scale : 0.0f,
                 .pitch = rate,
                 .one_shot = true,
                 .ends_at = end_time(start, one_shot->duration(), rate, false),
                 .started_at = start});
}

void AudioSource::play_one_shot_named(std::string asset_name) {
    play_one_shot(assets().get<SoundClip>(asset_name));
}

void AudioSource::on_enable() {
    if (play_on_awake && clip) play();
}

void AudioSource::on_disable() {
    stop();
}

void AudioSource::on_destroy() {
    stop();
}

AudioSource::~AudioSource() {
    mixer().remove(*this, true);
}

}  // namespace engine
