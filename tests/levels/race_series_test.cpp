// The racing mode from the repository's assets: the whole series played by the computer driver
// in every vehicle, won race after race through the win panel's next at its best tuning (the
// last next going to the menu, every reward credited), and lost race after race at 80 % of the
// opponent's pace; and scene 3 as each of its two modes meets it.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/quarry-dash/race_autoplay.h"
#include "engine/asset_store.h"
#include "engine/object.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "frontend/register_frontend.h"
#include "game/hud/RaceModeUI.h"
#include "game/racing/RaceCountdown.h"
#include "game/racing/RacingMode.h"
#include "game/state/GameManger.h"
#include "game/state/GameStarter.h"
#include "game/state/vehicle_table.h"
#include "platform/analytics/analytics.h"
#include "platform/drive/player_controls.h"

namespace {

const std::string kAssets = std::string(QD_SOURCE_DIR) + "/assets";

// The coins races 1 to 15 pay, as the racing HUD of scene 3 lists them.
int series_rewards() {
    std::ifstream in(kAssets + "/scenes/parking_night.json");
    const nlohmann::json scene = nlohmann::json::parse(in);
    for (const auto& o : scene["objects"])
        if (o["name"] == "Racing")
            for (const auto& c : o["children"])
                for (const auto& k : c["components"])
                    if (k["type"] == "RaceModeUI") {
                        int sum = 0;
                        for (int r = 1; r <= 15; ++r)
                            sum += k["fields"]["LevelReward"][r].get<int>();
                        return sum;
                    }
    return -1;
}

std::string read_all(std::FILE* f) {
    std::rewind(f);
    std::string text;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    return text;
}

int count(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

class RaceSeries : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(kAssets);
        h.world().scenes().set_build_list(engine::BuildList::load(kAssets + "/build.json"));
        analytics::clear();
    }
    void TearDown() override { GameManger::gun_no = 1; }
    // Runs the series at `pace`; its lines.
    std::string run(app::Pace pace, int expected_status = 0) {
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(app::run_race_autoplay(h.world(), std::nullopt, out, GetParam(), pace),
                  expected_status);
        const std::string text = read_all(out);
        std::fclose(out);
        return text;
    }
    engine::testing::Harness h;
};

std::string vehicle_name(const ::testing::TestParamInfo<int>& v) {
    return "Vehicle" + std::to_string(v.param);
}

}  // namespace

TEST_P(RaceSeries, BestTuningWinsEveryRaceThroughNextAndTheLastNextGoesToTheMenu) {
    const std::string text = run(app::Pace::Best);
    SCOPED_TRACE(text);
    EXPECT_EQ(count(text, ": won in "), 15);
    EXPECT_EQ(count(text, "after race 15, next went to the menu"), 1);
    EXPECT_EQ(h.world().scenes().active_scene_index(), 1);
    // What the racing HUD's next wrote: one more race each time, every race's reward.
    EXPECT_EQ(engine::settings().get_int("race_level"), 16);
    EXPECT_EQ(engine::settings().get_int("coins"), series_rewards());
    EXPECT_EQ(analytics::values_of("GamePlay", "M2_LevelWin").size(), 15u);
}

TEST_P(RaceSeries, AtFourFifthsOfTheOpponentsPaceEveryRaceIsLost) {
    const std::string text = run(app::Pace::Slow);
    SCOPED_TRACE(text);
    EXPECT_EQ(count(text, ": lost (the rival finished first)"), 15);
    EXPECT_EQ(analytics::values_of("GamePlay", "M2_LevelFailed").size(), 15u);
    EXPECT_EQ(engine::settings().get_int("coins"), 0) << "a lost race pays nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, RaceSeries,
                         ::testing::Range(0, static_cast<int>(game::vehicle_table().size())),
                         vehicle_name);

namespace {

class RacingScene : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(kAssets);
        h.world().scenes().set_build_list(engine::BuildList::load(kAssets + "/build.json"));
    }
    void enter(int mode) {
        engine::settings().set_int("mode", mode);
        engine::settings().set_int("race_level", 1);
        engine::settings().set_int("level_no", 1);
        h.world().scenes().load_scene_now(3);
        h.tick();
    }
    bool shown(const char* path) { return h.object(path).active_in_hierarchy(); }
    engine::testing::Harness h;
};

}  // namespace

TEST(RaceCountdownCount, CountsWholeSecondsDownToTheRelease) {
    const struct {
        double left;
        const char* shows;
    } cases[] = {{3.8, "3"}, {2.01, "3"}, {2.0, "2"}, {1.01, "2"}, {1.0, "1"}, {0.01, "1"}};
    for (const auto& c : cases) EXPECT_EQ(RaceCountdown::count_at(c.left), c.shows) << c.left;
}

// Mode 2: only the racing part is up; the search, then the count holds the player's car on the
// grid until the opponent is released at "GO!", and the whole start is quiet in the log.
TEST_F(RacingScene, InTheRacingModeTheCountHoldsTheCarUntilTheOpponentIsReleased) {
    enter(2);
    EXPECT_FALSE(shown("/ParkingNight"));
    EXPECT_FALSE(shown("/Canvas/Start"));
    EXPECT_TRUE(shown("/Racing"));
    EXPECT_TRUE(shown("/Canvas/Race/Opponents"));
    EXPECT_EQ(GameStarter::instance.get(), nullptr);
    ASSERT_NE(RacingMode::instance.get(), nullptr);

    const auto& count = h.component<engine::ui::Text>("/Canvas/Race/Countdown/Count");
    engine::Object* car = nullptr;
    for (int i = 0; i < 60 * 9 && !car; ++i) {
        h.tick();
        car = h.world().find_with_tag("Player");
    }
    ASSERT_NE(car, nullptr) << "the track and the cars are placed after the search";
    h.tick();
    EXPECT_TRUE(shown("/Canvas/Race/Countdown"));
    EXPECT_EQ(count.text, "3");
    EXPECT_FALSE(car->get_component<drive::PlayerControls>()->enabled());
    const auto grid = car->transform().position();
    std::string seen;
    for (int i = 0; i < 60 * 5 && count.text != "GO!"; ++i) {
        if (seen.empty() || seen.back() != count.text.back()) seen += count.text;
        h.tick();
    }
    EXPECT_EQ(seen, "321");
    EXPECT_EQ(count.text, "GO!");
    EXPECT_LT(glm::distance(car->transform().position(), grid), 0.05f) << "held on the grid";
    EXPECT_TRUE(car->get_component<drive::PlayerControls>()->enabled());
    EXPECT_TRUE(shown("/Canvas/Race/InGame"));
    h.tick_seconds(1.2);
    EXPECT_FALSE(shown("/Canvas/Race/Countdown"));
    EXPECT_TRUE(h.log().lines(engine::LogLevel::Warning).empty())
        << h.log().lines(engine::LogLevel::Warning).front();
}

TEST_F(RacingScene, InTheNightModeTheRacingPartStaysAway) {
    enter(1);
    EXPECT_FALSE(shown("/Racing"));
    EXPECT_FALSE(shown("/Canvas/Race"));
    EXPECT_TRUE(shown("/ParkingNight"));
    EXPECT_NE(GameStarter::instance.get(), nullptr);
    EXPECT_EQ(RacingMode::instance.get(), nullptr);
    EXPECT_EQ(RaceModeUI::instance.get(), nullptr);
}
