#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/CarSelection.h"
#include "frontend/register_frontend.h"
#include "game/state/GameManger.h"
#include "game/state/GameStarter.h"
#include "tests/admediation/fake_ads.h"

namespace {

namespace fs = std::filesystem;

// The game's boot and gameplay scenes and the front end's combined menu scene read from one
// asset folder: asset names may not leave their folder, so both fixture folders are merged into a
// scratch copy.
class FrontEndFlow : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        // One folder per process: the dev and sanitizer suites may run at the same time.
        root = fs::path(::testing::TempDir()) / ("front_end_assets_" + std::to_string(getpid()));
        fs::remove_all(root);
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(QD_GAME_DATA_DIR, root, options);
        fs::copy(QD_TEST_DATA_DIR, root, options);
        engine::assets().set_root(root);
        h.world().scenes().set_build_list(engine::BuildList::load(root / "front_end_build.json"));
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Ticks, giving the background scene reader time, until the scene with this build index is
    // the active one; false after five seconds.
    bool tick_until_scene(int index) {
        for (int i = 0; i < 5000 && h.world().scenes().active_scene_index() != index; ++i) {
            h.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return h.world().scenes().active_scene_index() == index;
    }
    void press(const char* path) {
        ASSERT_TRUE(h.press(path)) << path;
        h.tick();
    }
    bool shown(const char* path) { return h.object(path).active_in_hierarchy(); }
    int stored(const char* key) { return engine::settings().get_int(key); }

    fs::path root;
    engine::testing::Harness h;
    fake_ads::FakeNetworks nets;
};

// Step                  | Pressed                                   | Then
// ----------------------|-------------------------------------------|----------------------------
// consent on boot scene | /Canvas/Consent/Yes                       | menu scene (index 1)
// menu's Play           | /Canvas/Main/Play                         | showroom on vehicle 1
// vehicle 2 bought      | /Canvas/Vehicles/Next, Page2/Locked/Buy   | 300 coins off, unlocked
// vehicle 2 confirmed   | /Canvas/Vehicles/Page2/Unlocked/Continue  | mode panel
// mode 4                | /Canvas/Modes/Mode4                       | parking level screen
// level 2               | /Canvas/ParkingLevels/Unlocked/U2         | stored, Play shown
// Play                  | /Canvas/ParkingLevels/Play                | gameplay scene (index 2)
TEST_F(FrontEndFlow, ConsentMenuVehicleModeAndLevelLeadToThePlacedLevel) {
    // A player with 1,000 coins who has won the first parking level.
    engine::settings().set_int("coins", 1000);
    engine::settings().set_int("Parking_level", 2);
    h.world().scenes().load_scene_now(0);
    h.tick();
    press("/Canvas/Consent/Yes");
    EXPECT_EQ(stored("GDPR_CONSENT"), 1);
    ASSERT_TRUE(tick_until_scene(1));
    h.tick();
    ASSERT_TRUE(shown("/Canvas/Main"));

    press("/Canvas/Main/Play");
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page1"));
    press("/Canvas/Vehicles/Next");
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page2/Locked"));
    press("/Canvas/Vehicles/Page2/Locked/Buy");
    EXPECT_EQ(stored("coins"), 700);
    EXPECT_EQ(stored("gun_no"), 2);
    press("/Canvas/Vehicles/Page2/Unlocked/Continue");
    EXPECT_FALSE(shown("/Canvas/Vehicles"));
    ASSERT_TRUE(shown("/Canvas/Modes"));

    press("/Canvas/Modes/Mode4");
    h.tick_seconds(0.5);  // the mode's screen opens after a short delay
    EXPECT_EQ(stored("mode"), 4);
    ASSERT_TRUE(shown("/Canvas/ParkingLevels"));
    EXPECT_FALSE(shown("/Canvas/ParkingLevels/Locked/L2"));
    EXPECT_FALSE(shown("/Canvas/ParkingLevels/Play"));
    press("/Canvas/ParkingLevels/Unlocked/U2");
    EXPECT_EQ(stored("parking_level"), 2);
    EXPECT_TRUE(shown("/Canvas/ParkingLevels/Glow/G2"));
    ASSERT_TRUE(shown("/Canvas/ParkingLevels/Play"));
    press("/Canvas/ParkingLevels/Play");
    ASSERT_TRUE(tick_until_scene(2));
    h.tick();

    ASSERT_TRUE(GameStarter::instance);
    EXPECT_EQ(GameStarter::instance->level_no, 2);
    EXPECT_NE(h.world().find("/ParkingLevel"), nullptr) << "level 2's template";
    EXPECT_EQ(h.world().find("/PassengerLevel"), nullptr);
    // The car screen was never opened: car 0, whose record is authored as selected, is placed.
    EXPECT_EQ(CarSelection::currentCar, 0);
    const engine::Object* vehicle = h.world().find_with_tag("Player");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(vehicle->name(), "Bus");
    EXPECT_EQ(GameManger::gun_no, 2) << "the vehicle bought and confirmed";
}

}  // namespace
