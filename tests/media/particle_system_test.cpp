/*
 * Checks when a particle effect counts as playing: for its duration in game time, or until stopped
 * or deactivated if it loops. Two effects from one scene cover the two modes, and time is advanced
 * through the harness between checks.
 */
#include <gtest/gtest.h>

#include "engine/media/particle_system.h"
#include "engine/testing/harness.h"
#include "engine/testing/media_probe.h"

using engine::testing::Harness;

namespace {

class Particles : public ::testing::Test {
protected:
    // Dust must be started by hand and ends after 1 s. Smoke leaves out play_on_awake and still
    // starts with the scene, so playing on awake is the default.
    void SetUp() override {
        h.load_scene(R"({"name": "s", "objects": [
            {"name": "Dust", "components": [{"type": "ParticleSystem", "fields": {
                "duration": 1, "play_on_awake": false}}]},
            {"name": "Smoke", "components": [{"type": "ParticleSystem", "fields": {
                "duration": 0.5, "looping": true}}]}]})");
    }
    engine::ParticleSystem& dust() { return h.component<engine::ParticleSystem>("/Dust"); }
    Harness h;
};

}  // namespace

TEST_F(Particles, PlayRunsForItsDurationOfGameTime) {
    EXPECT_FALSE(engine::testing::particles_playing(h, "/Dust"));
    dust().play();
    EXPECT_TRUE(dust().is_playing());
    // The scaled time adds up as 0.5 + 0.45 + 0.05 = 1 s; the 120 ticks at scale zero add nothing.
    h.tick_seconds(0.5);
    h.time().set_time_scale(0);
    h.tick(120);
    EXPECT_TRUE(dust().is_playing()) << "paused game time does not use it up";
    h.time().set_time_scale(1);
    h.tick_seconds(0.45);
    EXPECT_TRUE(dust().is_playing());
    h.tick_seconds(0.05);
    EXPECT_FALSE(dust().is_playing()) << "over by itself after one second of game time";

    // Playing again while already playing still counts, which makes three with the first play
    // above.
    dust().play();
    dust().play();
    EXPECT_EQ(engine::testing::particle_plays(h, "/Dust"), 3);
    EXPECT_TRUE(dust().call("Stop"));
    EXPECT_FALSE(dust().is_playing());
}

TEST_F(Particles, LoopingPlaysOnAwakeUntilStoppedOrDisabled) {
    auto& smoke = h.component<engine::ParticleSystem>("/Smoke");
    EXPECT_TRUE(smoke.is_playing()) << "plays on awake";
    h.tick_seconds(3);
    EXPECT_TRUE(smoke.is_playing());
    h.object("/Smoke").set_active(false);
    EXPECT_FALSE(smoke.is_playing());
    // Ignored while the object is inactive, so the count stays at 1 until reactivation starts the
    // effect a second time.
    smoke.play();
    EXPECT_EQ(smoke.play_count(), 1) << "an inactive effect does not play";
    h.object("/Smoke").set_active(true);
    EXPECT_TRUE(smoke.is_playing());
    EXPECT_EQ(smoke.play_count(), 2);
}
