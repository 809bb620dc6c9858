/*
 * Drives the profile screen through its entry field and buttons and compares what it shows with
 * what it stores. Name and avatar live in the settings store, which outlasts scene loads and a
 * relaunch, so tests write settings first and then call load(). Confirming cleans and stores the
 * name and brings the displayed avatar up to date, while picking an avatar moves only the
 * highlight. The last tests cover the back action of the panels around it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/media/animator.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "frontend/Profile.h"
#include "frontend/nec_selection.h"
#include "frontend/player_name.h"
#include "frontend/register_frontend.h"

namespace {

// The profile screen with its entry field, a row of four avatars, the display, and two panels
// with a back action (Settings without an animator, Shop with one).
class ProfilePanel : public ::testing::Test {
protected:
    // The scene is not loaded here, so that a test can still change the settings the screen will
    // read.
    void SetUp() override { register_frontend_components(); }
    void load() {
        std::ifstream in(std::string(QD_TEST_DATA_DIR) + "/scenes/profile_panel.json");
        std::stringstream text;
        text << in.rdbuf();
        h.load_scene(text.str(), "profile_panel.json");
        h.object("/Canvas/Profile").set_active(true);
        h.tick();
    }
    bool shown(const std::string& path) { return h.object(path).active_in_hierarchy(); }
    // The avatar number alone highlighted in the row, or -1 for none.
    int highlighted() {
        // Every avatar has a Glow and a Choice object, and exactly one of the two must show. With
        // avatar 3 picked, Glow3 is visible along with Choice0, Choice1 and Choice2.
        int found = -1;
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            const bool glow = shown("/Canvas/Profile/Row/Glow" + n);
            EXPECT_NE(glow, shown("/Canvas/Profile/Row/Choice" + n)) << "choice " << i;
            if (glow) {
                EXPECT_EQ(found, -1) << "two highlighted";
                found = i;
            }
        }
        return found;
    }
    // Gives the number of the one avatar in the display, or -1 when none is visible.
    int displayed() {
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (shown("/Canvas/Profile/Display/Avatar" + std::to_string(i))) {
                EXPECT_EQ(found, -1) << "two displayed";
                found = i;
            }
        return found;
    }
    std::string display_name() {
        return h.component<engine::ui::Text>("/Canvas/Profile/Display/Name").text;
    }
    // The text has to be in the field before Confirm is pressed. A failed ASSERT here leaves only
    // this helper, and the calling test runs on.
    void type_and_confirm(const std::string& typed) {
        h.component<engine::ui::InputField>("/Canvas/Profile/Name").set_text(typed);
        ASSERT_TRUE(h.press("/Canvas/Profile/Confirm"));
    }
    engine::SettingsStore& store() { return engine::settings(); }

    engine::testing::Harness h;
};

TEST_F(ProfilePanel, FreshInstallShowsNoNameAvatarZeroAndKeepsAskingForAName) {
    load();
    EXPECT_EQ(display_name(), "");
    EXPECT_EQ(highlighted(), 0);
    EXPECT_EQ(displayed(), 0);
    EXPECT_EQ(store().get_int("openusername_Panel"), 0) << "the menu shows its name panel";
}

TEST_F(ProfilePanel, ConfirmingStoresTheNameAsAPlayerWouldExpectAndEndsTheNamePanel) {
    const std::string twenty_x(20, 'x');
    const std::string nineteen_a(19, 'a');
    struct Case {
        const char* what;
        std::string typed;
        std::string stored;
    };
    // Some literals are split because a hex escape swallows every hex digit after it: the D and a
    // of Dana would otherwise join the byte before them. The cut counts a letter and its combining
    // mark as one character, so nineteen a's plus the marked e make twenty and only zz goes. With
    // nineteen b's the twentieth character is a space, which is trimmed and leaves nineteen.
    const Case cases[] = {
        {"plain", "Dana", "Dana"},
        {"empty is accepted", "", ""},
        {"only spaces and breaks", " \t\n ", ""},
        {"spaces collapsed and trimmed", "  Dana \n  Ray\t", "Dana Ray"},
        {"control characters dropped", "Da\x01na\x7f\x1b", "Dana"},
        {"C1 control dropped", "Da\xc2\x85na", "Da na"},
        {"invalid UTF-8 dropped",
         "\xff"
         "Da\xc3na",
         "Dana"},
        {"override cannot reverse what follows",
         "\xe2\x80\xae"
         "anaD",
         "anaD"},
        {"isolate dropped",
         "\xe2\x81\xa7"
         "Dana"
         "\xe2\x81\xa9",
         "Dana"},
        {"right-to-left mark kept", "\xe2\x80\x8f\xd7\x93\xd7\xa0\xd7\x94",
         "\xe2\x80\x8f\xd7\x93\xd7\xa0\xd7\x94"},
        {"long names cut to twenty characters", std::string(35, 'x'), twenty_x},
        {"never inside a character", nineteen_a + "e\xcc\x81" + "zz", nineteen_a + "e\xcc\x81"},
        {"no trailing space after the cut", std::string(19, 'b') + " cc", std::string(19, 'b')},
    };
    // The stored name carries over from case to case. The empty entry follows Dana, which shows
    // that confirming nothing replaces an existing name instead of keeping it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back to 0 so that the 1 expected below comes from this case's confirmation and not
        // the previous one.
        store().set_int("openusername_Panel", 0);
        load();
        type_and_confirm(c.typed);
        EXPECT_EQ(store().get_string("username"), c.stored);
        EXPECT_EQ(h.component<Profile>("/Canvas/Profile").PlayerName, c.stored);
        EXPECT_EQ(display_name(), c.stored);
        EXPECT_EQ(store().get_int("openusername_Panel"), 1);
    }
    // The limit is inclusive: exactly twenty characters pass uncut.
    EXPECT_EQ(frontend::clean_player_name(std::string(20, 'x')).size(), 20u);
}

TEST_F(ProfilePanel, ChoosingAnAvatarHighlightsItAtOnceAndDisplaysItAtTheNextConfirmation) {
    load();
    ASSERT_TRUE(h.press("/Canvas/Profile/Row/Pick3"));
    EXPECT_EQ(store().get_int("setavater"), 3);
    EXPECT_EQ(highlighted(), 3);
    EXPECT_EQ(displayed(), 0) << "the display waits";
    type_and_confirm("Dana");
    EXPECT_EQ(displayed(), 3);

    h.relaunch();
    // Registration is repeated before the scene is loaded again. The avatar and name expected
    // afterwards were stored before the relaunch.
    register_frontend_components();
    load();
    EXPECT_EQ(highlighted(), 3);
    EXPECT_EQ(displayed(), 3);
    EXPECT_EQ(display_name(), "Dana");
}

TEST_F(ProfilePanel, AnAvatarBeyondTheRowShowsNoneAnywhere) {
    // The row holds avatars 0 to 3, so 7 matches no object, and it must not fall back to avatar 0.
    store().set_int("setavater", 7);
    load();
    EXPECT_EQ(highlighted(), -1);
    EXPECT_EQ(displayed(), -1);
}

TEST_F(ProfilePanel, BackReopensThePreviousPanelAtOnceOrAfterTheClosingAnimation) {
    load();
    auto& plain = h.component<nec_selection>("/Canvas/Settings");
    auto& animated = h.component<nec_selection>("/Canvas/Shop");
    plain.set_panel(h.object("/Canvas/Home"));
    animated.set_panel(h.object("/Canvas/Home"));

    ASSERT_TRUE(h.press("/Canvas/Settings/Back"));
    EXPECT_TRUE(shown("/Canvas/Home"));
    EXPECT_FALSE(shown("/Canvas/Settings"));

    // The first back action opened Home, so it is hidden again; otherwise the check that Shop has
    // not opened it yet could not hold.
    h.object("/Canvas/Home").set_active(false);
    ASSERT_TRUE(h.press("/Canvas/Shop/Back"));
    EXPECT_TRUE(h.component<engine::Animator>("/Canvas/Shop").get_bool("back"));
    // The two waits bracket the switch: nothing has changed after 1.35 seconds, and by 1.45
    // seconds Home is open and Shop closed.
    h.tick_seconds(1.35);
    EXPECT_FALSE(shown("/Canvas/Home"));
    EXPECT_TRUE(shown("/Canvas/Shop"));
    h.tick_seconds(0.1);
    EXPECT_TRUE(shown("/Canvas/Home"));
    EXPECT_FALSE(shown("/Canvas/Shop"));
}

// Without set_panel there is nothing to reopen, so the press hides Settings and Home stays hidden.
TEST_F(ProfilePanel, BackBeforeAnyPanelWasSetOnlyClosesItsOwnPanel) {
    load();
    ASSERT_TRUE(h.press("/Canvas/Settings/Back"));
    EXPECT_FALSE(shown("/Canvas/Settings"));
    EXPECT_FALSE(shown("/Canvas/Home"));
}

}  // namespace
