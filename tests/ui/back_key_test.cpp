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

std::string button(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Rect"},
        {"type": "Button", "fields": {"on_click": [{"target": "/Sink", "method": "Say",
            "argument": ")" +
           name + R"("}]}}]})";
}

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui_test::Sink::register_type();
        // The pause panel's Resume over the HUD's Pause; Home is not listed.
        h.load_scene(
            R"({"name": "s", "objects": [{"name": "Sink", "components": [{"type": "Sink"}]},
            {"name": "Hud", "children": [)" +
            button("Pause") + R"(]}, {"name": "PausePanel", "children": [)" + button("Resume") +
            ", " + button("Home") + R"(]},
            {"name": "Loading", "active": false},
            {"name": "Back", "components": [{"type": "BackKey", "fields": {"buttons":
                ["/PausePanel/Resume", "/Hud/Pause"], "ignore_while": ["/Loading"]}}]}]})");
        h.tick();
    }
    Calls back() {
        calls().clear();
        script.key_down(Key::Escape);
        script.key_up(Key::Escape);
        return calls();
    }
    Calls& calls() { return h.component<ui_test::Sink>("/Sink").calls; }

    Harness h;
    InputScript script{h};
};

}  // namespace

TEST_F(BackKeyTest, ClicksTheFirstListedButtonAPlayerCouldPressNow) {
    struct Case {
        const char* what;
        bool panel_shown, resume_interactable, hud_shown, loading;
        Calls clicked;
    };
    const Case cases[] = {
        {"the panel on top goes first", true, true, true, false, {"Say Resume"}},
        {"a hidden panel is passed over", false, true, true, false, {"Say Pause"}},
        {"a button that cannot be pressed is passed over", true, false, true, false, {"Say Pause"}},
        {"nothing listed is on screen", false, true, false, false, {}},
        {"a loading screen holds the key", true, true, true, true, {}},
    };
    for (const Case& c : cases) {
        h.object("/PausePanel").set_active(c.panel_shown);
        h.component<engine::ui::Button>("/PausePanel/Resume").interactable = c.resume_interactable;
        h.object("/Hud").set_active(c.hud_shown);
        h.object("/Loading").set_active(c.loading);
        EXPECT_EQ(back(), c.clicked) << c.what;
    }
}

TEST_F(BackKeyTest, AHeldKeyClicksOnce) {
    h.object("/PausePanel").set_active(false);
    calls().clear();
    script.key_down(Key::Escape);
    h.tick(30);
    script.key_up(Key::Escape);
    EXPECT_EQ(calls(), (Calls{"Say Pause"}));
}
