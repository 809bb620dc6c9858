#include "game/state/Timer.h"
#include "game_fixture.h"
#include "platform/analytics/analytics.h"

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
    start_level(c.mode, c.level, {"/HUD", "/HUDParking", "/HUDSnow"});
    analytics::clear();
    Timer::instance->StartTime = 0.5f;
    h.tick(29);
    EXPECT_FALSE(shown("/Canvas/Fail"));
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/GameTime").text, "0") << "below 1 s shows 0";
    h.tick();
    EXPECT_TRUE(shown("/Canvas/Fail"));
    h.tick(120);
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
    const float running = Timer::instance->StartTime;
    h.time().set_time_scale(0);
    h.tick(60);
    EXPECT_FLOAT_EQ(Timer::instance->StartTime, running);
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/GameTime").text, "89");
}
