/*
 * Plays one level of mode 1 from the selection screen through the win to the next unlock. The test
 * moves between a screens scene from the test data and scene 3 of the game data. Its stages are
 * joined by the settings store and the static GameManager1::level_no, so each stage is checked
 * against what the one before it left there.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/asset_store.h"
#include "engine/scene_format.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "frontend/level_pick.h"
#include "frontend/register_frontend.h"
#include "game/hud/ingamegui.h"
#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/Loading.h"
#include "game/state/first_run_seeding.h"

namespace {

class Mode1LevelFlow : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(QD_GAME_DATA_DIR);
        seed_missing_keys();
    }
    void open_level_screens() {
        const auto doc =
            engine::read_json_file(std::string(QD_TEST_DATA_DIR) + "/scenes/level_screens.json");
        h.load_scene(doc.dump(), "level_screens.json");
    }
    engine::SettingsStore& store() { return engine::settings(); }
    // Reads the object's own active flag, so an inactive parent does not change the answer.
    bool shown(const std::string& path) { return h.object(path).active_self(); }

    engine::testing::Harness h;
};

}  // namespace

// Level 2 picked on mode 1's screen is the level placed; winning it and going on credits its
// reward, stores the next level and unlocks it on the screen of the count `ingamegui` raises.
TEST_F(Mode1LevelFlow, PickedLevelIsPlayedWonAndContinued) {
    // The stored count starts at 2, so the win below has to raise it to 3.
    store().set_int("mode", 1);
    store().set_int("unlock_level", 2);
    store().set_int("Parking_level_mode2", 2);
    open_level_screens();
    h.object("/Canvas/LevelSelection").set_active(true);
    level_pick::level(2);
    ASSERT_EQ(store().get_int("level_no"), 2);
    EXPECT_TRUE(shown("/Canvas/LevelSelection/Glow/G2"));

    // The menu's Play in mode 1 carries the stored level into the chosen-level flag.
    GameManager1::level_no = store().get_int("level_no");
    // The static is written before this load because GameStarter must hold level 2 after the first
    // tick.
    h.world().scenes().load_scene_now(3);
    h.object("/HUD").set_active(true);
    h.object("/HUDParking").set_active(true);
    h.tick();
    ASSERT_TRUE(GameStarter::instance);
    EXPECT_EQ(GameStarter::instance->level_no, 2);
    ASSERT_TRUE(h.press("/Canvas/Start"));
    h.tick();

    ingamegui& hud = h.component<ingamegui>("/HUD");
    hud.Win_game();
    EXPECT_TRUE(h.object("/Canvas/Success").active_in_hierarchy());
    hud.next_btn_pressed();
    EXPECT_EQ(store().get_int("coins"), 100 + 200);
    EXPECT_EQ(store().get_int("level_no"), 3);
    EXPECT_EQ(store().get_int("Parking_level_mode2"), 3);
    // Going on leads back to scene 3, the one just played; the level differs only through the
    // stored number.
    EXPECT_EQ(h.component<Loading>("/Canvas/Loading").scen_index, 3);

    open_level_screens();
    h.object("/Canvas/Parking2").set_active(true);
    EXPECT_TRUE(shown("/Canvas/Parking2/Unlocked/U3"));
    EXPECT_FALSE(shown("/Canvas/Parking2/Locked/L3"));
    // One win opens one level: the count went from 2 to 3, so level 4 stays closed.
    EXPECT_FALSE(shown("/Canvas/Parking2/Unlocked/U4"));
}
