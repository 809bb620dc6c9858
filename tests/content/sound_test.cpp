// What the player hears in the real menu and parking scenes, read from the mixer as the sound
// output takes it: one music loop at a time across scene loads, the volume buttons heard at
// once, and the level's clicks, the sting of its end and the coins of its reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/mix_probe.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/hud/ingamegui.h"
#include "game/state/first_run_seeding.h"
#include "tests/content/content_test_support.h"

namespace {

using engine::testing::heard;

// The tests look voices up by these names, so each must match the name the mixer gives the clip.
constexpr const char* kMenuLoop = "sounds/music_menu.wav";
constexpr const char* kDrivingLoop = "sounds/music_drive.wav";
constexpr const char* kClick = "sounds/click.wav";

// gtest builds a new fixture, and with it a new harness, for each test. SetUp only prepares
// components, assets and stored keys; each test then opens the scene it needs through open_menu,
// open_level or a direct load.
class Sound : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(content_test::assets_root());
        h.world().scenes().set_build_list(
            engine::BuildList::load(content_test::assets_root() / "build.json"));
        // Past the consent question and the driver's name, as on any later start.
        store().set_int("Privacy", 1);
        store().set_int("openusername_Panel", 1);
    }
    engine::SettingsStore& store() { return engine::settings(); }
    // The stored volume as a source applies it.
    float volume(const char* key) { return std::clamp(store().get_float(key), 0.0f, 1.0f); }

    // The gain of the one voice sounding the clip; -1 when none or several do.
    float gain(const char* clip) {
        // No real volume is negative, so comparing this with an expected gain also checks that
        // exactly one voice plays the clip.
        const auto voices = heard(h, clip);
        return voices.size() == 1 ? voices.front().gain : -1.0f;
    }
    int voices(const char* clip) { return static_cast<int>(heard(h, clip).size()); }

    // Runs one frame after the press so that its effects can be read. A failed ASSERT leaves only
    // this helper; the calling test goes on.
    void press(const std::string& path) {
        ASSERT_TRUE(h.press(path)) << path;
        h.tick();
    }
    // Gives up after 5000 frames with 1 ms of real time after each, at least 5 s in all. It
    // returns early only on a change of index, so it cannot wait for a reload of the scene already
    // active.
    bool tick_until_scene(int index) {
        for (int i = 0; i < 5000 && h.world().scenes().active_scene_index() != index; ++i) {
            h.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // One more frame in the new scene. The index is then read again, so a scene that was left
        // at once counts as a failure.
        h.tick();
        return h.world().scenes().active_scene_index() == index;
    }
    void open_menu() {
        h.world().scenes().load_scene_now(1);
        h.tick(2);
    }
    // A parking level as the menu's Play leaves it: keys seeded, the level key stored.
    void open_level(int level = 1) {
        // Seeding comes first so that the mode and level written below hold whatever it stored.
        // Tests set their volumes before this call and expect to hear them, so seeding has to
        // leave existing keys alone.
        seed_missing_keys();
        store().set_int("mode", 4);
        store().set_int("parking_level", level);
        h.world().scenes().load_scene_now(2);
        h.tick(2);
    }
    // Looked up on each call, because every open_level loads the scene again and a kept reference
    // would belong to the earlier one.
    ingamegui& hud() { return h.component<ingamegui>("/HUD"); }
    // Presses the button with every panel above it shown; true when the press clicked.
    bool press_clicks(const std::string& path) {
        // Walks from the button itself up to the root, since one inactive ancestor is enough to
        // hide it.
        for (engine::Object* o = &h.object(path); o; o = o->parent()) o->set_active(true);
        h.tick();
        // Counted after the frame above, so a click caused by showing the panels is not taken for
        // the button's own.
        const auto before = heard(h, kClick).size();
        EXPECT_TRUE(h.press(path)) << path;
        // No frame runs between the two counts, so an older click cannot end in between. With one
        // click still sounding there must now be exactly two; a double click gives false as well.
        return heard(h, kClick).size() == before + 1;
    }

    engine::testing::Harness h;
};

}  // namespace

