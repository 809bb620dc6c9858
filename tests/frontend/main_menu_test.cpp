/*
 * Loads the main menu scene and works it through its buttons, checking the panels shown, settings
 * stored, ads requested, clicks played and links opened. Most tests open the scene, press buttons
 * by path and advance time in steps that fall just before and just after a delay. Settings and the
 * ad objects outlive a reload within one test, which is how return visits are played through. The
 * interstitial helper consumes what it counts, so tests call it to discard earlier requests before
 * the press they measure. Edited copies of the scene cover load errors and a settings panel
 * without its animation.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/content_error.h"
#include "engine/log.h"
#include "engine/scene_format.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/testing/media_probe.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "frontend/frontend_log_items.h"
#include "frontend/game_links.h"
#include "frontend/level_screen_log_items.h"
#include "frontend/mainManu.h"
#include "frontend/register_frontend.h"
#include "game/state/GameManager1.h"
#include "game/state/Loading.h"
#include "tests/admediation/fake_ads.h"

namespace {

using engine::testing::animator_bool;
using engine::testing::one_shot_plays;

// The main menu fixture scene, entered as on a return from the boot scene: the persistent ad
// core and starter already live and initialized, unless a test leaves them out.
class MainMenu : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(QD_GAME_DATA_DIR);  // the click sound
    }
    // Loads the scene, after an optional edit of its JSON, and runs one frame. It may be called
    // again in the same test: the scene is replaced, while the ad objects are created only the
    // first time and then kept.
    void open(const std::function<void(nlohmann::json&)>& edit = {}, bool with_ads = true) {
        if (with_ads && !ads) ads.emplace();
        nlohmann::json doc =
            engine::read_json_file(std::string(QD_TEST_DATA_DIR) + "/scenes/main_menu.json");
        if (edit) edit(doc);
        // The last argument is the scene's build index, so the menu runs as scene 1.
        h.world().scenes().load_scene_from_text(doc.dump(), "main_menu.json", 1);
        h.tick();
    }
    // Takes parents into account: a button that is on under a hidden panel is not shown.
    bool shown(const std::string& path) { return h.object(path).active_in_hierarchy(); }
    void show(const std::string& path, bool on = true) { h.object(path).set_active(on); }
    void press(const std::string& path) { ASSERT_TRUE(h.press(path)) << path; }
    // Returns the interstitials shown since the previous call, not the total. With 3 shown and 2
    // already seen it returns 1 and remembers 3, so calling it again at once gives 0.
    int interstitials() {
        if (!ads) return 0;
        const int n = ads->interstitials_shown() - interstitials_seen;
        interstitials_seen += n;
        // Closes the ad on show and loads the next, leaving the networks ready for the following
        // request.
        ads->close_and_reload();
        return n;
    }
    // A running total from the camera's sound source, so tests note the value first and compare
    // the difference. The volume buttons click through "/Sound" and are not counted here.
    int clicks() { return one_shot_plays(h, "/Main Camera"); }
    engine::ui::Image& bar(const char* name) {
        return h.component<engine::ui::Image>(std::string("/Canvas/Settings/") + name);
    }
    engine::SettingsStore& store() { return engine::settings(); }
    // Main panel -> vehicle selection -> mode panel, by the buttons.
    void to_modes() {
        // This press asks for an interstitial, so tests that count ads afterwards discard it
        // first.
        press("/Canvas/Main/Play");
        press("/Canvas/Vehicles/Continue");
        h.tick();  // the mode panel's first frame
    }

    engine::testing::Harness h;
    // Empty until a test opens the menu with ads. Being declared after the harness, it is
    // destroyed before it.
    std::optional<fake_ads::LiveAds> ads;
    int interstitials_seen = 0;
};

// Starts from empty settings, so the values read after opening are the ones the menu itself seeds.
TEST_F(MainMenu, FreshInstallSeedsBeforeTheVolumeStepShowsTheNamePanelAndAsksForBanner0) {
    open();
    EXPECT_EQ(store().get_int("coins"), 100);
    EXPECT_EQ(store().get_int("mode"), 1);
    EXPECT_TRUE(shown("/Canvas/UserName")) << "\"openusername_Panel\" is missing";
    EXPECT_EQ(ads->networks["Admob banner"].loads, 1) << "banner 0 after the hide";
    EXPECT_TRUE(shown("/Canvas/Main"));
    // Not the same object as "/Garage": names are case sensitive and the scene has both.
    EXPECT_FALSE(shown("/garage"));
    EXPECT_FALSE(shown("/Canvas/ParkingLevels/Play"));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f);
    EXPECT_EQ(mainManu::instance.get(), &h.component<mainManu>("/Menu"));
    // The seeded volumes, shown as they are.
    EXPECT_FLOAT_EQ(store().get_float("Sound"), 1.0f);
    EXPECT_FLOAT_EQ(store().get_float("Music"), 1.0f);
    // Only a volume step writes this key, so its absence shows that opening the menu did not
    // change the volume.
    EXPECT_FALSE(store().has_key("savesoundslider")) << "no step was taken";
    EXPECT_FLOAT_EQ(bar("SoundBar").fill_amount(), 1.0f);
    EXPECT_EQ(one_shot_plays(h, "/Sound"), 0) << "no click on opening";
}

// Opening the menu keeps the player's volumes, and the bars show them (a bar shows 1.2 full).
TEST_F(MainMenu, ReturnVisitKeepsTheStoredVolumesAndShowsThemOnTheBars) {
    struct Case {
        float stored;
        float bar;
    };
    // Settings carry over from row to row, so each one overwrites both volumes before reopening.
    // The 0.4 row must stay last, because the press after the loop starts from the bar it leaves.
    for (const Case c : {Case{1.0f, 1.0f}, Case{0.0f, 0.0f}, Case{1.2f, 1.0f}, Case{0.4f, 0.4f}}) {
        store().set_float("Sound", c.stored);
        store().set_float("Music", c.stored);
        // Marks the name as confirmed, which keeps the name panel closed on this visit.
        store().set_int("openusername_Panel", 1);
        open();
        EXPECT_FLOAT_EQ(store().get_float("Sound"), c.stored) << c.stored;
        EXPECT_FLOAT_EQ(store().get_float("Music"), c.stored) << c.stored;
        EXPECT_FLOAT_EQ(bar("SoundBar").fill_amount(), c.bar) << c.stored;
        EXPECT_FLOAT_EQ(bar("MusicBar").fill_amount(), c.bar) << c.stored;
        EXPECT_FALSE(shown("/Canvas/UserName")) << "a name was confirmed";
    }
    // The next step starts from the volume shown: 0.4 down gives 0.2.
    show("/Canvas/Settings");
    press("/Canvas/Settings/SoundDown");
    EXPECT_FLOAT_EQ(store().get_float("Sound"), 0.2f);
}

TEST_F(MainMenu, VolumeButtonsStepByAFifthAndDropToZeroAtOrBelowAFifth) {
    open();
    show("/Canvas/Settings");
    h.tick();
    struct Case {
        float from;
        const char* button;
        float stored, bar;
    };
    // Stepping down from 0.3 stores 0, not 0.1, while 0.4 still gives 0.2. Stepping up from a full
    // bar stores 1.2, although the bar cannot show more than 1.
    const std::vector<Case> cases = {
        {1.0f, "SoundDown", 0.8f, 0.8f}, {0.4f, "SoundDown", 0.2f, 0.2f},
        {0.2f, "SoundDown", 0.0f, 0.0f}, {0.3f, "SoundDown", 0.0f, 0.0f},
        {0.0f, "SoundUp", 0.2f, 0.2f},   {1.0f, "SoundUp", 1.2f, 1.0f},
    };
    for (const Case& c : cases) {
        // The step starts from the bar's fill, not from the stored volume. In the second row 0.8
        // is still stored, but the bar is set to 0.4 and the result is 0.2, not 0.6.
        bar("SoundBar").set_fill_amount(c.from);
        const int plays = one_shot_plays(h, "/Sound");
        press(std::string("/Canvas/Settings/") + c.button);
        EXPECT_FLOAT_EQ(store().get_float("Sound"), c.stored) << c.from << " " << c.button;
        // The step writes the same volume under a second key, which has to stay equal to the
        // first.
        EXPECT_FLOAT_EQ(store().get_float("savesoundslider"), c.stored) << c.from;
        EXPECT_FLOAT_EQ(bar("SoundBar").fill_amount(), c.bar) << c.from << " " << c.button;
        EXPECT_EQ(one_shot_plays(h, "/Sound"), plays + 1) << "the sound player's click";
    }
    // A full run down and up on the music bar, with the float steps as they accumulate.
    bar("MusicBar").set_fill_amount(1);
    std::vector<float> down, up;
    // Five steps take a full bar down to 0. The six steps up then end at 1.2, because the last one
    // starts from a bar that already shows 1.
    for (int i = 0; i < 5; ++i) {
        press("/Canvas/Settings/MusicDown");
        down.push_back(store().get_float("Music"));
    }
    for (int i = 0; i < 6; ++i) {
        press("/Canvas/Settings/MusicUp");
        up.push_back(store().get_float("Music"));
    }
    const std::vector<float> want_down = {0.8f, 0.6f, 0.4f, 0.2f, 0.0f};
    const std::vector<float> want_up = {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.2f};
    // Compared with a tolerance because repeated float steps of 0.2 do not land exactly on the
    // listed decimals.
    for (std::size_t i = 0; i < want_down.size(); ++i) EXPECT_NEAR(down[i], want_down[i], 1e-6);
    for (std::size_t i = 0; i < want_up.size(); ++i) EXPECT_NEAR(up[i], want_up[i], 1e-6);
    EXPECT_FLOAT_EQ(store().get_float("savemusicslider"), up.back());
    EXPECT_FLOAT_EQ(bar("MusicBar").fill_amount(), 1.0f);
}

TEST_F(MainMenu, ModeButtonStoresTheModeAsksForAnAdHighlightsAndOpensItsScreenAfterHalfASecond) {
    // What one mode button should leave behind: the highlight at once, the opened screen only
    // after the delay.
    struct Case {
        int mode;
        int selected;        // index whose selected look ends shown, -1 none
        bool plain5;         // whether index 5's plain look ends shown
        const char* opened;  // shown by the opener; nullptr when it only hides the panel
    };
    // Mode 4 highlights index 5, not 4, so in that row indices 1 to 4 all end with their plain
    // look. Modes 1 and 3 open no further panel here; they only hide the mode panel.
    const std::vector<Case> cases = {
        {1, 1, false, nullptr},
        {2, 2, false, "/Canvas/Racing"},
        {3, 3, false, nullptr},
        {4, 5, false, "/Canvas/ParkingLevels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        open();
        to_modes();
        // Discards the ad requested on the way to the mode panel, so that the count below belongs
        // to the mode button.
        interstitials();
        // Index 0 and 5 carry marks that show whether they were touched.
        for (int i = 0; i < 6; ++i) {
            // Starts with 0, 2 and 5 selected and the rest plain. Index 2 has to be cleared by the
            // modes that do not select it, while index 0 must keep its mark.
            show("/Canvas/Modes/Selected" + std::to_string(i), i == 0 || i == 5 || i == 2);
            show("/Canvas/Modes/Plain" + std::to_string(i), !(i == 0 || i == 5 || i == 2));
        }
        const int before = clicks();
        press("/Canvas/Modes/Mode" + std::to_string(c.mode));
        EXPECT_EQ(store().get_int("mode"), c.mode);
        EXPECT_EQ(interstitials(), 1);
        EXPECT_EQ(clicks(), before + 1);
        for (int i = 1; i <= 4; ++i) {
            const bool on = i == c.selected;
            EXPECT_EQ(shown("/Canvas/Modes/Selected" + std::to_string(i)), on) << i;
            EXPECT_EQ(shown("/Canvas/Modes/Plain" + std::to_string(i)), !on) << i;
        }
        // The highlight code leaves index 0 alone, so its preset look is still there.
        EXPECT_TRUE(shown("/Canvas/Modes/Selected0"));
        EXPECT_FALSE(shown("/Canvas/Modes/Plain0"));
        EXPECT_TRUE(shown("/Canvas/Modes/Selected5"));
        EXPECT_EQ(shown("/Canvas/Modes/Plain5"), c.plain5);

        // The two waits fall on either side of the 0.5 s delay: 0.45 s is too early and 0.55 s is
        // past it.
        h.tick_seconds(0.45);
        EXPECT_TRUE(shown("/Canvas/Modes")) << "the opener waits 0.5 s";
        h.tick_seconds(0.1);
        if (c.mode == 2) {
            EXPECT_TRUE(shown("/Canvas/Modes")) << "the racing panel opens over it";
        } else {
            EXPECT_FALSE(shown("/Canvas/Modes"));
        }
        if (c.opened) {
            EXPECT_TRUE(shown(c.opened));
        }
    }
}

TEST_F(MainMenu, ModeOutsideOneToFourIsStoredAndAdvertisedButNothingOpensOrHighlights) {
    open();
    to_modes();
    interstitials();
    // Only index 2 is marked, so clearing the highlights or setting another one would both be
    // noticed.
    for (int i = 0; i < 6; ++i) show("/Canvas/Modes/Selected" + std::to_string(i), i == 2);
    // Calls the handler directly with a number that matches none of the four modes.
    h.component<mainManu>("/Menu").Mode_Btn_Pressed(7);
    EXPECT_EQ(store().get_int("mode"), 7);
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(shown("/Canvas/Modes/Selected2"));
    EXPECT_FALSE(shown("/Canvas/Modes/Selected1"));
    // The delayed opener must not even be scheduled; the wait of one second, twice the usual
    // delay, confirms that nothing opens.
    EXPECT_FALSE(h.component<mainManu>("/Menu").is_call_pending("openRacingScene"));
    h.tick_seconds(1);
    EXPECT_TRUE(shown("/Canvas/Modes"));
    EXPECT_FALSE(shown("/Canvas/Racing"));
}

TEST_F(MainMenu, PlaySetsUpTheLoaderAndCopiesTheModesLevelKey) {
    // The loader's settings and the level number expected after Play, with a flag for whether the
    // loading panel appears.
    struct Case {
        int mode;
        bool loads;
        int scene;
        float wait;
        int level_no;  // GameManager1.level_no afterwards
    };
    // Authored loader: scene 0, wait 5; the level keys differ so the copied one is seen.
    const std::vector<Case> cases = {
        {1, true, 3, 5.0f, 11},  {3, true, 4, 3.0f, 13},  {4, true, 2, 3.0f, 14},
        {2, false, 0, 5.0f, 99}, {0, false, 0, 5.0f, 99}, {9, false, 0, 5.0f, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        store().set_int("level_no", 11);
        store().set_int("parking_level_mode2", 12);
        store().set_int("snow_level", 13);
        store().set_int("parking_level", 14);
        open();
        // Set after opening, because the menu seeds mode 1 when nothing is stored yet.
        store().set_int("mode", c.mode);
        // A value that none of the keys holds, so a level that was not copied can be told from one
        // that was.
        GameManager1::level_no = 99;
        show("/Canvas/Levels");
        interstitials();
        const int before = clicks();
        press("/Canvas/Levels/Play");
        EXPECT_EQ(interstitials(), 1);
        EXPECT_EQ(clicks(), before + 1);
        EXPECT_EQ(GameManager1::level_no, c.level_no);
        EXPECT_EQ(shown("/Canvas/Loading"), c.loads);
        // Read even in rows where the panel stays hidden, to show that a refused mode leaves the
        // loader's fields as authored.
        const Loading& loading = h.component<Loading>("/Canvas/Loading");
        EXPECT_EQ(loading.scen_index, c.scene);
        EXPECT_FLOAT_EQ(loading.waitTime, c.wait);
    }
}

TEST_F(MainMenu, MainVehicleAndModePanelsSwitchAsTabled) {
    open();
    const int c0 = clicks();
    press("/Canvas/Main/Play");
    // Also resets the count, so the check at the end of this test sees only the requests made
    // after this point.
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(shown("/Players"));
    EXPECT_FALSE(shown("/Garage"));
    EXPECT_FALSE(shown("/Canvas/Main"));
    EXPECT_TRUE(shown("/Canvas/Vehicles"));
    EXPECT_TRUE(shown("/garage"));

    // Hidden by hand so that the Back button has to bring it up again.
    show("/Envirn", false);
    press("/Canvas/Vehicles/Back");
    EXPECT_FALSE(shown("/Players"));
    EXPECT_TRUE(shown("/Garage"));
    EXPECT_TRUE(shown("/Envirn"));
    EXPECT_FALSE(shown("/Canvas/Vehicles"));
    EXPECT_TRUE(shown("/Canvas/Main"));

    to_modes();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(shown("/Canvas/Modes/Selected" + std::to_string(i))) << "hidden at start";
    EXPECT_FALSE(shown("/Players"));
    EXPECT_TRUE(shown("/Canvas/Modes"));
    EXPECT_FALSE(shown("/Canvas/Vehicles"));
    EXPECT_FALSE(shown("/Garage"));
    // Two separate buttons lead back from the mode panel and must do the same; Continue then
    // returns there for the next round.
    for (const char* back : {"/Canvas/Modes/Back", "/Canvas/Modes/BackClick"}) {
        SCOPED_TRACE(back);
        press(back);
        EXPECT_TRUE(shown("/Players"));
        EXPECT_FALSE(shown("/Canvas/Modes"));
        EXPECT_TRUE(shown("/Canvas/Vehicles"));
        EXPECT_TRUE(shown("/Garage"));
        press("/Canvas/Vehicles/Continue");
    }
    // The request counted is from the second press of Play, inside to_modes(). The first was
    // consumed above, and Back and Continue ask for none.
    EXPECT_EQ(interstitials(), 1) << "only the main panel's Play advertised";
    // Eight presses, one click each: Play, Back, Play and Continue, then a back button and
    // Continue in each of the two rounds.
    EXPECT_EQ(clicks(), c0 + 8);
}

TEST_F(MainMenu, BackFromTheParkingLevelsResetsHighlights135AndLeaves2) {
    open();
    to_modes();
    // Mode 4 selects index 5, which gives the reset below a highlight to clear.
    press("/Canvas/Modes/Mode4");
    h.tick_seconds(0.6);
    ASSERT_TRUE(shown("/Canvas/ParkingLevels"));
    // Index 2 is given its selected look by hand, so a reset that reached it would show.
    show("/Canvas/Modes/Selected2");
    show("/Canvas/Modes/Plain2", false);
    press("/Canvas/ParkingLevels/Back");
    EXPECT_TRUE(shown("/Canvas/Modes"));
    EXPECT_FALSE(shown("/Canvas/ParkingLevels"));
    for (int i : {1, 3, 5}) {
        EXPECT_FALSE(shown("/Canvas/Modes/Selected" + std::to_string(i))) << i;
        EXPECT_TRUE(shown("/Canvas/Modes/Plain" + std::to_string(i))) << i;
    }
    EXPECT_TRUE(shown("/Canvas/Modes/Selected2"));
    EXPECT_FALSE(shown("/Canvas/Modes/Plain2"));
}

TEST_F(MainMenu, SettingsOpenAfterAFifthAndCloseBehindTheirAnimationOrAtOnceWithout) {
    open();
    press("/Canvas/Main/Settings");
    EXPECT_EQ(interstitials(), 1);
    // Together the two waits cross the panel's 0.2 s delay: nothing at 0.15 s, open at 0.25 s.
    h.tick_seconds(0.15);
    EXPECT_FALSE(shown("/Canvas/Settings"));
    h.tick_seconds(0.1);
    EXPECT_TRUE(shown("/Canvas/Settings"));
    EXPECT_TRUE(shown("/Canvas/Main"));

    press("/Canvas/Settings/Back");
    // Back first starts the closing animation; the panel itself goes away only after 1.4 s,
    // between the checks at 1.35 s and 1.45 s.
    EXPECT_TRUE(animator_bool(h, "/Canvas/Settings", "back"));
    h.tick_seconds(1.35);
    EXPECT_TRUE(shown("/Canvas/Settings"));
    h.tick_seconds(0.1);
    EXPECT_FALSE(shown("/Canvas/Settings"));
    EXPECT_TRUE(shown("/Canvas/Main"));

    // Controls and back keep their delays.
    show("/Canvas/Settings");
    press("/Canvas/Settings/Controls");
    // The main panel hides at once, while the settings panel stays for its closing delay.
    EXPECT_FALSE(shown("/Canvas/Main"));
    h.tick_seconds(1.45);
    EXPECT_FALSE(shown("/Canvas/Settings"));
    press("/Canvas/ControlsPanel/Back");
    h.tick_seconds(1.35);
    EXPECT_FALSE(shown("/Canvas/Main"));
    h.tick_seconds(0.1);
    EXPECT_TRUE(shown("/Canvas/Main"));
    // The count was last taken after the Settings button, so neither Back button nor Controls
    // asked for an ad.
    EXPECT_EQ(interstitials(), 0);

    // Reloads the scene with the components of the settings panel removed, its animator among
    // them. Back then has nothing to wait for and must switch the panels without a frame passing.
    open([](nlohmann::json& doc) {
        for (auto& o : doc["objects"])
            if (o["name"] == "Canvas")
                for (auto& p : o["children"])
                    if (p["name"] == "Settings") p.erase("components");
    });
    show("/Canvas/Settings");
    show("/Canvas/Main", false);
    press("/Canvas/Settings/Back");
    EXPECT_FALSE(shown("/Canvas/Settings"));
    EXPECT_TRUE(shown("/Canvas/Main"));
}

TEST_F(MainMenu, ExitAsksForAnAdThenNoReturnsAndYesQuitsWithItsLogLine) {
    open();
    // Noted first because the exit path is expected to add nothing to it.
    const int c0 = clicks();
    press("/Canvas/Main/Exit");
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(shown("/Canvas/Main"));
    EXPECT_TRUE(shown("/Canvas/Exit"));
    press("/Canvas/Exit/No");
    // Returning with No asks for no ad; only the Exit button does.
    EXPECT_EQ(interstitials(), 0);
    EXPECT_TRUE(shown("/Canvas/Main"));
    EXPECT_FALSE(shown("/Canvas/Exit"));
    // Guards against a quit requested by the Exit button or by No, before Yes is pressed.
    EXPECT_FALSE(engine::app().quit_requested());

    press("/Canvas/Main/Exit");
    press("/Canvas/Exit/Yes");
    EXPECT_TRUE(engine::log().has(frontend::log_items::app_quitting, "App is quiting...."));
    EXPECT_TRUE(engine::app().quit_requested());
    EXPECT_EQ(clicks(), c0) << "the exit path does not click";
}

TEST_F(MainMenu, WithoutTheAdStarterTheMenuStillNavigatesAndPlays) {
    // No ad objects are created, so the button presses below run through their ad requests with
    // nothing there to answer them.
    open({}, false);
    EXPECT_TRUE(shown("/Canvas/Main"));
    to_modes();
    press("/Canvas/Modes/Mode4");
    h.tick_seconds(0.6);
    EXPECT_TRUE(shown("/Canvas/ParkingLevels"));
    store().set_int("parking_level", 3);
    show("/Canvas/ParkingLevels/Play");  // shown by a level pick
    press("/Canvas/ParkingLevels/Play");
    // Mode 4 was stored by the button above, so Play copies the level from "parking_level".
    EXPECT_EQ(GameManager1::level_no, 3);
    EXPECT_TRUE(shown("/Canvas/Loading"));
}

TEST_F(MainMenu, AnUnsetPanelOrAShortLookListFailsTheLoadWithItsLocation) {
    // An edit that damages the scene, the exact location the error must give and a piece of text
    // its message must contain.
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> edit;
        std::string location, fragment;
    };
    // Finds a canvas child by name. A missing one throws a plain runtime error, which the handler
    // below does not catch, so a renamed panel in the fixture is not mistaken for the expected
    // load error.
    auto canvas = [](nlohmann::json& doc, const char* name) -> nlohmann::json& {
        for (auto& p : doc["objects"][7]["children"])
            if (p["name"] == name) return p;
        throw std::runtime_error(name);
    };
    // The first row removes a component reference; the second drops the last of six looks, leaving
    // five. The locations are written out with child numbers, so moving the canvas or the mode
    // panel in the fixture means changing them here.
    const std::vector<Case> cases = {
        {"bar",
         [](nlohmann::json& d) {
             d["objects"][0]["components"][0]["fields"].erase("soundfillbar");
         },
         "/objects/0/components/0/fields/soundfillbar", "a path to a component"},
        {"looks",
         [&](nlohmann::json& d) {
             canvas(d, "Modes")["components"][0]["fields"]["selectedImages"].erase(5);
         },
         "/objects/7/children/3/components/0/fields/selectedImages", "6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            open(c.edit);
            // Keeps a scene that loads despite its damage from passing unnoticed.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "main_menu.json");
            EXPECT_EQ(e.location(), c.location);
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
}

}  // namespace

// The menu's level buttons store the pick under their screen's key; the parking one also shows
// the parking Play button. No level screen is open in the menu fixture, so the glow is skipped
// with a warning and nothing else is lost.
TEST_F(MainMenu, LevelButtonsStoreTheirPickAndTheParkingOneShowsItsPlayButton) {
    open();
    auto& menu = h.component<mainManu>("/Menu");
    // The handler name, the key it should write and the level handed to it as the argument.
    struct Case {
        const char* handler;
        const char* key;
        int level;
    };
    for (const Case& c : {Case{"level_btn_pressed", "level_no", 12},
                          Case{"snowlevel_btn_pressed", "snow_level", 25},
                          Case{"parkinglevel_btn_pressed", "parking_level", 7}}) {
        SCOPED_TRACE(c.handler);
        // Calls the handler by its name and passes the level on; a false result, as for a name
        // that is not found, ends the test.
        ASSERT_TRUE(menu.call(c.handler, c.level));
        EXPECT_EQ(store().get_int(c.key), c.level);
    }
    // Checks the button's own flag, because the parking screen around it is closed and the button
    // is not visible yet.
    EXPECT_TRUE(h.object("/Canvas/ParkingLevels/Play").active_self());
    // One warning for each of the three picks.
    EXPECT_EQ(engine::log().count(frontend::log_items::level_pick_without_screen), 3u);
}

// The menu's link buttons open the configured links through the application's check.
TEST_F(MainMenu, LinkButtonsOpenTheConfiguredLinksAndRefuseOthers) {
    open();
    auto& menu = h.component<mainManu>("/Menu");
    for (const char* handler : {"RateUs", "MoreGames", "Privacy"})
        ASSERT_TRUE(menu.call(handler)) << handler;
    ASSERT_TRUE(menu.call("OpenURL", std::string("https://quarrydash.example/news")));
    // A file address is passed on like the others, and the call itself still succeeds; the refusal
    // shows only in the list of opened links.
    ASSERT_TRUE(menu.call("OpenURL", std::string("file:///etc/passwd")));
    // Five requests leave four entries, in the order they were made, so a refused, repeated or
    // reordered link changes the result.
    EXPECT_EQ(engine::app().opened_urls(),
              (std::vector<std::string>{
                  std::string(game_links::rate_us), std::string(game_links::more_games),
                  std::string(game_links::privacy), "https://quarrydash.example/news"}));
}
