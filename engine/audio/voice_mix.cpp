/*
 * Mixes clips into interleaved stereo floats in three steps. take_snapshot() works out from game
 * time where each voice should be, merge_snapshot() matches those voices by serial to the ones
 * playing, and mix_voices() resamples and sums them, moving their cursors. Positions are
 * fractional clip frames, so they do not depend on the output rate. A finished voice stays in the
 * playing list until a snapshot no longer has it, which keeps it from starting again.
 */
#include "engine/audio/voice_mix.h"

#include <algorithm>
#include <cmath>

#include "engine/media/audio_mixer.h"
#include "engine/media/audio_source.h"

namespace engine::audio {

namespace {

// Mute wins over both volumes, and a negative product becomes 0, the value mix_voices() tests for
// to skip the mixing.
float gain_of(const Voice& v) {
    float gain = v.volume_scale;
    if (v.source) gain = v.source->mute ? 0.0f : gain * v.source->volume();
    return gain > 0.0f ? gain : 0.0f;  // NaN too
}

// Clip frames between two cursors, the short way round a loop.
double drift(const MixVoice& a, const MixVoice& b) {
    double d = std::abs(a.position - b.position);
    const auto frames = static_cast<double>(a.clip->frame_count());
    // In a loop of 1000 frames, cursors at 990 and 10 are 980 apart directly but 20 across the
    // seam.
    if (a.loop && frames > 0) {
        d = std::fmod(d, frames);
        d = std::min(d, frames - d);
    }
    return d;
}

// Moves a cursor on by `frames` clip frames without sounding it.
void advance(MixVoice& v, double frames) {
    const auto length = static_cast<double>(v.clip->frame_count());
    v.position += frames;
    if (v.position < length) return;
    if (v.loop && length > 0)
        v.position = std::fmod(v.position, length);
    else
        v.finished = true;
}

// Adds one voice to the buffer by linear interpolation: at position 2.25, with samples 100 and 200
// in frames 2 and 3, it reads 125. The clip must not be empty, which mix_voices() checks, as
// wrapping needs a length above 0.
void mix_one(MixVoice& v, std::span<float> out, double step) {
    const std::vector<std::int16_t>& samples = v.clip->samples();
    const std::size_t length = v.clip->frame_count();
    const auto channels = static_cast<std::size_t>(v.clip->channels());
    // A mono clip feeds its one channel to both sides; channels beyond the second are not heard.
    const std::size_t right = channels > 1 ? 1 : 0;
    const float gain = v.gain / 32768.0f;
    const auto end = static_cast<double>(length);
    double pos = v.position;
    for (std::size_t i = 0; i + 1 < out.size(); i += 2) {
        if (pos >= end) {
            if (!v.loop) {
                v.finished = true;
                break;
            }
            pos = std::fmod(pos, end);
        }
        const auto at = static_cast<std::size_t>(pos);
        const auto frac = static_cast<float>(pos - static_cast<double>(at));
        // The frame after the last is the first again in a loop; a one-time clip holds its last.
        const std::size_t next = at + 1 < length ? at + 1 : (v.loop ? 0 : at);
        const std::int16_t* a = &samples[at * channels];
        const std::int16_t* b = &samples[next * channels];
        const float l = static_cast<float>(a[0]) + (static_cast<float>(b[0] - a[0])) * frac;
        const float r =
            static_cast<float>(a[right]) + (static_cast<float>(b[right] - a[right])) * frac;
        out[i] += l * gain;
        out[i + 1] += r * gain;
        pos += step;
    }
    v.position = pos;
}

}  // namespace

void take_snapshot(const AudioMixer& mixer, double real_time, std::vector<MixVoice>& out) {
    out.clear();
    for (const Voice& v : mixer.voices()) {
        if (!v.clip) continue;
        // Started 2 s ago from 0 at pitch 1.5, a voice is at 3 s: a 2 s loop wraps to 1 s, a
        // one-time clip stops at 2 s.
        double seconds = v.start_position + std::max(0.0, real_time - v.started_at) * v.pitch;
        const double length = v.clip->duration();
        seconds = v.loop && length > 0 ? std::fmod(seconds, length) : std::min(seconds, length);
        out.push_back({.serial = v.serial,
                       .clip = v.clip,
                       .gain = gain_of(v),
                       .pitch = v.pitch > 0.0f ? v.pitch : 0.0f,
                       .loop = v.loop,
                       .position = seconds * v.clip->sample_rate()});
    }
}

void merge_snapshot(std::vector<MixVoice>& playing, std::span<const MixVoice> snapshot) {
    for (MixVoice& p : playing) p.kept = false;
    for (const MixVoice& s : snapshot) {
        const auto it = std::find_if(playing.begin(), playing.end(),
                                     [&](const MixVoice& p) { return p.serial == s.serial; });
        if (it == playing.end()) {
            MixVoice& added = playing.emplace_back(s);
            added.kept = true;
            added.finished = false;
            continue;
        }
        it->kept = true;
        it->gain = s.gain;
        it->pitch = s.pitch;
        // Small gaps between game time and the output's cursor are left alone, as moving the
        // cursor makes an audible jump. Scaling by pitch and sample rate turns the limit into clip
        // frames.
        const double tolerance = kResyncSeconds * s.pitch * s.clip->sample_rate();
        if (!it->finished && drift(*it, s) > tolerance) it->position = s.position;
    }
    std::erase_if(playing, [](const MixVoice& p) { return !p.kept; });
}

void mix_voices(std::span<MixVoice> voices, std::span<float> out, int output_rate) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::size_t frames = out.size() / 2;
    for (MixVoice& v : voices) {
        if (v.finished || !v.clip) continue;
        if (v.clip->frame_count() == 0) {
            v.finished = !v.loop;
            continue;
        }
        // A voice at rate 0 stands still; a held sample would only be an offset, not a sound.
        if (!(v.pitch > 0.0f) || output_rate <= 0) continue;
        // A 44100 Hz clip at pitch 1 on a 48000 Hz output moves 0.91875 clip frames per output
        // frame.
        const double step =
            static_cast<double>(v.pitch) * v.clip->sample_rate() / static_cast<double>(output_rate);
        // Muted voices go on playing, unheard, so they are where the game thinks when unmuted.
        if (v.gain == 0.0f)
            advance(v, step * static_cast<double>(frames));
        else
            mix_one(v, out, step);
    }
    // Clamped after the whole sum, since several voices together can pass 1.
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
}

// Scaling by 32767 keeps 1.0 in range, whereas 32768 would not fit in a signed 16-bit sample.
void to_s16(std::span<const float> in, std::span<std::int16_t> out) {
    const std::size_t n = std::min(in.size(), out.size());
    for (std::size_t i = 0; i < n; ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(in[i], -1.0f, 1.0f) * 32767.0f));
}

}  // namespace engine::audio
