// The committed snow levels, played by the computer driver from the repository's assets: every
// level won at its route's last drop on the packed snow, by the best tuning and at a
// person's pace, with every vehicle; and a bag level's bag handed in and fetched again through
// the real scene 4.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "app/quarry-dash/autoplay.h"
#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/object.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "frontend/register_frontend.h"
#include "game/hud/LevelHud.h"
#include "game/routes/LevelHandle.h"
#include "game/state/Timer.h"
#include "game/state/vehicle_table.h"
#include "platform/analytics/analytics.h"
#include "platform/drive/ai_driver.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/player_controls.h"
#include "platform/drive/waypoint_route.h"

namespace {

class SnowLevels : public ::testing::TestWithParam<std::tuple<int, std::pair<int, int>>> {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
        // As in a headless run: nobody sees these frames, so the falling snow rests.
        engine::app().set_draws_frames(false);
    }
    engine::testing::Harness h;
};

// The share of a level's time the human pace may use, as for the night levels: its counted
// seconds plus a margin that eases from 40 % at level 1 to 25 % at level 25.
double human_share_at(int level) {
    return 1.0 / (1.0 + 0.40 - 0.15 * (level - 1) / 24.0);
}

std::string shard_name(
    const ::testing::TestParamInfo<std::tuple<int, std::pair<int, int>>>& shard) {
    const int vehicle = std::get<0>(shard.param);
    const std::pair<int, int> levels = std::get<1>(shard.param);
    return "Vehicle" + std::to_string(vehicle) + "Levels" + std::to_string(levels.first) + "To" +
           std::to_string(levels.second);
}

}  // namespace

// Won at the last drop without an end zone or a bump: the first vehicle within four fifths of
// the level's time at its best and at its place in the ramp at a person's pace; every other
// vehicle within the time at either pace.
TEST_P(SnowLevels, AreWonAtTheirLastDropWithinTheirTime) {
    const auto [vehicle, shard] = GetParam();
    for (int level = shard.first; level <= shard.second; ++level) {
        for (const app::Pace pace : {app::Pace::Best, app::Pace::Human}) {
            const app::AutoplayResult r = app::autoplay_level(h.world(), 3, level, vehicle, pace);
            SCOPED_TRACE(app::describe(r));
            EXPECT_TRUE(r.won);
            EXPECT_EQ(r.bumps, 0);
            EXPECT_LE(r.used, r.level_time);
            if (vehicle != 0) continue;
            if (pace == app::Pace::Best) {
                EXPECT_LE(r.used, r.level_time * 4 / 5);
            } else {
                EXPECT_NEAR(r.used / r.level_time, human_share_at(level), 0.05);
            }
        }
    }
    EXPECT_TRUE(analytics::values_of("GamePlay", "M3_LevelFailed").empty())
        << "no level failed, so no end zone was touched";
}

INSTANTIATE_TEST_SUITE_P(
    Shards, SnowLevels,
    ::testing::Combine(::testing::Range(0, static_cast<int>(game::vehicle_table().size())),
                       ::testing::Values(std::pair{1, 5}, std::pair{6, 10}, std::pair{11, 15},
                                         std::pair{16, 20}, std::pair{21, 25})),
    shard_name);

// Level 3 of the real scene 4, a bag level: at the pickup the passenger walks to the held car
// and hands the bag in (the car's bag shows, the passenger's goes, +30 s, the car is free); at
// the drop the passenger comes to the car's door (+30 s) and fetches it (the passenger's bag
// shows, the car's goes, +30 s), and the route completes into the win.
TEST(SnowBagLevel, TheBagIsHandedInAtThePickupAndFetchedAtTheDrop) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    const app::LevelStart started = app::start_level(h.world(), 3, 3);
    ASSERT_NE(started.car, nullptr) << started.failure;
    engine::Object& car = *started.car;
    LevelHandle& layout = *LevelHandle::instance;
    ASSERT_TRUE(layout.is_packages);
    EXPECT_EQ(car.get_component<drive::CarController>()->ground().grip, 0.4f)
        << "the car drives on the scene's packed snow";
    const std::string bag = "Bag" + std::to_string(layout.temp);
    engine::Object& in_car = h.object(car.path() + "/Boarding/" + bag);
    engine::Object& carried = h.object("/Snow03/Passengers/P0/" + bag);

    car.get_component<drive::PlayerControls>()->set_enabled(false);
    auto& driver = car.add_component<drive::AiDriver>();
    app::driver_profile(app::Pace::Best).apply_to(driver);
    std::vector<drive::WaypointRoute*> legs;
    for (const auto& leg : h.object("/Snow03/Autoplay").children())
        legs.push_back(leg->get_component<drive::WaypointRoute>());
    ASSERT_FALSE(legs.empty());
    std::size_t leg = 0;
    driver.set_route(legs[leg]);
    const auto held = [&] { return car.get_component<engine::RigidBody>()->is_kinematic(); };
    const auto drive_until = [&](auto done, double seconds) {
        for (int i = 0; i < seconds * 60 && !done(); ++i) {
            h.tick();
            if (driver.arrived() && leg + 1 < legs.size()) driver.set_route(legs[++leg]);
        }
        return done();
    };

    ASSERT_TRUE(drive_until(held, 40)) << "the pickup holds the car";
    const float at_pickup = Timer::instance->StartTime;
    EXPECT_TRUE(carried.active_in_hierarchy()) << "the passenger carries the bag to the car";
    ASSERT_TRUE(drive_until([&] { return !held(); }, 10)) << "the bag was handed in";
    EXPECT_TRUE(in_car.active_in_hierarchy()) << "the bag is in the car";
    EXPECT_FALSE(carried.active_in_hierarchy());
    EXPECT_NEAR(Timer::instance->StartTime, at_pickup + 30, 0.1f);

    float before_drop = Timer::instance->StartTime;
    ASSERT_TRUE(drive_until(
        [&] {
            if (held()) return true;
            before_drop = Timer::instance->StartTime;
            return false;
        },
        60))
        << "the drop holds the car";
    ASSERT_TRUE(drive_until([&] { return !held(); }, 3)) << "the passenger fetched the bag";
    EXPECT_TRUE(carried.active_in_hierarchy()) << "the passenger has the bag again";
    EXPECT_FALSE(in_car.active_in_hierarchy());
    EXPECT_NEAR(Timer::instance->StartTime, before_drop + 60, 0.1f)
        << "+30 s at the drop and +30 s for the bag";
    ASSERT_TRUE(drive_until([&] { return started.hud->level_success->active_in_hierarchy(); }, 15))
        << "the route completes 7 s after the drop and wins 3.5 s later";
}
