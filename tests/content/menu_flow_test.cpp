// The real boot and menu scenes played through their buttons: consent, the driver's name, a
// vehicle bought and confirmed, the parking mode's level 1 started, the night mode's level 1
// played to its bay, the snow mode's level 1 to its last drop; and the racing mode, whose scene
// is not built yet, ends in a "Coming soon" state instead of a load.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/asset_store.h"
#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"
#include "frontend/CarSelection.h"
#include "frontend/register_frontend.h"
#include "game/hud/ingamegui.h"
#include "game/hud/snowingamegui.h"
#include "game/state/GameManager1.h"
#include "game/state/GameManger.h"
#include "game/state/Timer.h"
#include "tests/content/content_test_support.h"

namespace {

class MenuFlow : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(content_test::assets_root());
        h.world().scenes().set_build_list(
            engine::BuildList::load(content_test::assets_root() / "build.json"));
    }
    // Ticks, giving the background scene reader time, until this build index is active.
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
    // The message on show, or "" when none is.
    std::string toast() {
        return shown("/Canvas/Toast/Panel")
                   ? h.component<engine::ui::Text>("/Canvas/Toast/Panel/Text").text
                   : "";
    }
    int stored(const char* key) { return engine::settings().get_int(key); }
    // From a fresh install through the consent screen to the menu's main panel.
    void boot_to_menu() {
        h.world().scenes().load_scene_now(0);
        h.tick();
        ASSERT_TRUE(shown("/Canvas/Consent"));
        EXPECT_FALSE(shown("/Canvas/Loading"));
        press("/Canvas/Consent/Card/Yes");
        EXPECT_EQ(stored("Privacy"), 1);
        ASSERT_TRUE(tick_until_scene(1));
        h.tick();
        ASSERT_TRUE(shown("/Canvas/Main"));
    }
    void open_modes() {
        press("/Canvas/Main/Play");
        press("/Canvas/Vehicles/Page1/Unlocked/Continue");
        ASSERT_TRUE(shown("/Canvas/Modes"));
    }

    engine::testing::Harness h;
};

TEST_F(MenuFlow, ConsentNameVehicleAndParkingLevelOneStartScene2) {
    boot_to_menu();
    EXPECT_EQ(stored("coins"), 100) << "seeded on the first visit";
    ASSERT_TRUE(shown("/Canvas/UserName")) << "no name confirmed yet";
    h.component<engine::ui::InputField>("/Canvas/UserName/Card/Name").set_text("Ada");
    press("/Canvas/UserName/Card/Confirm");
    EXPECT_EQ(engine::settings().get_string("username"), "Ada");
    EXPECT_FALSE(shown("/Canvas/UserName"));

    // The showroom opens on the free starter; the next vehicle costs more than 100 coins.
    press("/Canvas/Main/Play");
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page1/Unlocked"));
    press("/Canvas/Vehicles/Next");
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page2/Locked"));
    EXPECT_EQ(CarSelection::currentCar, 1) << "the car screen browses in step";
    press("/Canvas/Vehicles/Page2/Locked/Buy");
    EXPECT_EQ(stored("coins"), 100) << "400 coins needed";
    EXPECT_TRUE(shown("/Canvas/Vehicles/Page2/Locked"));
    EXPECT_EQ(toast(), "Not enough coins");
    h.tick_real_seconds(2.1);
    EXPECT_EQ(toast(), "") << "gone by itself";

    engine::settings().set_int("coins", 1000);
    h.component<engine::ui::Text>("/Canvas/TopBar/Coins/Amount").text = "1000";
    press("/Canvas/Vehicles/Page2/Locked/Buy");
    EXPECT_EQ(stored("coins"), 600);
    EXPECT_EQ(stored("gun_no"), 2);
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page2/Unlocked"));
    press("/Canvas/Vehicles/Page2/Unlocked/Continue");
    EXPECT_EQ(GameManger::gun_no, 2);
    EXPECT_FALSE(shown("/Canvas/Vehicles"));
    ASSERT_TRUE(shown("/Canvas/Modes"));

    press("/Canvas/Modes/Mode4");
    h.tick_seconds(0.6);
    EXPECT_EQ(stored("mode"), 4);
    ASSERT_TRUE(shown("/Canvas/ParkingLevels"));
    EXPECT_FALSE(shown("/Canvas/Modes"));
    EXPECT_TRUE(shown("/Canvas/ParkingLevels/Pages/P0/Level1/Unlocked"));
    EXPECT_TRUE(shown("/Canvas/ParkingLevels/Pages/P0/Level2/Locked"));
    EXPECT_FALSE(shown("/Canvas/ParkingLevels/Play"));
    press("/Canvas/ParkingLevels/Pages/P0/Level1/Unlocked");
    EXPECT_EQ(stored("parking_level"), 1);
    EXPECT_TRUE(shown("/Canvas/ParkingLevels/Pages/P0/Level1/Glow"));
    ASSERT_TRUE(shown("/Canvas/ParkingLevels/Play"));
    press("/Canvas/ParkingLevels/Play");
    EXPECT_TRUE(shown("/Canvas/Loading"));
    EXPECT_EQ(GameManager1::level_no, 1);
    ASSERT_TRUE(tick_until_scene(2));
}

