#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <utility>

#include "app/quarry-dash/autoplay.h"
#include "engine/asset_store.h"
#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/testing/temp_dir.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/hud/ingamegui.h"
#include "game/hud/riveve_ads.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game/state/vehicle_table.h"
#include "platform/adsim/presenter.h"
#include "platform/analytics/analytics.h"
#include "tests/admediation/fake_ads.h"

namespace {

// The committed parking levels, played by the computer driver from the repository's assets.
class CommittedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    }
    engine::testing::Harness h;
};

class ParkingLevels : public CommittedLevels,
                      public ::testing::WithParamInterface<std::pair<int, int>> {};

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Shards keep each test short, also under the sanitizers.
const auto kLevelShards = ::testing::Values(std::pair{1, 8}, std::pair{9, 15}, std::pair{16, 20},
                                            std::pair{21, 25}, std::pair{26, 30});

}  // namespace

// Each level is won in its bay, without an end zone or a bump, by the computer driver's best
// tuning well within its time (how generous the time is, the human pace run below bounds).
TEST_P(ParkingLevels, AreWonWithinAMarginOfTheirTime) {
    const auto [first, last] = GetParam();
    for (int level = first; level <= last; ++level) {
        const app::AutoplayResult r = app::autoplay_level(h.world(), 4, level);
        SCOPED_TRACE(app::describe(r));
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.bumps, 0);
        EXPECT_LE(r.used, r.level_time * 4 / 5);
    }
    EXPECT_TRUE(analytics::values_of("GamePlay", "M1_LevelFailed").empty())
        << "no level failed, so no end zone was touched";
}

namespace {

class ParkingLevelsAtHumanPace : public ParkingLevels {};

// The share of a level's time the human pace may use: the time is its seconds plus a margin
// that eases from 40 % at level 1 to 25 % at level 30, so the share rises from 1/1.4 to 1/1.25
// along the ramp; a level may miss its place by this much (the driver or a car changing a
// little) before its time has to be set again.
double human_share_at(int level) {
    const double margin = 0.40 - 0.15 * (level - 1) / 29.0;
    return 1.0 / (1.0 + margin);
}
constexpr double kShareSlack = 0.05;

}  // namespace

// Each level is won by the computer driver at a person's pace, without an end zone or a bump,
// and its time is that pace's plus the margin of its place in the ramp: fair to a person, and no
// level much tighter or looser than its neighbours.
TEST_P(ParkingLevelsAtHumanPace, AreWonWithTheirPlaceInTheRampsMargin) {
    const auto [first, last] = GetParam();
    for (int level = first; level <= last; ++level) {
        const app::AutoplayResult r =
            app::autoplay_level(h.world(), 4, level, std::nullopt, app::Pace::Human);
        SCOPED_TRACE(app::describe(r));
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.bumps, 0);
        EXPECT_NEAR(r.used / r.level_time, human_share_at(level), kShareSlack);
    }
    EXPECT_TRUE(analytics::values_of("GamePlay", "M1_LevelFailed").empty())
        << "no level failed, so no end zone was touched";
}

const auto kShardName = [](const auto& shard) {
    return "Levels" + std::to_string(shard.param.first) + "To" + std::to_string(shard.param.second);
};
INSTANTIATE_TEST_SUITE_P(Shards, ParkingLevels, kLevelShards, kShardName);
INSTANTIATE_TEST_SUITE_P(Shards, ParkingLevelsAtHumanPace, kLevelShards, kShardName);

namespace {

// The vehicles a player can buy (the car screen's indices after the starter, from the vehicle
// table), each over the same level shards as the starter.
class ParkingLevelsByVehicle
    : public CommittedLevels,
      public ::testing::WithParamInterface<std::tuple<int, std::pair<int, int>>> {};

}  // namespace

// A bought vehicle wins every level the starter does: in its bay, without an end zone or a bump,
// within the level's time (the margin is the starter's, which the times are set from).
TEST_P(ParkingLevelsByVehicle, AreWonWithinTheirTime) {
    const auto [vehicle, shard] = GetParam();
    for (int level = shard.first; level <= shard.second; ++level) {
        const app::AutoplayResult r = app::autoplay_level(h.world(), 4, level, vehicle);
        SCOPED_TRACE(app::describe(r));
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.bumps, 0);
        EXPECT_LE(r.used, r.level_time);
    }
    EXPECT_TRUE(analytics::values_of("GamePlay", "M1_LevelFailed").empty())
        << "no level failed, so no end zone was touched";
}

