// One output buffer (1024 stereo frames at 48 kHz, 21 ms of sound) mixed from 16 voices of
// 44.1 kHz clips at assorted pitches, the half mono and half stereo; and the main thread's
// per-frame share: a snapshot of 16 voices of the mixer merged into the output's list.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/voice_mix.h"
#include "engine/media/audio_mixer.h"

namespace {

constexpr int kVoices = 16;
constexpr int kBufferFrames = 1024;

std::shared_ptr<const engine::SoundClip> clip(int channels) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(44100 * channels));
    for (std::size_t k = 0; k < samples.size(); ++k)
        samples[k] = static_cast<std::int16_t>((k * 37) % 20000 - 10000);
    return std::make_shared<engine::SoundClip>("c", channels, 44100, std::move(samples));
}

std::vector<engine::audio::MixVoice> voices() {
    std::vector<engine::audio::MixVoice> out;
    const auto mono = clip(1);
    const auto stereo = clip(2);
    for (int i = 0; i < kVoices; ++i)
        out.push_back({.serial = static_cast<std::uint64_t>(i + 1),
                       .clip = i % 2 ? stereo : mono,
                       .gain = 0.5f,
                       .pitch = 0.75f + 0.1f * static_cast<float>(i),
                       .loop = true});
    return out;
}

void MixOneBuffer(benchmark::State& state) {
    auto playing = voices();
    std::vector<float> out(2 * kBufferFrames);
    for (auto _ : state) {
        engine::audio::mix_voices(playing, out, 48000);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBufferFrames);
}
BENCHMARK(MixOneBuffer);

void SnapshotAndMerge(benchmark::State& state) {
    engine::AudioMixer mixer;
    const auto mono = clip(1);
    for (int i = 0; i < kVoices; ++i) mixer.add({.clip = mono, .loop = true});
    std::vector<engine::audio::MixVoice> snapshot;
    std::vector<engine::audio::MixVoice> playing;
    double now = 0;
    for (auto _ : state) {
        now += 1.0 / 60;
        engine::audio::take_snapshot(mixer, now, snapshot);
        engine::audio::merge_snapshot(playing, snapshot);
        benchmark::DoNotOptimize(playing.data());
    }
}
BENCHMARK(SnapshotAndMerge);

}  // namespace