TEST_F(Sound, TheMenuLoopFollowsTheMusicButtonsAndTheClicksTheSoundButtons) {
    open_menu();
    const auto loop = heard(h, kMenuLoop);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_TRUE(loop.front().loop);
    EXPECT_FLOAT_EQ(loop.front().gain, volume("Music"));
    EXPECT_EQ(voices(kDrivingLoop), 0);

    press("/Canvas/Main/Settings");
    h.tick_seconds(1.0);
    const std::string card = "/Canvas/Settings/Card/";
    // All the way down, one step at a time, each step heard at once.
    float last = gain(kMenuLoop);
    // The limit of 8 presses keeps a button that does nothing from looping for ever; the ASSERT
    // after the loop then fails.
    for (int i = 0; i < 8 && volume("Music") > 0; ++i) {
        press(card + "Music/Down");
        // The -1 for no single voice would pass here, but not the equality below, as volume() is
        // never under 0.
        EXPECT_LT(gain(kMenuLoop), last);
        last = gain(kMenuLoop);
        EXPECT_FLOAT_EQ(last, volume("Music"));
    }
    // An exact zero can be expected because volume() clamps a stored value that ends slightly
    // below 0.
    ASSERT_EQ(last, 0.0f);
    h.tick_seconds(0.5);  // the clicks have played out
    EXPECT_EQ(engine::testing::mix_level(h), 0.0f) << "music at 0 is silence";
    press(card + "Music/Up");
    h.tick_seconds(0.5);
    EXPECT_FLOAT_EQ(gain(kMenuLoop), volume("Music"));
    EXPECT_GT(engine::testing::mix_level(h), 0.01f) << "and back up it is heard again";

    // The effects volume: each press clicks at the volume it leaves.
    for (int i = 0; i < 8 && volume("Sound") > 0; ++i) press(card + "Sound/Down");
    ASSERT_EQ(volume("Sound"), 0.0f);
    // A music button clicks without changing the effects volume, so this press makes a click while
    // that volume is 0. The click must still have a voice, only a silent one.
    press(card + "Music/Up");
    const auto clicks = heard(h, kClick);
    ASSERT_FALSE(clicks.empty());
    for (const auto& c : clicks) EXPECT_EQ(c.gain, 0.0f);
    press(card + "Sound/Up");
    ASSERT_FALSE(heard(h, kClick).empty());
    // The last voice in the list is taken as the newest click; earlier silent ones may still be
    // listed before it.
    EXPECT_FLOAT_EQ(heard(h, kClick).back().gain, volume("Sound"));
}

TEST_F(Sound, ALevelPlaysOneDrivingLoopThroughPauseRestartAndBackToTheMenu) {
    // Two different volumes, so that each gain below shows which of the two settings was applied.
    store().set_float("Music", 0.6f);
    store().set_float("Sound", 0.4f);
    open_level();
    EXPECT_EQ(voices(kMenuLoop), 0);
    EXPECT_FLOAT_EQ(gain(kDrivingLoop), 0.6f) << "the stored music volume";

    press("/Canvas/Start");
    EXPECT_FLOAT_EQ(gain(kClick), 0.4f) << "the start tap clicks at the effects volume";
    // The engine source has its own volume of 0.35, scaled by the effects volume: 0.4 * 0.35 =
    // 0.14.
    EXPECT_FLOAT_EQ(gain("sounds/engine_runabout.wav"), 0.4f * 0.35f) << "the idling engine too";
    // Lets the start click end, since gain() below needs the pause click to be the only one.
    h.tick_seconds(0.5);
    press("/Canvas/InGame/PauseButton");
    EXPECT_FLOAT_EQ(gain(kClick), 0.4f);
    h.tick(30);
    EXPECT_FLOAT_EQ(gain(kDrivingLoop), 0.6f) << "the music plays on in the pause menu";

    press("/Canvas/Pause/Restart");
    // A restart goes from scene 2 to scene 2, so the index never changes and tick_until_scene
    // would return at once.
    ASSERT_TRUE(h.tick_until_scene_loaded(2));
    h.tick(2);
    EXPECT_EQ(voices(kDrivingLoop), 1) << "a restart starts the loop once";

    press("/Canvas/Start");
    press("/Canvas/InGame/PauseButton");
    press("/Canvas/Pause/Home");
    ASSERT_TRUE(tick_until_scene(1));
    h.tick(2);
    EXPECT_EQ(voices(kDrivingLoop), 0);
    EXPECT_EQ(voices(kMenuLoop), 1);
}

