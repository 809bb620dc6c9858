// The route planner's legs driven by the game's computer driver: a parking level's hand-written
// legs replaced by planned ones in a copy of the assets, played with every vehicle.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/quarry-author/authoring.h"
#include "app/quarry-author/route_planner.h"
#include "app/quarry-dash/autoplay.h"
#include "engine/asset_store.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "frontend/register_frontend.h"
#include "game/state/vehicle_table.h"
#include "platform/analytics/analytics.h"

namespace {

namespace fs = std::filesystem;

// Level 20: round two rows of parked cars and reversing into a bay between two more, past the
// traffic's lanes and two end zones.
constexpr int kLevel = 20;

}  // namespace

TEST(PlannedRoute, IsDrivenIntoTheBayByEveryVehicle) {
    engine::testing::TempDir temp{"qd-planned-route"};
    const fs::path assets = temp.path() / "assets";
    fs::copy(fs::path(QD_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    auto levels = author::read_parking_levels(fs::path(QD_SOURCE_DIR) / "content");
    author::LevelDescription& level = levels.at(kLevel - 1);
    const auto hand = level.autoplay;
    level.autoplay = author::plan_route(level, author::parking_goals(level),
                                        author::options_for(game::vehicle_table()));
    ASSERT_FALSE(level.autoplay.empty());
    ASSERT_NE(level.autoplay.back().points, hand.back().points) << "the legs are the planner's";
    author::write_files(author::generate(levels), assets);

    engine::testing::Harness h;
    register_frontend_components();
    engine::assets().set_root(assets);
    const int vehicles = static_cast<int>(game::vehicle_table().size());
    for (int vehicle = 0; vehicle < vehicles; ++vehicle) {
        const app::AutoplayResult r = app::autoplay_level(h.world(), 4, kLevel, vehicle);
        SCOPED_TRACE(app::describe(r));
        EXPECT_TRUE(r.won);
        EXPECT_EQ(r.bumps, 0) << r.first_bump;
        EXPECT_LE(r.used, r.level_time * 4 / 5);
    }
    EXPECT_TRUE(analytics::values_of("GamePlay", "M1_LevelFailed").empty())
        << "no level failed, so no end zone was touched";
}
