// A bay of the real parking level reached by the real vehicle: the bay flashes, confetti flies
// and the win sound plays, once, before the success panel; and the car's own effects are on it.
#include <gtest/gtest.h>

#include <string>

#include "engine/asset_store.h"
#include "engine/media/audio_source.h"
#include "engine/media/flash.h"
#include "engine/media/particle_system.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/mix_probe.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/state/first_run_seeding.h"
#include "platform/drive/vehicle_effects.h"
#include "tests/content/content_test_support.h"

namespace {

// Loads the parking scene from the shipped assets, presses its start panel, then moves the tagged
// car straight onto a bay's win line instead of driving it there. The fixture brings each test to
// that started level. One test follows a bay's cutscene object through time, from inactive to
// playing to finished, including a second arrival. The other only inspects the references held by
// the car's effects component. Object paths are built from this constant, so it must match the
// level's hierarchy.
constexpr const char* kBay = "/Level01/Bays/Bay0";

class Celebration : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(content_test::assets_root());
        h.world().scenes().set_build_list(
            engine::BuildList::load(content_test::assets_root() / "build.json"));
        engine::settings().set_int("Privacy", 1);
        engine::settings().set_int("openusername_Panel", 1);
        seed_missing_keys();
        engine::settings().set_int("mode", 4);
        engine::settings().set_int("parking_level", 1);
        h.world().scenes().load_scene_now(2);
        h.tick(2);
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a
        // level that was not started.
        ASSERT_TRUE(h.press("/Canvas/Start"));
        h.tick();
    }
    // Looks the car up by tag on each call, so the scene must already be loaded.
    engine::Object& car() { return *h.world().find_with_tag("Player"); }
    // Puts the car on the bay's win line.
    void reach_bay() {
        car().transform().set_position(
            h.object(std::string(kBay) + "/WinLine").transform().position());
        h.tick(2);
    }
    // The path is appended to the cutscene's: "" gives the system on the cutscene object itself,
    // "/Confetti" the one on its child.
    engine::ParticleSystem& confetti(const std::string& path) {
        return h.component<engine::ParticleSystem>(std::string(kBay) + "/Cutscene" + path);
    }
    engine::testing::Harness h;
};

}  // namespace

TEST_F(Celebration, ReachingTheBayFlashesItThrowsConfettiAndPlaysTheWinSoundOnce) {
    const std::string cutscene = std::string(kBay) + "/Cutscene";
    // Inactive and silent beforehand, so what is seen after the arrival was caused by it.
    ASSERT_FALSE(h.object(cutscene).active_in_hierarchy());
    EXPECT_TRUE(engine::testing::heard(h, "sounds/win.wav").empty());

    reach_bay();
    ASSERT_TRUE(h.object(cutscene).active_in_hierarchy());
    EXPECT_EQ(confetti("").live_particles(), 36);
    EXPECT_EQ(confetti("/Confetti").live_particles(), 28);
    const auto& flash = h.component<engine::Flash>(cutscene + "/Flash");
    EXPECT_TRUE(flash.lit());
    EXPECT_EQ(engine::testing::heard(h, "sounds/win.wav").size(), 1u);

    h.tick_real_seconds(0.3);
    EXPECT_FALSE(flash.lit()) << "between two blinks";
    h.tick_real_seconds(1.0);
    EXPECT_EQ(flash.flashes(), 3);
    EXPECT_FALSE(flash.lit()) << "over after its blinks";

    // The car touches the line again: nothing starts over.
    car().transform().set_position(car().transform().position() + glm::vec3(0, 0, -6));
    // These ticks let the world see the car off the line; without them the two moves would cancel
    // out and there would be no second arrival to test.
    h.tick(2);
    reach_bay();
    EXPECT_EQ(confetti("").play_count(), 1);
    EXPECT_EQ(confetti("/Confetti").play_count(), 1);
    EXPECT_EQ(h.component<engine::AudioSource>(cutscene).play_count(), 1);
    // With the earlier 0.3 and 1.0, about 5.1 real seconds since the first arrival.
    h.tick_real_seconds(3.8);
    EXPECT_EQ(confetti("").live_particles(), 0) << "the confetti has come down";
    EXPECT_TRUE(h.object("/Canvas/Success").active_in_hierarchy()) << "the panel after the wait";
}

TEST_F(Celebration, TheRealVehicleCarriesItsEffects) {
    const auto* effects = car().get_component<drive::VehicleEffects>();
    ASSERT_NE(effects, nullptr);
    EXPECT_NE(effects->skid_marks.get(), nullptr);
    EXPECT_NE(effects->dust.get(), nullptr);
    EXPECT_NE(effects->sparks.get(), nullptr);
    // Fatal, because the next line dereferences it.
    ASSERT_NE(effects->bump_sound.get(), nullptr);
    EXPECT_EQ(effects->bump_sound->clip.name(), "sounds/bump.wav");
}
