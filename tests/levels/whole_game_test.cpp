#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/quarry-dash/whole_game_autoplay.h"
#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "frontend/register_frontend.h"
#include "game/state/owned_vehicles.h"
#include "game/state/stored_keys.h"
#include "game/state/vehicle_table.h"

namespace {

const std::string kAssets = std::string(QD_SOURCE_DIR) + "/assets";

// A HUD's coins for each level number, as its scene gives them to it.
std::vector<int> level_rewards(const std::string& scene, const std::string& hud_path,
                               const std::string& hud_type) {
    std::ifstream in(kAssets + "/scenes/" + scene);
    const nlohmann::json doc = nlohmann::json::parse(in);
    const nlohmann::json* objects = &doc.at("objects");
    const nlohmann::json* found = nullptr;
    std::string rest = hud_path.substr(1);
    while (!rest.empty()) {
        const std::string name = rest.substr(0, rest.find('/'));
        rest = rest.find('/') == std::string::npos ? "" : rest.substr(rest.find('/') + 1);
        found = nullptr;
        for (const auto& o : *objects)
            if (o.at("name") == name) found = &o;
        if (!found) ADD_FAILURE() << scene << " has no " << hud_path;
        if (!found) return {};
        if (!rest.empty()) objects = &found->at("children");
    }
    for (const auto& c : found->at("components"))
        if (c.at("type") == hud_type)
            return c.at("fields").at("LevelReward").get<std::vector<int>>();
    ADD_FAILURE() << scene << ": " << hud_path << " has no " << hud_type;
    return {};
}

int sum_of_levels(const std::vector<int>& rewards, int levels) {
    int sum = 0;
    for (int n = 1; n <= levels; ++n) sum += rewards.at(static_cast<std::size_t>(n));
    return sum;
}

}  // namespace

// The whole game from a fresh store, then every key the HUDs and the car screen keep, worked out
// from their rules: each Next credits the level's reward and raises the mode's unlock count and
// level key by one (the races' "race_level" too); the car screen sells by `vehicles_to_buy` on
// each visit, one before each mode.
TEST(WholeGame, IsWonFromAFreshStoreAndLeavesTheKeysTheRulesGive) {
    engine::testing::Harness h;
    register_frontend_components();
    engine::assets().set_root(kAssets);
    engine::app().set_draws_frames(false);

    std::FILE* lines = std::tmpfile();
    const app::WholeGameResult r = app::play_whole_game(h.world(), lines);
    std::fclose(lines);
    ASSERT_TRUE(r.all_won()) << app::describe(r);

    // Modes in play order with their levels and the coins their HUD pays for each.
    struct ModeRewards {
        int levels;
        std::vector<int> rewards;
    };
    const ModeRewards modes[] = {
        {30, level_rewards("parking.json", "/HUD", "ingamegui")},
        {25, level_rewards("parking_night.json", "/ParkingNight/HUD", "ingamegui")},
        {25, level_rewards("snow.json", "/Snow/HUD", "snowingamegui")},
        {15, level_rewards("parking_night.json", "/Racing/HUD", "RaceModeUI")},
    };
    std::vector<int> prices;
    for (const game::VehicleSpec& v : game::vehicle_table()) prices.push_back(v.price);
    int coins = 100, chosen = 1, levels = 0;
    std::vector<int> owned{1};
    for (const ModeRewards& m : modes) {
        for (const int bought : app::vehicles_to_buy(prices, chosen, coins)) {
            owned.push_back(bought);
            chosen = bought;
        }
        coins += sum_of_levels(m.rewards, m.levels);
        levels += m.levels;
    }
    EXPECT_EQ(r.levels_won, levels);

    engine::SettingsStore& s = engine::settings();
    EXPECT_EQ(s.get_int(keys::coins), coins);
    EXPECT_EQ(r.coins, coins);
    EXPECT_EQ(s.get_int(keys::gun_no), chosen);
    int owned_bits = 0;
    for (const int n : owned) owned_bits |= 1 << n;
    EXPECT_EQ(s.get_int(keys::owned_vehicles), owned_bits);
    EXPECT_EQ(r.vehicles_owned, static_cast<int>(owned.size()));
    for (int n = 1; n <= game::kMaxVehicleNumber; ++n)
        EXPECT_EQ(game::vehicle_owned(n), owned_bits >> n & 1) << "vehicle " << n;

    // A key and what the Nexts leave in it: one past the mode's last level or race for the level
    // key and the unlock count of the HUD that played it; the other night HUD's unlock count as
    // the menu seeded it.
    const struct {
        const char* key;
        int value;
    } expected[] = {
        {keys::Parking_level, 31}, {keys::parking_level, 31}, {keys::Parking_level_mode2, 26},
        {keys::level_no, 26},      {keys::unlock_level, 1},   {keys::snowunlock_level, 26},
        {keys::snow_level, 26},    {keys::race_level, 16},
    };
    for (const auto& [key, value] : expected) EXPECT_EQ(s.get_int(key), value) << key;
}