// The gameplay scene damaged after the start (the start's own check passed): Play goes back to
// the level screen with the notice, and a won level's Next, which hides the level's panels and
// places the next level before it loads the scene again, leaves that level's start panel up.
TEST_F(MenuFlow, AGameplaySceneDamagedAfterTheStartNeverLeavesADeadScreen) {
    engine::testing::TempDir copy{"qd-menu-flow"};
    std::filesystem::copy(content_test::assets_root(), copy.path(),
                          std::filesystem::copy_options::recursive);
    engine::assets().set_root(copy.path());
    h.world().scenes().set_build_list(engine::BuildList::load(copy.path() / "build.json"));
    const auto scene = copy.path() / "scenes" / "parking.json";
    const auto damage = [&] { std::ofstream(scene) << "{\"name\": \"Parking\", \"objects\": ["; };
    std::stringstream good;
    good << std::ifstream(scene).rdbuf();

    boot_to_menu();
    open_modes();
    press("/Canvas/Modes/Mode4");
    h.tick_seconds(0.6);
    press("/Canvas/ParkingLevels/Pages/P0/Level1/Unlocked");
    damage();
    press("/Canvas/ParkingLevels/Play");
    h.tick_seconds(4);
    h.world().scenes().wait_for_reads();
    h.tick_seconds(0.1);
    EXPECT_EQ(h.world().scenes().active_scene_index(), 1);
    EXPECT_FALSE(shown("/Canvas/Loading"));
    EXPECT_TRUE(shown("/Canvas/ParkingLevels/Play")) << "the level screen, as it was";
    EXPECT_NE(h.world().find("/Load Error Notice"), nullptr);

    std::ofstream(scene) << good.str();
    press("/Canvas/ParkingLevels/Play");
    ASSERT_TRUE(tick_until_scene(2)) << "Play loads again";
    damage();
    h.tick_seconds(1);
    // The success panel's Next, as a won level offers it.
    ASSERT_TRUE(h.component<ingamegui>("/HUD").call("next_park_level"));
    for (int i = 0; i < 300 && shown("/Canvas/Loading"); ++i) {
        h.tick();
        h.world().scenes().wait_for_reads();
    }
    EXPECT_FALSE(shown("/Canvas/Loading")) << "stuck on the loading screen";
    EXPECT_EQ(h.world().scenes().active_scene_index(), 2);
    EXPECT_TRUE(shown("/Canvas/Start")) << "the next level's start panel the HUD placed";
    EXPECT_NE(h.world().find("/Load Error Notice"), nullptr);
}

