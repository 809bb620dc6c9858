// The mode table against the game's tables of modes, scenes and level counts.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/process_state.h"
#include "engine/ref.h"
#include "game/state/level_counts.h"
#include "game/state/mode_huds.h"
#include "game/state/modes.h"

namespace {

// Checks the game's mode table against a copy written out by hand, looking rows up by mode number
// and comparing them field by field. A second test probes numbers outside the table, and a third
// asks for HUDs right after the process state is reset, when the lookup has to throw. An empty
// string in an expected row stands for a text the mode does not have, and an empty play_wait for a
// loader wait the row leaves alone.
struct Expected {
    int mode;
    const char* opener;
    const char* level_screen;  // "" for none
    const char* unlock_key;    // "" for none
    int screen_total;
    int levels;
    const char* level_key;
    const char* prefix;
    int play_scene;  // -1: Play not used
    std::optional<float> play_wait;
    int next_scene;
    game::HudKind time_out, route_done, route_point;
};

using game::HudKind;
// Mode 1's Play leaves the loader's wait as the menu scene sets it.
const Expected kExpected[] = {
    {1, "openParkingLevel2Selection", "parkinglevelselection2", "Parking_level_mode2", 26, 25,
     "level_no", "M1_", 3, std::nullopt, 3, HudKind::ingameguiParking, HudKind::ingamegui,
     HudKind::ingamegui},
    {2, "openRacingScene", "", "", 0, 15, "race_level", "M2_", -1, std::nullopt, 3, HudKind::none,
     HudKind::none, HudKind::none},
    {3, "openSnowLevelSelection", "snowlevel_selection", "snowunlock_level", 26, 25, "snow_level",
     "M3_", 4, 3.0f, 4, HudKind::snowingamegui, HudKind::snowingamegui, HudKind::snowingamegui},
    {4, "openParkingLevelSelection", "parkinglevelselection", "Parking_level", 31, 30,
     "parking_level", "M1_", 2, 3.0f, 2, HudKind::ingamegui, HudKind::ingamegui, HudKind::none},
};

// Turns a null pointer into an empty string, so a missing text compares equal to "" and no
// std::string is built from null, which is undefined.
std::string text(const char* s) {
    return s ? s : "";
}

TEST(ModeTable, EveryRowMatchesTheModeTable) {
    // Equal sizes, together with a successful lookup of four different modes below, leave no room
    // for an extra row that goes unchecked.
    ASSERT_EQ(game::kModes.size(), std::size(kExpected));
    for (const Expected& e : kExpected) {
        SCOPED_TRACE("mode " + std::to_string(e.mode));
        const game::ModeRow* row = game::find_mode(e.mode);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->mode, e.mode);
        EXPECT_EQ(text(row->menu_opener), e.opener);
        EXPECT_EQ(text(row->level_screen), e.level_screen);
        EXPECT_EQ(text(row->unlock_key), e.unlock_key);
        EXPECT_EQ(row->level_screen_total, e.screen_total);
        // The number offered follows the level screen, not the level count: mode 2 has 15 levels
        // but no screen and offers 0, while mode 4 has 30 and offers 31.
        EXPECT_EQ(game::levels_offered(e.mode), e.screen_total);
        EXPECT_EQ(row->levels, e.levels);
        EXPECT_EQ(text(row->level_key), e.level_key);
        EXPECT_EQ(text(row->analytics_prefix), e.prefix);
        EXPECT_EQ(row->play_scene, e.play_scene);
        EXPECT_EQ(row->has_level_start(), e.play_scene >= 0);
        EXPECT_EQ(row->play_loader_wait, e.play_wait);
        EXPECT_EQ(row->next_level_scene, e.next_scene);
        EXPECT_EQ(row->time_out_hud, e.time_out);
        EXPECT_EQ(row->route_done_hud, e.route_done);
        EXPECT_EQ(row->route_point_hud, e.route_point);
    }
}

TEST(ModeTable, ValuesThatAreNoModeHaveNoRow) {
    // 0 and 5 sit just outside the modes 1 to 4, so an off-by-one in the lookup shows here.
    for (int mode : {0, -1, 5, 100}) {
        EXPECT_EQ(game::find_mode(mode), nullptr) << mode;
        EXPECT_EQ(game::levels_offered(mode), 0) << mode;
    }
}

TEST(ModeHuds, AKindNoHudHasPublishedIsAMissingReference) {
    // The reset comes first so that a HUD published by an earlier test cannot satisfy the lookup.
    engine::process_state::reset_all();
    EXPECT_THROW(game::mode_hud(HudKind::snowingamegui), engine::MissingReference);
    EXPECT_THROW(game::mode_hud(HudKind::none), engine::MissingReference);
}

}  // namespace