namespace {

std::string vehicle_shard_name(
    const ::testing::TestParamInfo<std::tuple<int, std::pair<int, int>>>& shard) {
    const int vehicle = std::get<0>(shard.param);
    const std::pair<int, int> levels = std::get<1>(shard.param);
    return "Vehicle" + std::to_string(vehicle) + "Levels" + std::to_string(levels.first) + "To" +
           std::to_string(levels.second);
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(
    Shards, ParkingLevelsByVehicle,
    ::testing::Combine(::testing::Range(1, static_cast<int>(game::vehicle_table().size())),
                       kLevelShards),
    vehicle_shard_name);

TEST(Autoplay, RunsOneLevelOrSaysWhatItCannotPlay) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(app::run_autoplay(h.world(), 4, 1, out), 0);
    EXPECT_EQ(app::run_autoplay(h.world(), 4, 31, out), 2);
    EXPECT_EQ(app::run_autoplay(h.world(), 5, std::nullopt, out), 2);
    std::rewind(out);
    char buffer[512] = {};
    const std::size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    const std::string text(buffer, n);
    EXPECT_NE(text.find("mode 4 level 1: won, used "), std::string::npos) << text;
    EXPECT_NE(text.find("mode 4 has levels 1 to 30, not 31"), std::string::npos) << text;
    EXPECT_NE(text.find("no levels of mode 5"), std::string::npos) << text;
}

// The generated scene as a player meets it: the start panel, the timer from the level's time,
// and the car driven by the on-screen buttons of the controls canvas.
TEST(ParkingScene, StartsFromItsPanelAndDrivesOnTheCanvasButtons) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    engine::testing::InputScript script{h};
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 1);
    engine::settings().set_int("controls", 0);  // touch buttons
    h.world().scenes().load_scene_now(2);
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Parking");
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();
    EXPECT_TRUE(h.object("/Canvas/InGame").active_in_hierarchy());
    EXPECT_NEAR(Timer::instance->StartTime, static_cast<float>(GameStarter::instance->LevelTime[1]),
                0.1f);

    engine::Object& car = *h.world().find_with_tag("Player");
    const glm::vec3 start = car.transform().position();
    script.down(script.centre_of("/Canvas/Rcc/Buttons/Gas"), 1);
    h.tick_seconds(1.5);
    script.up(1);
    EXPECT_GT(car.transform().position().z - start.z, 1.0f) << "the gas button drives it";
}

// A newcomer's first level on the keyboard: the arrow key drives the car straight into the bay
// of level 1, and Next credits its reward, unlocks level 2 and places it.
TEST(ParkingScene, LevelOneIsWonOnTheKeyboardAndNextPlacesLevelTwo) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 1);
    engine::settings().set_int("Parking_level", 1);
    const int coins = engine::settings().get_int("coins");
    h.world().scenes().load_scene_now(2);
    h.tick();
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();

    engine::input().set_key(engine::Key::Up, true);
    for (int i = 0; i < 20 * 60 && !h.object("/Canvas/Success").active_in_hierarchy(); ++i)
        h.tick();
    engine::input().set_key(engine::Key::Up, false);
    ASSERT_TRUE(h.object("/Canvas/Success").active_in_hierarchy()) << "not won in 20 s";

    ASSERT_TRUE(h.press("/Canvas/Success/Next"));
    for (int i = 0; i < 600 && !h.world().find("/Level02"); ++i) {
        h.tick();
        h.world().scenes().wait_for_reads();
    }
    EXPECT_NE(h.world().find("/Level02"), nullptr) << "next places level 2";
    EXPECT_EQ(engine::settings().get_int("parking_level"), 2);
    EXPECT_GE(engine::settings().get_int("Parking_level"), 2) << "level 2 is unlocked";
    EXPECT_EQ(engine::settings().get_int("coins"),
              coins + h.component<ingamegui>("/HUD").LevelReward.at(1))
        << "the win credits the level's reward";
}

// A level the computer driver cannot win in its time is reported lost, with the time it used,
// and fails the run.
TEST(Autoplay, ALevelLostFailsTheRun) {
    namespace fs = std::filesystem;
    const fs::path real = fs::path(QD_SOURCE_DIR) / "assets";
    engine::testing::TempDir temp("qd-autoplay-lost");
    const fs::path assets = temp.path() / "assets";
    fs::create_directories(assets / "scenes");
    for (const char* folder :
         {"materials", "models", "templates", "vehicles", "sounds", "pictures", "resources"})
        if (fs::exists(real / folder)) fs::create_directory_symlink(real / folder, assets / folder);
    std::ofstream(assets / "build.json")
        << R"({"scenes": ["scenes/parking.json", "scenes/parking.json", "scenes/parking.json"]})";
    nlohmann::json scene = nlohmann::json::parse(std::ifstream(real / "scenes" / "parking.json"));
    for (auto& object : scene["objects"])
        if (object["name"] == "Starter") object["components"][0]["fields"]["LevelTime"][1] = 4;
    std::ofstream(assets / "scenes" / "parking.json") << scene.dump();

    register_frontend_components();
    engine::assets().set_root(assets);
    engine::testing::Harness h;
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(app::run_autoplay(h.world(), 4, 1, out), 1);
    EXPECT_EQ(app::run_autoplay(h.world(), 4, 2, out), 0);
    std::rewind(out);
    char buffer[512] = {};
    const std::string text(buffer, std::fread(buffer, 1, sizeof buffer - 1, out));
    std::fclose(out);
    EXPECT_NE(text.find("mode 4 level 1: lost (out of time), used 4.0 s of 4 s"), std::string::npos)
        << text;
    EXPECT_NE(text.find("mode 4 level 2: won"), std::string::npos) << text;
}

