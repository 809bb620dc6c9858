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

double end_time(double start, double seconds, float rate, bool loop) {
    if (loop || rate <= 0.0f) return std::numeric_limits<double>::infinity();
    return start + seconds / rate;
}
}  // namespace

void AudioSource::set_volume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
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
    mixer().remove(*this, false);
    current_ = clip.shared();
    playing_ = true;
    paused_ = false;
    rate_ = std::max(pitch, 0.0f);
    looping_ = loop;
    position_ = 0;
    anchor_ = now();
    ++play_count_;
    start_voice();
}

void AudioSource::start_voice() {
    mixer().add({this, current_, 1.0f, rate_, looping_, false,
                 end_time(anchor_, current_->duration() - position_, rate_, looping_)});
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

double AudioSource::playback_position() const {
    if (!playing_) return 0;
    double p = position_;
    if (!paused_) p += (now() - anchor_) * rate_;
    const double length = current_->duration();
    if (looping_ && length > 0) return std::fmod(p, length);
    return std::min(p, length);
}

bool AudioSource::is_playing() const {
    if (!playing_ || paused_) return false;
    if (looping_ || rate_ <= 0.0f) return true;
    return position_ + (now() - anchor_) * rate_ + kTimeEpsilon < current_->duration();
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
    const float rate = std::max(pitch, 0.0f);
    mixer().add({this, one_shot.shared(), std::max(volume_scale, 0.0f), rate, false, true,
                 end_time(now(), one_shot->duration(), rate, false)});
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