TEST_F(MenuFlow, SharingSaysTheTextIsOnTheClipboard) {
    boot_to_menu();
    press("/Canvas/UserName/Card/Close");
    EXPECT_FALSE(shown("/Canvas/UserName")) << "closed without a name";
    press("/Canvas/Main/Share");
    EXPECT_EQ(toast(), "Copied to the clipboard");
}

TEST_F(MenuFlow, TheCarScreenFollowsTheStoredVehicleAfterARelaunch) {
    engine::settings().set_int("gun_no", 3);
    boot_to_menu();
    press("/Canvas/Main/Play");
    h.tick();
    ASSERT_TRUE(shown("/Canvas/Vehicles/Page3/Unlocked"));
    EXPECT_EQ(CarSelection::currentCar, 2) << "the level start places the vehicle on show";
    // Back to the main panel after browsing to a locked one: the panel reopens on the stored
    // vehicle, and so does the car screen.
    press("/Canvas/Vehicles/Next");
    EXPECT_EQ(CarSelection::currentCar, 3);
    press("/Canvas/Vehicles/Back");
    press("/Canvas/Main/Play");
    h.tick();
    EXPECT_TRUE(shown("/Canvas/Vehicles/Page3"));
    EXPECT_EQ(CarSelection::currentCar, 2);
}

TEST_F(MenuFlow, EveryModeCardOpensItsScreenAndNoneIsToCome) {
    boot_to_menu();
    open_modes();

    // Racing: its panel over the mode panel, closed by its own button.
    press("/Canvas/Modes/Mode2");
    h.tick_seconds(0.6);
    ASSERT_TRUE(shown("/Canvas/Racing"));
    press("/Canvas/Racing/Card/Close");
    EXPECT_FALSE(shown("/Canvas/Racing"));
    ASSERT_TRUE(shown("/Canvas/Modes"));

    // No card says its mode is to come.
    for (const char* card : {"Mode1", "Mode2", "Mode3", "Mode4"})
        EXPECT_NE(
            h.component<engine::ui::Text>(std::string("/Canvas/Modes/") + card + "/Subtitle").text,
            "Coming soon")
            << card;
    // Mode 1's other screen is one tab away.
    press("/Canvas/Modes/Mode1");
    h.tick_seconds(0.6);
    press("/Canvas/Mode1Challenge/Tab");
    EXPECT_TRUE(shown("/Canvas/Mode1Levels"));
    EXPECT_FALSE(shown("/Canvas/Mode1Challenge"));
    EXPECT_EQ(h.world().scenes().active_scene_index(), 1);
}

