/*
 * Runs levels frame by frame and checks what the countdown does at zero, before the start, while
 * paused and after a win. The tests write the seconds left straight into
 * Timer::instance->StartTime, tick the harness h at 60 frames a second, then read the panels, the
 * time text and the recorded analytics events. The level has to be started before the time is
 * written, since the timer does not run until then.
 */
#include <tuple>
#include <vector>

#include "engine/reflect.h"
#include "game/routes/LevelHandle.h"
#include "game/state/Timer.h"
#include "game_fixture.h"
#include "platform/analytics/analytics.h"
#include "tests/admediation/fake_ads.h"

namespace {

struct TimeOutCase {
    int mode;
    int level;
    const char* hud;
    const char* parameter;
};

class TimeOut : public GameFixture, public ::testing::WithParamInterface<TimeOutCase> {};

}  // namespace

TEST_P(TimeOut, FailsTheLevelThroughTheModesHudAndReportsOnce) {
    const TimeOutCase c = GetParam();
    // All three HUDs are loaded, so one that answers for a mode other than its own would add a
    // second event or another parameter name.
    start_level(c.mode, c.level, {"/HUD", "/HUDParking", "/HUDSnow"});
    analytics::clear();
    Timer::instance->StartTime = 0.5f;
    // 29 of the 30 frames in 0.5 s leave about 0.017 s, so the level must still be running; the
    // next tick brings the time to zero.
    h.tick(29);
    EXPECT_FALSE(shown("/Canvas/Fail"));
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/GameTime").text, "0") << "below 1 s shows 0";
    h.tick();
    EXPECT_TRUE(shown("/Canvas/Fail"));
    h.tick(120);
    // The event's value is the level index, so mode 4 with level 2 must give exactly {2} under
    // M1_LevelFailed.
    EXPECT_EQ(analytics::values_of("GamePlay", c.parameter), (std::vector<std::int64_t>{c.level}));
    EXPECT_EQ(analytics::events().size(), 1u) << "one event, from the mode's own HUD only";

    // Time added after the failure runs out again: reported a second time, still once.
    h.time().set_time_scale(1);
    Timer::instance->StartTime = 0.2f;
    h.tick_seconds(1);
    EXPECT_EQ(analytics::values_of("GamePlay", c.parameter).size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(EachMode, TimeOut,
                         ::testing::Values(TimeOutCase{1, 0, "/HUDParking", "M1_LevelFailed"},
                                           TimeOutCase{3, 0, "/HUDSnow", "M3_LevelFailed"},
                                           TimeOutCase{4, 2, "/HUD", "M1_LevelFailed"}),
                         [](const auto& param_info) {
                             return "mode" + std::to_string(param_info.param.mode);
                         });

TEST_F(GameFixture, TimerStandsStillWhilePausedAndDoesNotRunBeforeTheStart) {
    open_level(4, 2, {"/HUD"});
    h.tick(30);
    EXPECT_FLOAT_EQ(Timer::instance->StartTime, 0.0f)
        << "the time display is hidden until the start";
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();
    // The text drops the fraction, so a time just short of a whole second, such as 89.98, reads
    // 89.
    const float running = Timer::instance->StartTime;
    h.time().set_time_scale(0);
    h.tick(60);
    EXPECT_FLOAT_EQ(Timer::instance->StartTime, running);
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/GameTime").text, "89");
}

namespace {

// How a case wins: the last route point done, or the day or night parking bay. (A finish point
// hides the time display, which carries the timer, so it cannot run out there.)
enum class WinBy { RouteComplete, DayBay, NightBay };

struct WonLevelCase {
    const char* name;
    int mode;
    int level;
    std::vector<const char*> huds;
    WinBy by;
    double win_delay;  // seconds from the trigger to the success panel
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WonLevelCase; without it a failure prints raw bytes.
void PrintTo(const WonLevelCase& c, std::ostream* os) {
    *os << c.name;
}

// The time runs out while the win is on its way, or while the success panel is up.
enum class RunsOut { WhileWinPending, AfterTheWin };

class WonLevel : public GameFixture,
                 public ::testing::WithParamInterface<std::tuple<WonLevelCase, RunsOut>> {
protected:
    void win_by(WinBy by) {
        switch (by) {
            case WinBy::RouteComplete:
                // The route cases all use level 0, where these two calls complete the route.
                LevelHandle::instance->set_all_picksupPoints();
                LevelHandle::instance->set_all_picksupPoints();
                break;
            case WinBy::DayBay:
                drive_to({0, 0, 30});
                break;
            case WinBy::NightBay:
                drive_to({0, 0, -30});
                break;
        }
    }
};

}  // namespace

TEST_P(WonLevel, ATimeOutNoLongerFailsIt) {
    const auto& [c, runs_out] = GetParam();
    start_level(c.mode, c.level, c.huds);
    fake_ads::LiveAds ads;
    analytics::clear();

    // A 3.5 s route win gets 1.75 s or 4.5 s on the clock and is then run for 6.5 s, so a timer
    // that went on would reach zero either way.
    Timer::instance->StartTime = static_cast<float>(
        runs_out == RunsOut::WhileWinPending ? c.win_delay / 2 : c.win_delay + 1);
    win_by(c.by);
    h.tick_seconds(c.win_delay + 3);

    EXPECT_TRUE(shown("/Canvas/Success"));
    EXPECT_FALSE(shown("/Canvas/Fail"));
    EXPECT_EQ(ads.interstitials_shown(), 0);
    // The win may report events of its own, so only parameter names containing Failed are ruled
    // out.
    for (const auto& e : analytics::events())
        for (const auto& [parameter, value] : e.parameters)
            EXPECT_EQ(parameter.find("Failed"), std::string::npos) << parameter;
    EXPECT_GT(Timer::instance->StartTime, 0.0f) << "a won level's timer stands still";
}

INSTANTIATE_TEST_SUITE_P(
    EachModeAndHud, WonLevel,
    ::testing::Combine(
        ::testing::Values(
            WonLevelCase{"route_mode1", 1, 0, {"/HUD", "/HUDParking"}, WinBy::RouteComplete, 3.5},
            WonLevelCase{"route_mode3", 3, 0, {"/HUDSnow"}, WinBy::RouteComplete, 3.5},
            WonLevelCase{"route_mode4", 4, 0, {"/HUD"}, WinBy::RouteComplete, 3.5},
            WonLevelCase{"day_bay_mode4", 4, 2, {"/HUD"}, WinBy::DayBay, 5},
            WonLevelCase{"night_bay_mode1", 1, 2, {"/HUD", "/HUDParking"}, WinBy::NightBay, 5}),
        ::testing::Values(RunsOut::WhileWinPending, RunsOut::AfterTheWin)),
    [](const auto& param_info) {
        return std::string(std::get<0>(param_info.param).name) +
               (std::get<1>(param_info.param) == RunsOut::WhileWinPending ? "_while_pending"
                                                                          : "_after_the_win");
    });
