// The committed night levels, played by the computer driver from the repository's assets: every
// written level won in its night bay, the route's passengers picked up and dropped on the way,
// by the best tuning and at a person's pace, with every vehicle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <utility>

#include "app/quarry-dash/autoplay.h"
#include "engine/asset_store.h"
#include "engine/testing/harness.h"
#include "frontend/register_frontend.h"
#include "game/state/vehicle_table.h"
#include "platform/analytics/analytics.h"

namespace {

class NightLevels : public ::testing::TestWithParam<std::tuple<int, std::pair<int, int>>> {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    }
    engine::testing::Harness h;
};

// The share of a level's time the human pace may use: the time is its counted seconds plus a
// margin that eases from 40 % at level 1 to 25 % at level 25 (within 0.05, as for the parking
// levels).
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

// Won in the night bay without an end zone or a bump: the first vehicle within four fifths of
// the level's time at its best and at its place in the ramp at a person's pace; every other
// vehicle within the time at either pace.
TEST_P(NightLevels, AreWonInTheirBayWithinTheirTime) {
    const auto [vehicle, shard] = GetParam();
    for (int level = shard.first; level <= shard.second; ++level) {
        for (const app::Pace pace : {app::Pace::Best, app::Pace::Human}) {
            const app::AutoplayResult r = app::autoplay_level(h.world(), 1, level, vehicle, pace);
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
    EXPECT_TRUE(analytics::values_of("GamePlay", "M1_LevelFailed").empty())
        << "no level failed, so no end zone was touched";
}

INSTANTIATE_TEST_SUITE_P(
    Shards, NightLevels,
    ::testing::Combine(::testing::Range(0, static_cast<int>(game::vehicle_table().size())),
                       ::testing::Values(std::pair{1, 5}, std::pair{6, 10}, std::pair{11, 15},
                                         std::pair{16, 20}, std::pair{21, 25})),
    shard_name);

// The autoplay plays the night levels and says which it has.
TEST(NightAutoplay, PlaysALevelAndNamesTheWrittenOnes) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    const int written = app::autoplay_levels(1);
    ASSERT_EQ(written, 25);
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(app::run_autoplay(h.world(), 1, 1, out), 0);
    EXPECT_EQ(app::run_autoplay(h.world(), 1, written + 1, out), 2);
    std::rewind(out);
    char buffer[512] = {};
    const std::string text(buffer, std::fread(buffer, 1, sizeof buffer - 1, out));
    std::fclose(out);
    EXPECT_NE(text.find("mode 1 level 1: won, used "), std::string::npos) << text;
    EXPECT_NE(text.find("mode 1 has levels 1 to " + std::to_string(written) + ", not " +
                        std::to_string(written + 1)),
              std::string::npos)
        << text;
}