// A newcomer's night: mode 1's card opens its level screen with level 1 alone unlocked, Play
// loads scene 3 on level 1; driving straight on, the car stops at the pickup, the passenger
// walks in (+30 s), rides to the drop and walks off, and the night bay wins; Next credits the
// reward, unlocks level 2 and places it.
TEST_F(MenuFlow, NightLevelOneFromTheMenuToItsBayAndNext) {
    boot_to_menu();
    press("/Canvas/UserName/Card/Close");
    open_modes();
    press("/Canvas/Modes/Mode1");
    h.tick_seconds(0.6);
    EXPECT_EQ(stored("mode"), 1);
    ASSERT_TRUE(shown("/Canvas/Mode1Challenge"));
    const std::string levels = "/Canvas/Mode1Challenge/Pages/P0/";
    EXPECT_TRUE(shown((levels + "Level1/Unlocked").c_str()));
    EXPECT_TRUE(shown((levels + "Level2/Locked").c_str()));
    EXPECT_NE(h.component<engine::ui::Text>("/Canvas/Mode1Challenge/Play/Label").text,
              "Coming soon");
    press((levels + "Level1/Unlocked").c_str());
    EXPECT_EQ(stored("level_no"), 1);
    for (const std::string& line : h.log().lines(engine::LogLevel::Warning))
        EXPECT_EQ(line.find("no level screen"), std::string::npos) << "the screen's own pick";
    press("/Canvas/Mode1Challenge/Play");
    ASSERT_TRUE(tick_until_scene(3));
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Parkingnight");
    EXPECT_EQ(GameManager1::level_no, 1);
    const int coins = stored("coins");

    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();
    engine::Object& car = *h.world().find_with_tag("Player");
    const auto held = [&] { return car.get_component<engine::RigidBody>()->is_kinematic(); };
    const auto drive_until = [&](auto done, double seconds) {
        engine::input().set_key(engine::Key::Up, true);
        for (int i = 0; i < seconds * 60 && !done(); ++i) h.tick();
        engine::input().set_key(engine::Key::Up, false);
        return done();
    };
    EXPECT_TRUE(shown("/Night01/Pickup/Marker")) << "the first point is marked";
    ASSERT_TRUE(drive_until(held, 20)) << "the pickup holds the car";
    const float at_pickup = Timer::instance->StartTime;
    EXPECT_TRUE(shown("/Night01/Passengers/P0")) << "the passenger walks to the car";
    EXPECT_TRUE(shown("/Night01/Route/Point1/Marker")) << "the drop is marked next";
    for (int i = 0; i < 10 * 60 && held(); ++i) h.tick();
    ASSERT_FALSE(held()) << "the passenger boarded";
    EXPECT_FALSE(shown("/Night01/Passengers/P0"));
    EXPECT_NEAR(Timer::instance->StartTime, at_pickup + 30, 0.1f);

    ASSERT_TRUE(drive_until(held, 20)) << "the drop holds the car";
    for (int i = 0; i < 15 * 60 && !shown("/Night01/NightBay"); ++i) h.tick();
    ASSERT_TRUE(shown("/Night01/NightBay")) << "the passenger walked off; the bay is next";
    EXPECT_TRUE(shown("/Night01/NightBay/Marker"));
    ASSERT_TRUE(drive_until([&] { return shown("/Canvas/Success"); }, 30)) << "the bay wins";

    ASSERT_TRUE(h.press("/Canvas/Success/Next"));
    for (int i = 0; i < 600 && !h.world().find("/Night02"); ++i) {
        h.tick();
        h.world().scenes().wait_for_reads();
    }
    EXPECT_NE(h.world().find("/Night02"), nullptr) << "next places level 2";
    EXPECT_EQ(h.world().scenes().active_scene_index(), 3);
    EXPECT_EQ(stored("level_no"), 2);
    EXPECT_EQ(stored("Parking_level_mode2"), 2) << "level 2 is unlocked";
    EXPECT_EQ(stored("coins"),
              coins + h.component<ingamegui>("/ParkingNight/HUD").LevelReward.at(1));
}

