/*
 * Drives a fixture canvas of level screens through stored unlock counts, level picks, paging
 * handlers and damaged scene data. The fixture loads the scene from JSON. A test then usually
 * writes a setting, activates a screen by its path, sends it handler names as messages, and reads
 * back object activity, animator bools, settings and log lines. Order matters: a screen reads its
 * unlock count when it is enabled, so the count has to be stored before the screen is opened. The
 * last test edits the JSON first and expects the load itself to fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content_error.h"
#include "engine/media/animator.h"
#include "engine/scene_format.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "frontend/level_next_controller.h"
#include "frontend/level_pick.h"
#include "frontend/level_screen_log_items.h"
#include "frontend/level_selection.h"
#include "frontend/parkinglevelselection.h"
#include "frontend/parkinglevelselection2.h"
#include "frontend/register_frontend.h"
#include "frontend/snowlevel_selection.h"
#include "game/state/game_log_items.h"

namespace {

class LevelScreens : public ::testing::Test {
protected:
    // Also called by hand after a relaunch inside a test, since the scene has to be loaded again
    // before a path can be looked up.
    void SetUp() override {
        register_frontend_components();
        const auto doc =
            engine::read_json_file(std::string(QD_TEST_DATA_DIR) + "/scenes/level_screens.json");
        // The second argument is the name that load errors carry, as the last test in this file
        // checks.
        h.load_scene(doc.dump(), "level_screens.json");
    }
    engine::SettingsStore& store() { return engine::settings(); }
    // Builds the path of one numbered entry: at("Parking", "Unlocked", "U", 7) gives
    // "/Canvas/Parking/Unlocked/U7".
    std::string at(const std::string& screen, const char* group, const char* prefix, int i) {
        return "/Canvas/" + screen + "/" + group + "/" + prefix + std::to_string(i);
    }
    // Reads the object's own flag, so an entry counts as shown even when a parent above it is
    // hidden.
    bool shown(const std::string& path) { return h.object(path).active_self(); }
    engine::Animator& animator(const std::string& path) {
        return h.component<engine::Animator>(path);
    }
    // Activating the object is what makes a screen read its settings. Calling this on a screen
    // that is already active does not enable it again, so tests that need a second read deactivate
    // it first.
    void open(const std::string& screen) { h.object("/Canvas/" + screen).set_active(true); }
    // Handlers are reached by name on the screen's root object, which lets the tables below hold
    // them as strings.
    void call(const std::string& screen, const char* method) {
        h.world().send_message(h.object("/Canvas/" + screen), method);
    }
    // The index of the one page of three (or eight) shown, or -1 when not exactly one is.
    int page(const std::string& screen, int pages) {
        // Holds -1 until a shown page is met, then its index, and -2 from the second shown page
        // on. With P0 and P2 shown it goes -1, 0, -2, and the result is -1.
        int found = -1;
        for (int p = 0; p < pages; ++p)
            if (shown(at(screen, "Pages", "P", p))) found = found == -1 ? p : -2;
        return found < 0 ? -1 : found;
    }

    engine::testing::Harness h;
};

// One row per level screen. The total counts entry 0 as well, so playable levels run from 1 to
// total - 1.
struct Screen {
    const char* path;
    const char* unlock_key;
    int total;
};
// Keys are case sensitive: "Parking_level" holds the unlock count, while "parking_level" is the
// key a pick writes.
const Screen kScreens[] = {{"LevelSelection", "unlock_level", 26},
                           {"Parking", "Parking_level", 31},
                           {"Parking2", "Parking_level_mode2", 26},
                           {"Snow", "snowunlock_level", 26}};

}  // namespace

TEST_F(LevelScreens, TotalsAreClassWideAndComeBackOnRelaunch) {
    EXPECT_EQ(level_selection::totel_level, 26);
    EXPECT_EQ(parkinglevelselection::totel_level, 31);
    EXPECT_EQ(parkinglevelselection2::totel_level, 26);
    EXPECT_EQ(snowlevel_selection::totel_level, 26);
    // Values no screen uses, so the totals checked after the relaunch can only come from a reset.
    level_selection::totel_level = parkinglevelselection::totel_level = 3;
    parkinglevelselection2::totel_level = snowlevel_selection::totel_level = 3;
    open("LevelSelection");
    // Opening the screen sets the instance, so the check after the relaunch shows that it was
    // cleared and not merely never set.
    ASSERT_TRUE(level_selection::instance);
    h.relaunch();
    EXPECT_FALSE(level_selection::instance);
    EXPECT_EQ(level_selection::totel_level, 26);
    EXPECT_EQ(parkinglevelselection::totel_level, 31);
    EXPECT_EQ(parkinglevelselection2::totel_level, 26);
    EXPECT_EQ(snowlevel_selection::totel_level, 26);
}

// Each screen from each unlock count: levels up to the count unlocked, the one equal to it
// highlighted (its animator enabled with "active"), entry 0 never touched.
TEST_F(LevelScreens, LocksAndHighlightFollowTheUnlockCount) {
    for (const Screen& s : kScreens) {
        // Covers nothing unlocked, the first level, one in the middle, the last level and two
        // counts past the end. For a total of 26 these are 0, 1, 9, 25, 26 and 31; with 26 or 31
        // every level is unlocked and none is highlighted.
        for (const int count : {0, 1, 9, s.total - 1, s.total, s.total + 5}) {
            SCOPED_TRACE(std::string(s.path) + " count " + std::to_string(count));
            h.relaunch();
            SetUp();
            // Stored before the screen opens, because the locks are worked out on enable.
            store().set_int(s.unlock_key, count);
            open(s.path);
            for (int j = 1; j < s.total; ++j) {
                SCOPED_TRACE(j);
                EXPECT_EQ(shown(at(s.path, "Unlocked", "U", j)), j <= count);
                EXPECT_EQ(shown(at(s.path, "Locked", "L", j)), j > count);
                engine::Animator& a = animator(at(s.path, "Unlocked", "U", j));
                // A highlight needs both the enabled animator and its bool, so either one alone
                // counts as no highlight.
                EXPECT_EQ(a.enabled() && a.get_bool("active"), j == count);
            }
            // Both looks of entry 0 stay shown. Had the rule for the other levels been applied to
            // it, its locked look would be hidden, since 0 is never above the count.
            EXPECT_TRUE(shown(at(s.path, "Unlocked", "U", 0)));
            EXPECT_TRUE(shown(at(s.path, "Locked", "L", 0)));
            EXPECT_FALSE(animator(at(s.path, "Unlocked", "U", 0)).enabled());
        }
    }
}

TEST_F(LevelScreens, LockStateIsRebuiltOnEnableOnly) {
    store().set_int("unlock_level", 2);
    open("LevelSelection");
    // Changed while the screen is open: the tick that follows must not unlock level 5.
    store().set_int("unlock_level", 5);
    h.tick();
    EXPECT_FALSE(shown(at("LevelSelection", "Unlocked", "U", 5)));
    // The screen has to go inactive first, otherwise opening it again would not count as an enable
    // and the old locks would stay.
    h.object("/Canvas/LevelSelection").set_active(false);
    open("LevelSelection");
    EXPECT_TRUE(shown(at("LevelSelection", "Unlocked", "U", 5)));
    // The field ends with the count read at the second enable, 5, not the 2 read at the first.
    EXPECT_EQ(h.component<level_selection>("/Canvas/LevelSelection").temp, 5);
}

// The key each pick writes, and the glow: exactly the stored level's mark, moved by a later pick.
TEST_F(LevelScreens, PickStoresTheLevelKeyAndLightsOnlyItsGlow) {
    // Ties a pick function to the key it writes and the screen whose glow marks it moves.
    struct Case {
        void (*pick)(int);
        const char* key;
        const char* screen;
        int no;
    };
    // Two picks follow each other on the same screen, so the second must also put out the first
    // one's mark: after 7 and then 30 on Parking, only G30 is lit. Level 0 is a valid pick and has
    // a mark of its own.
    const Case cases[] = {{level_pick::parking_level, "parking_level", "Parking", 7},
                          {level_pick::parking_level, "parking_level", "Parking", 30},
                          {level_pick::level, "level_no", "LevelSelection", 0},
                          {level_pick::level, "level_no", "LevelSelection", 12},
                          {level_pick::snow_level, "snow_level", "Snow", 25}};
    // Without an enabled screen a pick stores its key but lights nothing, so the three screens are
    // opened before the loop.
    for (const char* screen : {"Parking", "LevelSelection", "Snow"}) open(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.no));
        c.pick(c.no);
        EXPECT_EQ(store().get_int(c.key), c.no);
        // The mark counts equal the screens' totals, entry 0 included: G0 to G30 for Parking, G0
        // to G25 for the other two.
        const int marks = std::string(c.screen) == "Parking" ? 31 : 26;
        for (int j = 0; j < marks; ++j) EXPECT_EQ(shown(at(c.screen, "Glow", "G", j)), j == c.no);
    }
    // Picking one key leaves the others and the unlock counts alone.
    EXPECT_EQ(store().get_int("snow_level"), 25);
    // The later of the two Parking picks, untouched by the level and snow picks made after it.
    EXPECT_EQ(store().get_int("parking_level"), 30);
    // Differs from the picked key only in its capital letter, so this also shows that the two are
    // not mixed up.
    EXPECT_FALSE(store().has_key("Parking_level"));
    EXPECT_FALSE(store().has_key("unlock_level"));
}

TEST_F(LevelScreens, PickBeforeAnyScreenWasEnabledStoresTheLevelAndSaysSo) {
    // No test step has opened a screen yet, so there is no glow to move; the level must still be
    // stored and the warning must name its key.
    level_pick::level(4);
    EXPECT_EQ(store().get_int("level_no"), 4);
    EXPECT_TRUE(h.log().has(frontend::log_items::level_pick_without_screen, "level_no"));
    EXPECT_FALSE(shown(at("LevelSelection", "Glow", "G", 4)));
}

// `level_selection` has no handler back from page 6: those presses change nothing there.
TEST_F(LevelScreens, PageSwapHandlersShowOnePageAndHideAnother) {
    // Page indices a handler turns on and off, and whether the LevelSelection screen has that
    // handler; Parking has them all.
    struct Case {
        const char* handler;
        int shows, hides;
        bool on_level_selection;
    };
    // Two handlers, left1 and left2, make the same move from page 2 back to page 1, so the numbers
    // in the names are not page numbers.
    const Case cases[] = {{"right_btn_Pressed", 1, 0, true},   {"right1_btn_Pressed", 2, 1, true},
                          {"right2_btn_Pressed", 3, 2, true},  {"right3_btn_Pressed", 4, 3, true},
                          {"right4_btn_Pressed", 5, 4, true},  {"right5_btn_Pressed", 6, 5, true},
                          {"right6_btn_Pressed", 7, 6, false}, {"left_btn_Pressed", 0, 1, true},
                          {"left1_btn_Pressed", 1, 2, true},   {"left2_btn_Pressed", 1, 2, true},
                          {"left3_btn_Pressed", 2, 3, true},   {"left4_btn_Pressed", 3, 4, true},
                          {"left5_btn_Pressed", 4, 5, true},   {"left6_btn_Pressed", 5, 6, false},
                          {"left7_btn_Pressed", 6, 7, false}};
    // LevelSelection has pages P0 to P6 and Parking P0 to P7. The index guards below keep the test
    // from looking up a P7 that LevelSelection lacks.
    for (const auto& [screen, pages] : {std::pair{"LevelSelection", 7}, std::pair{"Parking", 8}}) {
        open(screen);
        // This local hides the class of the same name for the rest of the loop body.
        const bool level_selection = std::string(screen) == "LevelSelection";
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(screen) + " " + c.handler);
            const bool handled = c.on_level_selection || !level_selection;
            // The pages are put in the opposite of the wanted state first. A working handler then
            // has to flip both, and a press without a handler leaves the target hidden and the
            // other page shown.
            if (c.shows < pages) h.object(at(screen, "Pages", "P", c.shows)).set_active(false);
            if (c.hides < pages) h.object(at(screen, "Pages", "P", c.hides)).set_active(true);
            call(screen, c.handler);
            if (c.shows < pages) {
                EXPECT_EQ(shown(at(screen, "Pages", "P", c.shows)), handled);
            }
            if (c.hides < pages) {
                EXPECT_EQ(shown(at(screen, "Pages", "P", c.hides)), !handled);
            }
        }
    }
    EXPECT_FALSE(h.log().has(game::log_items::scene_data_missing));
}

TEST_F(LevelScreens, ThreePagePagerWalksForwardAndBack) {
    for (const char* screen : {"Parking2", "Snow"}) {
        SCOPED_TRACE(screen);
        h.relaunch();
        SetUp();
        open(screen);
        const std::string right = std::string("/Canvas/") + screen + "/Right";
        const std::string left = std::string("/Canvas/") + screen + "/Left";
        call(screen, "Next");
        EXPECT_EQ(page(screen, 3), 1);
        EXPECT_TRUE(shown(left));
        call(screen, "Next");
        // Page 2 is the last of the three, so the right arrow disappears; it comes back with the
        // first step back.
        EXPECT_EQ(page(screen, 3), 2);
        EXPECT_FALSE(shown(right));
        EXPECT_TRUE(h.log().has(frontend::log_items::pager_selected, "Selected Pref : 2"));
        call(screen, "Previous");
        EXPECT_EQ(page(screen, 3), 1);
        EXPECT_TRUE(shown(right));
        call(screen, "Previous");
        EXPECT_EQ(page(screen, 3), 0);
        // The left arrow is hidden again on page 0, the mirror of the right arrow on page 2.
        EXPECT_FALSE(shown(left));

        // After a single Next, two steps back reach page 0 again.
        call(screen, "Next");
        // The first of the two steps leaves page 1 showing; the second one moves to page 0 and
        // hides the left arrow.
        call(screen, "Previous");
        EXPECT_EQ(page(screen, 3), 1);
        call(screen, "Previous");
        EXPECT_EQ(page(screen, 3), 0);
        EXPECT_FALSE(shown(left));
    }
}

TEST_F(LevelScreens, PanelSlideSetsTheSlideBoolsAndPageContents) {
    // An animator bool expected on one sliding panel after the handler has run.
    struct Bool {
        int panel;
        const char* name;
        bool value;
    };
    // The contents list pairs a page content's index with whether it ends shown; it is empty for
    // Snow, where only the slides are checked.
    struct Case {
        const char* screen;
        const char* handler;
        std::vector<Bool> bools;
        std::vector<std::pair<int, bool>> contents;
    };
    // Rows run in order on screens that are not reset in between, so each builds on the one
    // before. On Parking2, right1 leaves C2 on and C1 off, and left1 then has to turn C1 on and C2
    // off. Reordering rows can make a check pass without the handler having done anything.
    const std::vector<Case> cases = {
        {"Snow",
         "right_btn_Pressed",
         {{0, "panel1reset", false},
          {1, "panel2reset", false},
          {0, "panel1", true},
          {1, "panel2", true}},
         {}},
        {"Snow",
         "left_btn_Pressed",
         {{0, "panel1reset", true},
          {1, "panel2reset", true},
          {0, "panel1", false},
          {1, "panel2", false}},
         {}},
        {"Parking2",
         "right_btn_Pressed",
         {{0, "panel1reset", false},
          {1, "panel2reset", false},
          {0, "panel1", true},
          {1, "panel2", true}},
         {{1, true}}},
        {"Parking2",
         "right1_btn_Pressed",
         {{0, "panel1reset", false},
          {1, "panel2reset", true},
          {1, "panel1", true},
          {2, "panel2", true}},
         {{2, true}, {1, false}}},
        {"Parking2",
         "left1_btn_Pressed",
         {{0, "panel1reset", true},
          {1, "panel2reset", true},
          {0, "panel1", false},
          {1, "panel2", false}},
         {{1, true}, {2, false}}},
        {"Parking2",
         "left_btn_Pressed",
         {{0, "panel1reset", true},
          {1, "panel2reset", true},
          {0, "panel1", false},
          {1, "panel2", false}},
         {{1, false}, {2, false}}},
    };
    for (const char* screen : {"Snow", "Parking2"}) open(screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.handler);
        call(c.screen, c.handler);
        for (const Bool& b : c.bools)
            EXPECT_EQ(animator(at(c.screen, "Slides", "S", b.panel)).get_bool(b.name), b.value)
                << b.panel << " " << b.name;
        for (const auto& [i, on] : c.contents)
            EXPECT_EQ(shown(at(c.screen, "Contents", "C", i)), on);
    }
}

// Five pages (entry 0 never shown) of four levels each.
TEST_F(LevelScreens, PageControllerOpensTheUnlockPageAndCyclesPages) {
    const std::string pc = "PageController";
    // Unlike page(), this keeps -2 for several shown panels apart from -1 for none, so the last
    // check proves that nothing is shown.
    const auto only_page = [&] {
        int found = -1;
        for (int p = 0; p < 5; ++p)
            if (shown(at(pc, "Panels", "N", p))) found = found == -1 ? p : -2;
        return found;
    };
    // Four levels to a page puts 8 on page 2 and 9 on page 3, while a count of 0 still opens page
    // 1. The row for 16 stays last because the button presses below start from page 4.
    for (const auto& [unlock, expected] :
         {std::pair{9, 3}, std::pair{8, 2}, std::pair{0, 1}, std::pair{1, 1}, std::pair{16, 4}}) {
        SCOPED_TRACE(unlock);
        store().set_int("unlock_level", unlock);
        // Deactivated so that opening it enables it again and works out the page from the new
        // count.
        h.object("/Canvas/" + pc).set_active(false);
        open(pc);
        EXPECT_EQ(h.component<level_next_controller>("/Canvas/" + pc).count, expected);
        EXPECT_EQ(only_page(), expected);
        EXPECT_TRUE(animator(at(pc, "Panels", "N", expected)).get_bool("next"));
        EXPECT_FALSE(animator(at(pc, "Panels", "N", expected)).get_bool("prev"));
    }
    // Going forward from page 4 wraps to page 1, not to entry 0, and going back from page 1 wraps
    // to page 4.
    call(pc, "next_btn");
    EXPECT_EQ(only_page(), 1);
    call(pc, "pre_btn");
    EXPECT_EQ(only_page(), 4);
    // Stepping back swaps the two bools that opening a page sets, so the panel animates from the
    // other side.
    EXPECT_TRUE(animator(at(pc, "Panels", "N", 4)).get_bool("prev"));
    EXPECT_FALSE(animator(at(pc, "Panels", "N", 4)).get_bool("next"));
    call(pc, "pre_btn");
    EXPECT_EQ(only_page(), 3);

    // A count past the last page shows none and names what is missing.
    store().set_int("unlock_level", 20);
    // Twenty levels fill five pages, but the panel indices end at 4, so page 5 has nothing to
    // show.
    h.object("/Canvas/" + pc).set_active(false);
    open(pc);
    EXPECT_EQ(only_page(), -1);
    EXPECT_TRUE(h.log().has(game::log_items::scene_data_missing, "Panels"));
}

// A screen missing a look, a glow mark, a page or an arrow fails the load at that field instead
// of leaving a level button unrefreshed.
TEST_F(LevelScreens, MissingScreenDataFailsTheLoadAtItsField) {
    struct Case {
        int screen;  // child of /Canvas
        const char* field;
        const char* expected;
    };
    // The child numbers follow the order of the screens in the fixture, and the counts found are
    // one below the full length because the edit drops one entry.
    const Case cases[] = {
        {0, "glowImage", "expected an entry for each of the 26 level numbers, found 25"},
        {1, "unlocked_level", "expected an entry for each of the 31 level numbers, found 30"},
        {1, "guns", "expected an entry for each of the 8 pages, found 7"},
        {2, "locked_level", "expected an entry for each of the 26 level numbers, found 25"},
        {2, "Levelpanels", "expected an entry for each of the 3 page contents, found 2"},
        {3, "levelsPanel", "expected an entry for each of the 2 sliding panels, found 1"},
        {3, "rightBtn", "expected a path to an object, found none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // Read afresh for each row, so that only one field is damaged at a time.
        auto doc =
            engine::read_json_file(std::string(QD_TEST_DATA_DIR) + "/scenes/level_screens.json");
        auto& fields = doc["objects"][0]["children"][c.screen]["components"][0]["fields"];
        // A list loses its last entry and comes up one short; a single reference is removed whole,
        // which gives the "found none" message.
        if (fields[c.field].is_array())
            fields[c.field].erase(fields[c.field].size() - 1);
        else
            fields.erase(c.field);
        // Path of the field within the JSON document, for example
        // "/objects/0/children/1/components/0/fields/guns".
        const std::string location =
            "/objects/0/children/" + std::to_string(c.screen) + "/components/0/fields/" + c.field;
        try {
            h.load_scene(doc.dump(), "level_screens.json (edited)");
            // Reached only when the load did not throw, which would otherwise let the test pass
            // without checking anything.
            ADD_FAILURE() << "the file loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.location(), location);
            // The whole text is compared, so a change to the wording of the loader's message has
            // to be made here too.
            EXPECT_EQ(std::string(e.what()),
                      "level_screens.json (edited) at " + location + ": " + c.expected);
        }
    }
}
