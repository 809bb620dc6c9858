/*
 * Drives the Escape key through a scripted input and checks which on-screen button it clicks. The
 * scene's BackKey lists Resume before Pause, and the buttons report to one Sink, whose list of
 * calls is what the tests compare. The tests switch objects on and off to change which listed
 * button can be pressed.
 */
#include <gtest/gtest.h>

#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/ui/button.h"
#include "sink.h"

using engine::Key;
using engine::testing::Harness;
using engine::testing::InputScript;
using Calls = std::vector<std::string>;

namespace {

// A button at x from the screen's centre that says its name to /Sink.
std::string button(const std::string& name, int x) {
    // A click shows up in the sink as method and argument, such as "Say Resume".
    return R"({"name": ")" + name + R"(", "components": [{"type": "Rect", "fields":
        {"anchored_position": [)" +
           std::to_string(x) + R"(, 0]}},
        {"type": "Button", "fields": {"on_click": [{"target": "/Sink", "method": "Say",
            "argument": ")" +
           name + R"("}]}}]})";
}

class BackKeyTest : public ::testing::Test {
protected:
    // The Sink type is registered before the load because the scene names it. Cover's button has
    // no on_click, so a click landing on it would leave no call.
    void SetUp() override {
        ui_test::Sink::register_type();
        // The pause panel's Resume over the HUD's Pause; Home is not listed.
        h.load_scene(
            R"({"name": "s", "objects": [{"name": "Sink", "components": [{"type": "Sink"}]},
            {"name": "Hud", "children": [)" +
            button("Pause", -300) + R"(]}, {"name": "PausePanel", "children": [)" +
            button("Resume", 0) + ", " + button("Home", 300) + R"(]},
            {"name": "Loading", "active": false},
            {"name": "Cover", "active": false, "components": [{"type": "Rect", "fields": {"size": [2000, 2000]}},
                {"type": "Button"}]},
            {"name": "Back", "components": [{"type": "BackKey", "fields": {"buttons":
                ["/PausePanel/Resume", "/Hud/Pause"], "ignore_while": ["/Loading"]}}]}]})");
        h.tick();
    }
    // Clears the list first, so the result holds only the clicks of this one press and release.
    Calls back() {
        calls().clear();
        script.key_down(Key::Escape);
        script.key_up(Key::Escape);
        return calls();
    }
    Calls& calls() { return h.component<ui_test::Sink>("/Sink").calls; }

    Harness h;
    // Built from h, so it must stay declared after it.
    InputScript script{h};
};

}  // namespace

TEST_F(BackKeyTest, ClicksTheFirstListedButtonAPlayerCouldPressNow) {
    struct Case {
        const char* what;
        bool panel_shown, resume_interactable, hud_shown, loading;
        Calls clicked;
        bool covered = false;
    };
    const Case cases[] = {
        {"the panel on top goes first", true, true, true, false, {"Say Resume"}},
        {"a hidden panel is passed over", false, true, true, false, {"Say Pause"}},
        {"a button that cannot be pressed is passed over", true, false, true, false, {"Say Pause"}},
        {"nothing listed is on screen", false, true, false, false, {}},
        {"a loading screen holds the key", true, true, true, true, {}},
        {"a panel over the scene that takes taps holds it", true, true, true, false, {}, true},
    };
    // Every switch is set on each pass, so no case depends on the one before. With the panel
    // hidden, for example, Resume is passed over and Pause is clicked.
    for (const Case& c : cases) {
        h.object("/PausePanel").set_active(c.panel_shown);
        h.component<engine::ui::Button>("/PausePanel/Resume").interactable = c.resume_interactable;
        h.object("/Hud").set_active(c.hud_shown);
        h.object("/Loading").set_active(c.loading);
        h.object("/Cover").set_active(c.covered);
        EXPECT_EQ(back(), c.clicked) << c.what;
    }
}

// With the panel hidden, Pause is the button to click. A single entry after h.tick(30) and the
// release shows that neither holding nor letting go clicks again.
TEST_F(BackKeyTest, AHeldKeyClicksOnce) {
    h.object("/PausePanel").set_active(false);
    calls().clear();
    script.key_down(Key::Escape);
    h.tick(30);
    script.key_up(Key::Escape);
    EXPECT_EQ(calls(), (Calls{"Say Pause"}));
}