// A failed level of the generated scene says why, and offers a plain retry beside a continue
// that costs a rewarded ad: without an ad it says so and stays failed; a watched ad drives on.
TEST(ParkingScene, AnEndZoneFailsAndOnlyAWatchedAdContinues) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    const auto shown = [&](const char* path) { return h.object(path).active_in_hierarchy(); };
    const auto text = [&](const char* path) { return h.component<engine::ui::Text>(path).text; };
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 9);
    h.world().scenes().load_scene_now(2);
    h.tick();
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();
    const glm::vec3 zone = h.object("/Level09/EndZones/Zone0").transform().position();
    h.world().find_with_tag("Player")->transform().set_position(zone);
    h.tick(3);
    ASSERT_TRUE(shown("/Canvas/Fail"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f);
    EXPECT_EQ(text("/Canvas/Fail/Reason"), "You drove into a red zone.");
    EXPECT_EQ(text("/Canvas/Fail/WatchAd/Label"), "Watch an ad to continue");
    EXPECT_EQ(text("/Canvas/Fail/Restart/Label"), "Try again");

    // No mediation core in this run: no ad, so no continue, and the panel says so.
    ASSERT_TRUE(h.press("/Canvas/Fail/WatchAd"));
    h.tick();
    EXPECT_TRUE(shown("/Canvas/Fail"));
    EXPECT_FALSE(shown("/Canvas/InGame"));
    EXPECT_EQ(text("/Canvas/Fail/Notice"), riveve_ads::kNoAdText);

    fake_ads::LiveAds ads;
    h.tick_real_seconds(0.5);  // the ad panel's own start-up call
    ASSERT_TRUE(h.press("/Canvas/Fail/WatchAd"));
    h.tick();
    EXPECT_TRUE(shown("/Canvas/Revive")) << "the revive screen covers the level during the ad";
    EXPECT_TRUE(adsim::presenter().showing());
    h.tick_real_seconds(2);  // without a display the ad closes by itself, watched
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_TRUE(shown("/Canvas/InGame"));
    EXPECT_FALSE(shown("/Canvas/Revive"));
    EXPECT_FALSE(shown("/Canvas/Fail"));
}

// The bay's paint shows its rule: the win line is marked exactly over the strip whose touch
// wins (the render tests see the paint there), and the arrow in the bay's open half lies short
// of it. The car on the line wins; the car on the arrow, inside the bay but short of the line,
// does not. The words say the same.
TEST(ParkingScene, TheBaysWhiteLineIsWhereItWins) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::path(QD_SOURCE_DIR) / "assets";
    for (int level = 1; level <= 30; ++level) {
        char name[48];
        std::snprintf(name, sizeof name, "templates/parking_level_%02d.json", level);
        const auto level_json = nlohmann::json::parse(std::ifstream(assets / name));
        for (const auto& group : level_json["children"]) {
            if (group["name"] != "Bays") continue;
            for (const auto& bay : group["children"]) {
                nlohmann::json strip, line, arrow;
                for (const auto& c : bay["components"])
                    if (c["type"] == "BoxCollider") strip = c["fields"];
                for (const auto& child : bay["children"]) {
                    if (child["name"] == "WinLine") line = child;
                    if (child["name"] == "Arrow") arrow = child;
                }
                ASSERT_FALSE(line.is_null()) << name << ": no win line";
                ASSERT_FALSE(arrow.is_null()) << name << ": no arrow";
                const auto& pos = line["transform"]["position"];
                EXPECT_FLOAT_EQ(pos[0].get<float>(), strip["center"][0].get<float>()) << name;
                EXPECT_FLOAT_EQ(pos[2].get<float>(), strip["center"][2].get<float>()) << name;
                EXPECT_LT(arrow["transform"]["position"][2].get<float>(), pos[2].get<float>())
                    << name << ": the arrow points at it";
            }
        }
    }

    register_frontend_components();
    engine::assets().set_root(assets);
    engine::testing::Harness h;
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", 1);
    h.world().scenes().load_scene_now(2);
    h.tick();
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();
    engine::Object& car = *h.world().find_with_tag("Player");
    const auto& bay = h.object("/Level01/Bays/Bay0").transform();
    car.transform().set_rotation(bay.rotation());
    car.transform().set_position(h.object("/Level01/Bays/Bay0/Arrow").transform().position());
    h.tick_real_seconds(6);
    EXPECT_FALSE(h.object("/Canvas/Success").active_in_hierarchy()) << "short of the line";
    car.transform().set_position(h.object("/Level01/Bays/Bay0/WinLine").transform().position());
    h.tick_real_seconds(5.2);
    EXPECT_TRUE(h.object("/Canvas/Success").active_in_hierarchy()) << "on the line";

    const std::string goal = h.component<engine::ui::Text>("/Canvas/Start/Goal").text;
    EXPECT_NE(goal.find("white line"), std::string::npos) << goal;
    const std::string boot = read_text(assets / "scenes" / "boot.json");
    EXPECT_EQ(boot.find("stop inside"), std::string::npos) << "the loading tip tells the rule";
    EXPECT_NE(boot.find("white line"), std::string::npos);
}