// A newcomer's snow run: mode 3's card opens its level screen with level 1 alone unlocked, Play
// loads scene 4 on level 1; driving straight on over the packed snow, the car stops at the
// pickup, the passenger walks in (+30 s), rides to the drop and walks off, and the route's end
// wins; Next credits the reward, stores level 2 in "snowunlock_level" and "snow_level" and
// places it.
TEST_F(MenuFlow, SnowLevelOneFromTheMenuToItsLastDropAndNext) {
    boot_to_menu();
    press("/Canvas/UserName/Card/Close");
    open_modes();
    press("/Canvas/Modes/Mode3");
    h.tick_seconds(0.6);
    EXPECT_EQ(stored("mode"), 3);
    ASSERT_TRUE(shown("/Canvas/SnowLevels"));
    const std::string levels = "/Canvas/SnowLevels/Pages/P0/";
    EXPECT_TRUE(shown((levels + "Level1/Unlocked").c_str()));
    EXPECT_TRUE(shown((levels + "Level2/Locked").c_str()));
    EXPECT_NE(h.component<engine::ui::Text>("/Canvas/SnowLevels/Play/Label").text, "Coming soon");
    press((levels + "Level1/Unlocked").c_str());
    EXPECT_EQ(stored("snow_level"), 1);
    press("/Canvas/SnowLevels/Play");
    ASSERT_TRUE(tick_until_scene(4));
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Snow");
    const int coins = stored("coins");

    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();
    engine::Object& car = *h.world().find_with_tag("Player");
    const auto held = [&] { return car.get_component<engine::RigidBody>()->is_kinematic(); };
    const auto drive_until = [&](auto done, double seconds) {
        engine::input().set_key(engine::Key::Up, true);
        for (int i = 0; i < seconds * 60 && !done(); ++i) h.tick();
        engine::input().set_key(engine::Key::Up, false);
        return done();
    };
    EXPECT_TRUE(shown("/Snow01/Pickup/Marker")) << "the first point is marked";
    ASSERT_TRUE(drive_until(held, 20)) << "the pickup holds the car";
    const float at_pickup = Timer::instance->StartTime;
    for (int i = 0; i < 10 * 60 && held(); ++i) h.tick();
    ASSERT_FALSE(held()) << "the passenger boarded";
    EXPECT_FALSE(shown("/Snow01/Passengers/P0"));
    EXPECT_NEAR(Timer::instance->StartTime, at_pickup + 30, 0.1f);
    EXPECT_TRUE(shown("/Snow01/Route/Point1/Marker")) << "the drop is marked next";

    ASSERT_TRUE(drive_until(held, 20)) << "the drop holds the car";
    for (int i = 0; i < 20 * 60 && !shown("/Canvas/Success"); ++i) h.tick();
    ASSERT_TRUE(shown("/Canvas/Success")) << "the passenger walked off and the route is won";

    ASSERT_TRUE(h.press("/Canvas/Success/Next"));
    for (int i = 0; i < 600 && !h.world().find("/Snow02"); ++i) {
        h.tick();
        h.world().scenes().wait_for_reads();
    }
    EXPECT_NE(h.world().find("/Snow02"), nullptr) << "next places level 2";
    EXPECT_EQ(h.world().scenes().active_scene_index(), 4);
    EXPECT_EQ(stored("snow_level"), 2);
    EXPECT_EQ(stored("snowunlock_level"), 2) << "level 2 is unlocked";
    EXPECT_EQ(stored("coins"), coins + h.component<snowingamegui>("/Snow/HUD").LevelReward.at(1));
}

}  // namespace

// The racing panel starts the next race while races are left; once the fifteenth is done it
// offers every race again, and a race button goes on from that race.
TEST_F(MenuFlow, RacingPanelStartsTheNextRaceThenOffersEveryRaceAgain) {
    boot_to_menu();
    press("/Canvas/UserName/Card/Close");
    engine::settings().set_int("race_level", 4);
    open_modes();
    press("/Canvas/Modes/Mode2");
    h.tick_seconds(0.6);
    ASSERT_TRUE(shown("/Canvas/Racing"));
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Racing/Card/Status").text, "Race 4 of 15");
    EXPECT_TRUE(shown("/Canvas/Racing/Card/Next/Start"));
    EXPECT_FALSE(shown("/Canvas/Racing/Card/Picker"));
    press("/Canvas/Racing/Card/Close");

    // The series done: the racing HUD's last next stored 16.
    engine::settings().set_int("race_level", 16);
    press("/Canvas/Modes/Mode2");
    h.tick_seconds(0.6);
    EXPECT_FALSE(shown("/Canvas/Racing/Card/Next"));
    ASSERT_TRUE(shown("/Canvas/Racing/Card/Picker/Race15"));
    press("/Canvas/Racing/Card/Picker/Race3");
    EXPECT_EQ(stored("race_level"), 3);
    EXPECT_TRUE(shown("/Canvas/RaceLoading"));
    ASSERT_TRUE(tick_until_scene(3));
    h.tick();
    EXPECT_TRUE(h.object("/Racing").active_in_hierarchy());
}
