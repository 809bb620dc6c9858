/*
 * Checks that a snapshot of the engine's mixer carries what the output needs for a voice: position
 * in clip frames, gain, pitch and serial. Audio sources play in small scenes, the harness advances
 * the game's clock, and snapshot() reads the mixer at that clock. The second test goes further: it
 * merges snapshots into a list that lives on between them and mixes from it, so it follows a
 * change from a component to the output's cursor.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio_fixture.h"
#include "engine/audio/voice_mix.h"
#include "engine/media/audio_mixer.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/physics_driver.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/drive_components.h"

using engine::audio::MixVoice;
using engine::testing::Harness;

namespace {

std::vector<MixVoice> snapshot(Harness& h) {
    std::vector<MixVoice> out;
    engine::audio::take_snapshot(engine::mixer(), h.time().real_time(), out);
    return out;
}

}  // namespace

TEST(AudioSnapshot, CarriesTheGamesPositionAndReadsVolumeAndMuteLive) {
    Harness h;
    h.load_scene(audio_test::source_scene(R"({"loop": true, "play_on_awake": false})"));
    auto& source = audio_test::source(h);
    audio_test::play(source, audio_test::tone(0.5));
    source.play_one_shot(audio_test::tone(1.0), 0.5f);
    h.tick(45);  // 0.75 s

    auto voices = snapshot(h);
    // Voices are indexed in the order they were started: 0 is the looping clip, 1 the one-shot.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NEAR(voices[0].position, source.playback_position() * 8000, 1e-6);
    EXPECT_NEAR(voices[0].position, 0.25 * 8000, 1e-6) << "0.75 s into a 0.5 s loop";
    EXPECT_NEAR(voices[1].position, 0.75 * 8000, 1e-6);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.5f) << "the one-shot's scale";

    // No tick runs between these changes and the snapshots, so the new values must be read from
    // the source itself. The one-shot's own scale still multiplies the volume: 0.5 × 0.4 = 0.2.
    source.set_volume(0.4f);
    voices = snapshot(h);
    EXPECT_FLOAT_EQ(voices[0].gain, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].gain, 0.2f);
    source.mute = true;
    voices = snapshot(h);
    EXPECT_EQ(voices[0].gain, 0.0f);
    EXPECT_EQ(voices[1].gain, 0.0f);
}

// The car's looping engine is one play whose pitch follows the speed: the output hears it
// bend, without a restart, at the rate the game's clock has it.
TEST(AudioSnapshot, EnginePitchFollowsTheCarsSpeedLive) {
    drive::register_components();
    Harness h;
    h.set_delta(0.02);
    h.load_scene(R"({"name": "Flat", "objects": [{"name": "Car", "components": [
        {"type": "RigidBody", "fields": {"drag": 0, "angular_drag": 0}},
        {"type": "BoxCollider", "fields": {"size": [1.8, 1.4, 4.2]}},
        {"type": "AudioSource", "fields": {"loop": true, "play_on_awake": false}},
        {"type": "CarController", "fields": {"engine_sound": "/Car:AudioSource",
            "min_engine_pitch": 0.5, "max_engine_pitch": 2}}]}]})");
    h.tick();
    auto& source = audio_test::source(h);
    audio_test::play(source, audio_test::tone(2.0));
    auto& car = h.component<drive::CarController>("/Car");
    engine::testing::step_physics(h, 5);

    std::vector<MixVoice> playing;
    auto voices = snapshot(h);
    engine::audio::merge_snapshot(playing, voices);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_FLOAT_EQ(playing[0].pitch, 0.5f) << "idle";
    const std::uint64_t serial = playing[0].serial;

    // Half the top speed, with km/h divided by 3.6 to give m/s.
    h.component<engine::RigidBody>("/Car").set_velocity({0, 0, car.max_speed_kmh() / 3.6f / 2});
    const double before = source.playback_position();
    engine::testing::step_physics(h, 10);
    EXPECT_GT(source.pitch(), 1.0f);
    // Ten steps of 0.02 s make 0.2 s of game time, which advances the clip by 0.2 × pitch.
    EXPECT_NEAR(source.playback_position() - before, 0.2 * source.pitch(), 0.02)
        << "the clip's clock runs at the new pitch from the change on";

    voices = snapshot(h);
    engine::audio::merge_snapshot(playing, voices);
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].serial, serial) << "the same play, not a new one";
    EXPECT_FLOAT_EQ(playing[0].pitch, source.pitch());
    // Checked on the snapshot, not on playing: a merge may keep the output's own cursor, which
    // need not equal the game's position.
    EXPECT_NEAR(voices[0].position, source.playback_position() * 8000, 1e-6);

    // 480 output frames at 48 kHz are 10 ms: the cursor moves pitch × 80 clip frames.
    const double from = playing[0].position;
    std::vector<float> out(2 * 480);
    engine::audio::mix_voices(playing, out, 48000);
    EXPECT_NEAR(playing[0].position - from, source.pitch() * 80, 1e-6);
}