TEST_F(Sound, TheLevelsEndPlaysItsStingInPlaceOfTheLoopAndTheRewardItsCoins) {
    store().set_float("Sound", 0.8f);
    open_level();
    press("/Canvas/Start");
    hud().fail_game();
    // Read before any frame has run: the sting must start at the right volume, not be corrected a
    // frame later.
    EXPECT_FLOAT_EQ(gain("sounds/fail.wav"), 0.8f) << "at the effects volume from the start";
    h.tick();
    EXPECT_EQ(voices(kDrivingLoop), 0) << "the loop stops with the level";
    EXPECT_FLOAT_EQ(gain("sounds/fail.wav"), 0.8f);

    open_level();
    press("/Canvas/Start");
    hud().Win_game();
    EXPECT_FLOAT_EQ(gain("sounds/win.wav"), 0.8f);
    h.tick();
    EXPECT_EQ(voices(kDrivingLoop), 0);
    // The fail sting of the first level must not carry over into the newly loaded one.
    EXPECT_EQ(voices("sounds/fail.wav"), 0);
    EXPECT_FLOAT_EQ(gain("sounds/win.wav"), 0.8f);
    press("/Canvas/Success/Next");
    EXPECT_FLOAT_EQ(gain("sounds/coin.wav"), 0.8f) << "the reward credited";
    ASSERT_TRUE(h.tick_until_scene_loaded(2));
    h.tick(2);
    EXPECT_EQ(voices(kDrivingLoop), 1) << "the next level plays the loop once";
}

TEST_F(Sound, ThePoliceCarsSirenSoundsAtTheEffectsVolumeAndFallsSilentInThePause) {
    store().set_float("Sound", 0.6f);
    open_level(24);
    press("/Canvas/Start");
    h.tick_seconds(1.0);
    const auto siren = heard(h, "sounds/siren.wav");
    ASSERT_EQ(siren.size(), 1u) << "level 24's police car";
    EXPECT_TRUE(siren.front().loop);
    // The siren's own volume of 0.7 times the effects volume: 0.7 * 0.6 = 0.42.
    EXPECT_FLOAT_EQ(siren.front().gain, 0.7f * 0.6f);
    press("/Canvas/InGame/PauseButton");
    // Zero, not -1: the pause mutes the siren but keeps its one voice.
    EXPECT_EQ(gain("sounds/siren.wav"), 0.0f);
    press("/Canvas/Pause/Resume");
    h.tick();
    EXPECT_FLOAT_EQ(gain("sounds/siren.wav"), 0.7f * 0.6f);
}

TEST_F(Sound, TheConsentButtonsClick) {
    // Undoes the answer stored in SetUp, before the scene loads, so that the consent question is
    // shown.
    store().set_int("Privacy", 0);
    h.world().scenes().load_scene_now(0);
    h.tick();
    ASSERT_TRUE(h.object("/Canvas/Consent").active_in_hierarchy());
    press("/Canvas/Consent/Card/No");
    EXPECT_FLOAT_EQ(gain(kClick), 1.0f) << "before the menu has stored any volume";
}

TEST_F(Sound, EveryButtonPressClicksOnceBesidesResumeAndThePedals) {
    // Buttons whose own handlers play no click, one of each kind, and two that click already.
    const char* menu_buttons[] = {"/Canvas/Main/Share",
                                  "/Canvas/Main/Profile",
                                  "/Canvas/Main/Exit",
                                  "/Canvas/Main/Promotion/Strip/Game1",
                                  "/Canvas/ParkingLevels/Pages/P0/Level1/Unlocked",
                                  "/Canvas/ParkingLevels/Pages/P0/Right",
                                  "/Canvas/Mode1Levels/Tab",
                                  "/Canvas/UserName/Card/Row/Choice2",
                                  "/Canvas/Racing/Card/Close",
                                  "/Canvas/Exit/Card/No",
                                  "/Canvas/Main/Settings",
                                  "/Canvas/Settings/Card/Music/Down"};
    for (const char* path : menu_buttons) {
        SCOPED_TRACE(path);
        // Loads the menu afresh for each button, because press_clicks leaves the panels it opened
        // active.
        open_menu();
        EXPECT_TRUE(press_clicks(path));
    }
    const char* level_buttons[] = {"/Canvas/Start", "/Canvas/Pause/Scheme2", "/Canvas/Fail/WatchAd",
                                   "/Canvas/Resume/Continue", "/Canvas/InGame/PauseButton"};
    for (const char* path : level_buttons) {
        SCOPED_TRACE(path);
        open_level();
        EXPECT_TRUE(press_clicks(path));
    }
    open_level();
    press("/Canvas/Start");
    press("/Canvas/InGame/PauseButton");
    h.tick(30);  // the pause's click has played out
    EXPECT_FALSE(press_clicks("/Canvas/Pause/Resume")) << "resume goes back without a click";
    h.tick(30);
    EXPECT_FALSE(press_clicks("/Canvas/Rcc/Wheel/Gas")) << "nor does letting go of a pedal";
}
