/*
 * Plays a looping tone from a harness world through the audio output and judges the result by the
 * output's peak level. SDL's driver is chosen through the environment before open_audio runs, so
 * no sound hardware is needed. The second test covers a missing driver and a muted start, where
 * the device must exist but stay closed and silent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "audio_fixture.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/audio_log_items.h"

using engine::LogLevel;
using engine::audio::open_audio;
using engine::testing::Harness;

namespace {

// Ticks the world and hands the output its voices until the output's level passes the test, or
// two seconds have gone by; the dummy driver mixes on its own thread at its own pace.
template <class Pred>
bool until_level(Harness& h, engine::audio::AudioDevice& device, Pred pred) {
    // Polls because a change to the source reaches the peak only after a tick, an update and a
    // later mix on the other thread; the short sleep gives that thread time to run.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < deadline) {
        h.tick();
        device.update(h.world());
        if (pred(device.peak())) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

TEST(AudioDevice, PlaysTheMixerThroughAnOutputAndFallsSilentOnStop) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Harness h;
    h.load_scene(audio_test::source_scene(R"({"loop": true, "play_on_awake": false})"));
    auto& source = audio_test::source(h);
    audio_test::play(source);

    const auto device = open_audio(false);
    ASSERT_TRUE(device->is_open());
    EXPECT_TRUE(h.log().has(engine::log_items::audio_output_opened, "dummy"));
    EXPECT_EQ(device->format().channels, 2);
    EXPECT_GT(device->format().sample_rate, 0);

    // The tone's samples are 16384 of 32768, so 0.5 in scale, and half volume makes the peak 0.25.
    // It must therefore pass 0.2 yet stay within 0.26.
    source.set_volume(0.5f);
    EXPECT_TRUE(until_level(h, *device, [](float peak) { return peak > 0.2f; }))
        << "a half-volume, half-scale tone reaches the output";
    EXPECT_LE(device->peak(), 0.26f);
    source.mute = true;
    EXPECT_TRUE(until_level(h, *device, [](float peak) { return peak == 0.0f; })) << "muted";
    // The tone has to return without another play(), so muting must leave the source playing.
    source.mute = false;
    EXPECT_TRUE(until_level(h, *device, [](float peak) { return peak > 0.2f; }));
    source.stop();
    EXPECT_TRUE(until_level(h, *device, [](float peak) { return peak == 0.0f; })) << "stopped";
    EXPECT_TRUE(h.log().lines(LogLevel::Error).empty());
}

TEST(AudioDevice, NoOutputOrMuteMeansSilenceNotFailure) {
    struct Case {
        const char* driver;
        bool mute;
        engine::LogItem logged;
        const char* says;
    };
    for (const Case& c :
         {Case{"no-such-driver", false, engine::log_items::audio_output_unavailable,
               "no audio output"},
          Case{"dummy", true, engine::log_items::audio_output_muted, "sound is off"}}) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_AUDIODRIVER", c.driver, 1);
        Harness h;
        h.load_scene(audio_test::source_scene(R"({"loop": true})"));
        audio_test::play(audio_test::source(h));
        const auto device = open_audio(c.mute);
        ASSERT_NE(device, nullptr);
        EXPECT_FALSE(device->is_open());
        EXPECT_EQ(device->format().sample_rate, 0);
        h.tick();
        // A closed device must still accept updates, so callers need no special case for silence.
        device->update(h.world());
        EXPECT_EQ(device->peak(), 0.0f);
        EXPECT_EQ(h.log().count(c.logged), 1u);
        EXPECT_TRUE(h.log().has(c.logged, c.says));
        EXPECT_TRUE(h.log().lines(LogLevel::Error).empty());
    }
}
