/*
 * Plays the mixer's voices through SDL, which pulls samples on its own thread by calling back into
 * fill(). Once a frame update() copies the voices into a snapshot and merges it into playing_, the
 * list that fill() mixes from and whose cursors it moves. Both threads use that list, so mutex_
 * guards it, while the peak travels back through an atomic. open() must succeed before the device
 * is used.
 */
#include "engine/audio/sdl_output.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <vector>

#include "engine/audio/voice_mix.h"
#include "engine/media/audio_mixer.h"
#include "engine/world.h"

namespace engine::audio {

namespace {

constexpr int kPreferredRate = 48000;
// 1024 frames at 48000 Hz is about 21 ms of sound per callback.
constexpr Uint16 kBufferFrames = 1024;

float peak_of(std::span<const float> samples) {
    float peak = 0.0f;
    for (const float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

class SdlOutput final : public AudioDevice {
public:
    SdlOutput() = default;
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    // Also cleans up after an open() that failed halfway: id_ 0 means no device, and subsystem_
    // tells whether there is an initialisation to undo.
    ~SdlOutput() override {
        // Closing waits for a callback in progress, so nothing below is in use after it.
        if (id_ != 0) SDL_CloseAudioDevice(id_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        subsystem_ = true;
        SDL_AudioSpec want{};
        want.freq = kPreferredRate;
        want.format = AUDIO_F32SYS;
        want.channels = 2;
        want.samples = kBufferFrames;
        want.callback = &SdlOutput::callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // Rate and format may differ from the request but the channel count may not, since the
        // mixer writes interleaved stereo; SDL converts for other layouts.
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                  SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_FORMAT_CHANGE);
        if (id_ != 0 && have.format != AUDIO_F32SYS && have.format != AUDIO_S16SYS) {
            // The output's own format is neither of ours: let SDL convert from float.
            SDL_CloseAudioDevice(id_);
            id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        }
        if (id_ == 0) {
            error = SDL_GetError();
            return false;
        }
        format_ = {have.freq, have.channels, have.format == AUDIO_F32SYS};
        // Sized for one callback: 1024 stereo frames need 2048 floats.
        if (!format_.float_samples)
            scratch_.resize(static_cast<std::size_t>(have.samples) * have.channels);
        // The device opens paused. Starting it comes last because the callback reads format_ and
        // scratch_, which must be set by then.
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

    void update(const World& world) override {
        // Built outside the lock, so the audio thread waits only for the merge.
        take_snapshot(mixer(), world.time().real_time(), snapshot_);
        const std::lock_guard lock(mutex_);
        merge_snapshot(playing_, snapshot_);
    }

    bool is_open() const override { return true; }
    OutputFormat format() const override { return format_; }
    float peak() const override { return peak_.load(std::memory_order_relaxed); }

private:
    static void callback(void* self, Uint8* stream, int bytes) {
        static_cast<SdlOutput*>(self)->fill(stream, static_cast<std::size_t>(bytes));
    }

    // On the audio thread: reads nothing but the voices merged in by update().
    void fill(Uint8* stream, std::size_t bytes) {
        const std::lock_guard lock(mutex_);
        if (format_.float_samples) {
            const std::span out(reinterpret_cast<float*>(stream), bytes / sizeof(float));
            mix_voices(playing_, out, format_.sample_rate);
            peak_.store(peak_of(out), std::memory_order_relaxed);
            return;
        }
        const std::span out(reinterpret_cast<std::int16_t*>(stream), bytes / sizeof(std::int16_t));
        float peak = 0.0f;
        // Leaves silence if scratch_ has no room for a frame and the loop below never runs.
        std::fill(out.begin(), out.end(), std::int16_t{0});
        // In whole stereo frames, so each part mixes from where the last left off.
        const std::size_t part = scratch_.size() - scratch_.size() % 2;
        // With 2048 floats of scratch, a buffer of 5000 samples is mixed in parts of 2048, 2048
        // and 904.
        for (std::size_t at = 0; part > 0 && at < out.size(); at += part) {
            const std::size_t n = std::min(part, out.size() - at);
            const std::span mixed(scratch_.data(), n);
            mix_voices(playing_, mixed, format_.sample_rate);
            to_s16(mixed, out.subspan(at, n));
            peak = std::max(peak, peak_of(mixed));
        }
        peak_.store(peak, std::memory_order_relaxed);
    }

    SDL_AudioDeviceID id_ = 0;
    bool subsystem_ = false;
    OutputFormat format_;
    // Main thread only.
    std::vector<MixVoice> snapshot_;
    std::mutex mutex_;
    // Under `mutex_`: the voices the output is hearing, with their cursors.
    std::vector<MixVoice> playing_;
    // Audio thread only: the float mix of a 16-bit output.
    std::vector<float> scratch_;
    std::atomic<float> peak_{0.0f};
};

}  // namespace

std::unique_ptr<AudioDevice> open_sdl_output(std::string& error) {
    auto output = std::make_unique<SdlOutput>();
    // Dropping the failed output runs its destructor; SDL's reason has already been copied into
    // error.
    if (!output->open(error)) return nullptr;
    return output;
}

}  // namespace engine::audio
