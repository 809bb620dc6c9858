/*
 * Drives scripted fingers, keys and the mouse through a headless scene and checks which buttons
 * and text fields react, and in what order. Tests build a scene from JSON text, in which authored
 * bindings call methods on a Sink object at /Sink; the Sink keeps one string per call, and the
 * tests compare that list. Listeners connected in C++ are recorded separately in local vectors.
 * InputScript calls need no tick afterwards, while input set directly through engine::input() is
 * followed by a tick before its effect is checked.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/input/input.h"
#include "engine/log_items.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect.h"
#include "sink.h"

using engine::testing::Harness;
using engine::testing::InputScript;
using engine::ui::Button;
using Calls = std::vector<std::string>;

namespace {

// A centred square Rect of the given side with a Button that says `name` to /Sink.
std::string button(const std::string& name, int side, const std::string& children = "[]") {
    // The arguments are pasted in unescaped, so a name must not contain quotes or backslashes, and
    // children must be the text of a whole JSON array.
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "Rect", "fields": {"size": [)" +
           std::to_string(side) + ", " + std::to_string(side) + R"(]}},
        {"type": "Button", "fields": {"on_click": [{"target": "/Sink", "method": "Say", "argument": ")" +
           name + R"("}]}}], "children": )" + children + "}";
}

class Pointer : public ::testing::Test {
protected:
    // Runs before each test body, so the type name "Sink" is known by the time a scene that uses
    // it is loaded.
    void SetUp() override { ui_test::Sink::register_type(); }

    // Back (400) holds Child (200); Front (100), a later root, is drawn over both.
    void load_layers() {
        h.load_scene(
            R"({"name": "s", "objects": [{"name": "Sink", "components": [{"type": "Sink"}]},
            )" +
            button("Back", 400, "[" + button("Child", 200) + "]") + ", " + button("Front", 100) +
            "]}");
    }
    // Looks the component up on every call, so it follows the current scene even after a test has
    // loaded another.
    Calls& calls() { return h.component<ui_test::Sink>("/Sink").calls; }

    // Must stay declared before script, which is built from it; members are initialised in
    // declaration order.
    Harness h;
    InputScript script{h};
    // The middle of a 1280 by 720 screen, where the rects made by button() sit unless a test moves
    // them.
    const glm::vec2 centre{640, 360};
};

}  // namespace

// Half widths decide the cases: Front reaches 50 from the centre, Child 100 and Back 200. An
// offset of 80 is therefore past Front but inside Child, 150 is past Child but inside Back, and
// 250 misses all three.
TEST_F(Pointer, OnlyTheTopmostButtonUnderTheFingerClicks) {
    load_layers();
    struct Case {
        glm::vec2 at;
        // Null means that no button is expected to click, so the call list must stay empty.
        const char* clicked;
    };
    const Case cases[] = {
        {centre, "Front"},                     // a later root is drawn over earlier trees
        {centre + glm::vec2(80, 0), "Child"},  // a child is drawn over its parent
        {centre + glm::vec2(150, 0), "Back"},
        {centre + glm::vec2(250, 0), nullptr},
    };
    for (const Case& c : cases) {
        // The scene is loaded once for all cases, so calls from the previous tap have to be
        // dropped here.
        calls().clear();
        script.tap(c.at);
        EXPECT_EQ(calls(), c.clicked ? Calls{std::string("Say ") + c.clicked} : Calls{}) << c.at.x;
    }
}

TEST_F(Pointer, ButtonsThatCannotTakeThePressLetItThrough) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> spoil;
        const char* clicked;
    };
    const Case cases[] = {
        {"front inactive", [](Harness& harness) { harness.object("/Front").set_active(false); },
         "Child"},
        {"front not interactable",
         [](Harness& harness) { harness.component<Button>("/Front").interactable = false; },
         "Child"},
        {"front button disabled",
         [](Harness& harness) { harness.component<Button>("/Front").set_enabled(false); }, "Child"},
        {"front and child inactive",
         [](Harness& harness) {
             // Both layers above Back have to go: with only Front inactive, Child would take the
             // tap.
             harness.object("/Front").set_active(false);
             harness.object("/Back/Child").set_active(false);
         },
         "Back"},
        {"parent of child inactive",
         [](Harness& harness) {
             harness.object("/Front").set_active(false);
             // Child is not switched off itself; it gets no click because its parent is inactive.
             harness.object("/Back").set_active(false);
         },
         nullptr},
    };
    for (const Case& c : cases) {
        // Reloading undoes what the previous case spoiled and starts with an empty call list, so
        // no clear is needed.
        load_layers();
        c.spoil(h);
        script.tap(centre);
        EXPECT_EQ(calls(), c.clicked ? Calls{std::string("Say ") + c.clicked} : Calls{}) << c.what;
    }
}

// A screen over another: its shade keeps taps off the buttons under it only when it blocks them.
TEST_F(Pointer, AShadeThatBlocksTapsKeepsThemOffTheButtonsUnderIt) {
    // Over reaches 50 from the centre, Under 200 and Shade 300. The tap at the centre hits Over
    // either way; the one at 150 is past Over but within both Shade and Under, so only that one
    // depends on blocks_taps.
    for (const bool blocks : {true, false}) {
        h.load_scene(
            R"({"name": "s", "objects": [{"name": "Sink", "components": [{"type": "Sink"}]},
            )" +
            button("Under", 400) +
            R"(, {"name": "Shade", "components": [{"type": "Rect", "fields": {"size": [600, 600]}},
                {"type": "Image", "fields": {"blocks_taps": )" +
            (blocks ? "true" : "false") + "}}], \"children\": [" + button("Over", 100) + "]}]}");
        script.tap(centre);
        script.tap(centre + glm::vec2(150, 0));
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(calls(), blocks ? Calls{"Say Over"} : (Calls{"Say Over", "Say Under"}))
            << (blocks ? "blocking" : "see-through");
    }
}

TEST_F(Pointer, AButtonClicksWhenTheFingerIsLiftedOverIt) {
    load_layers();
    auto& front = h.component<Button>("/Front");
    Calls events;
    front.pressed().connect([&] { events.push_back("pressed"); });
    front.released().connect([&] { events.push_back("released"); });
    front.add_listener([&] { events.push_back("clicked"); });

    script.down(centre);
    EXPECT_TRUE(front.is_held());
    EXPECT_EQ(events, (Calls{"pressed"}));
    // 30 is still within Front's half width of 50, so the finger never leaves the button here.
    script.move(centre + glm::vec2(30, 0));
    script.move(centre);
    EXPECT_TRUE(front.is_held()) << "moving keeps the hold";
    script.up();
    EXPECT_FALSE(front.is_held());
    EXPECT_EQ(events, (Calls{"pressed", "released", "clicked"}));

    events.clear();
    // The drag ends 150 from the centre, over Back, which did not receive the press and so must
    // not click.
    script.drag(centre, centre + glm::vec2(150, 0), 3);
    EXPECT_EQ(events, (Calls{"pressed", "released"})) << "lifted elsewhere: no click";
    // The list has not been cleared since the first click, so a single entry shows that the drag
    // added nothing.
    EXPECT_EQ(calls(), (Calls{"Say Front"})) << "nor for the button it was lifted over";

    events.clear();
    script.down(centre);
    engine::input().cancel_touches();
    h.tick();
    EXPECT_EQ(events, (Calls{"pressed", "released"})) << "a canceled finger does not click";
}

TEST_F(Pointer, AHeldButtonKeepsItsFingerAndLetsGoWhenDeactivated) {
    load_layers();
    auto& front = h.component<Button>("/Front");
    int releases = 0;
    front.released().connect([&] { ++releases; });

    script.down(centre, 1);
    // The second finger lands on Front while finger 1 holds it.
    script.tap(centre, 2);
    EXPECT_TRUE(front.is_held()) << "a second finger neither takes over nor lets go";
    EXPECT_TRUE(calls().empty()) << "nor does it reach the buttons below";
    h.tick(30);
    EXPECT_TRUE(front.is_held());

    h.object("/Front").set_active(false);
    // Checked without a tick in between: deactivating lets go of the button at once and fires
    // released.
    EXPECT_FALSE(front.is_held());
    EXPECT_EQ(releases, 1);
    // Reactivated before finger 1 lifts, so the lift happens over a live button and still must not
    // count as a click or a second release.
    h.object("/Front").set_active(true);
    script.up(1);
    EXPECT_EQ(releases, 1);
    EXPECT_TRUE(calls().empty()) << "the finger it let go of does not click it";

    // A new press works normally after the forced release.
    script.hold("/Front", 10);
    EXPECT_EQ(calls(), (Calls{"Say Front"}));
}

TEST_F(Pointer, ScriptedTapsRunAuthoredBindingsWithTheirArguments) {
    // Anchors and pivot at zero put the button's corner at the screen origin, covering 0 to 100 on
    // both axes. Sink describes no method called Missing, and that binding sits before Bump so
    // that Bump shows whether the run continues.
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Sink", "components": [{"type": "Sink"}]},
      {"name": "Go", "components": [
        {"type": "Rect", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0], "pivot": [0, 0],
                                    "size": [100, 100]}},
        {"type": "Button", "fields": {"on_click": [
          {"target": "/Sink", "method": "Int", "argument": 5},
          {"target": "/Sink", "method": "Float", "argument": 2.5},
          {"target": "/Sink", "method": "Flag", "argument": true},
          {"target": "/Sink", "component": "Sink", "method": "Say", "argument": "go"},
          {"target": "/Sink", "method": "Missing"},
          {"target": "/Sink", "method": "Bump"}]}}]}
    ]})");
    script.tap("/Go");
    EXPECT_EQ(calls(), (Calls{"Int 5", "Float 2.500000", "Flag true", "Say go", "Bump"}));
    EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, "'Missing'"))
        << "a failing binding is logged and the rest still run";

    // At twice the reference size the button covers twice the pixels.
    calls().clear();
    script.tap({150, 150});
    EXPECT_TRUE(calls().empty());
    // Doubling 1280 by 720 makes the button cover 0 to 200, so the point at 150 that just missed
    // now hits.
    engine::input().set_screen_size(2560, 1440);
    script.tap({150, 150});
    // Six bindings are authored and one fails, which leaves five calls per click.
    EXPECT_EQ(calls().size(), 5u);

    calls().clear();
    // Press and release each get their own tick, so that both states of the mouse button are seen.
    engine::input().set_mouse({20, 20}, true);
    h.tick();
    engine::input().set_mouse({20, 20}, false);
    h.tick();
    EXPECT_EQ(calls().size(), 5u) << "the mouse clicks like a finger";
}

TEST_F(Pointer, ATextFieldEditsUntilEnterOrATapElsewhere) {
    // The end-edit bindings have no authored argument: Say receives the field's text, while Bump
    // takes none.
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Sink", "components": [{"type": "Sink"}]},
      {"name": "Name", "components": [{"type": "Rect", "fields": {"size": [300, 60]}},
        {"type": "InputField", "fields": {"character_limit": 6, "on_end_edit": [
          {"target": "/Sink", "method": "Say"}, {"target": "/Sink", "method": "Bump"}]}}]},
      )" + button("Done", 100) +
                 R"(]})");
    auto& done = h.component<engine::ui::Rect>("/Done");
    // Done is a later root at the same centre and would cover the middle of Name, so it is moved
    // out of the way before Name is tapped.
    done.set_anchored_position({0, -200});
    auto& field = h.component<engine::ui::InputField>("/Name");
    std::vector<std::string> ended;
    field.add_end_edit_listener([&](const std::string& t) { ended.push_back(t); });

    script.tap("/Name");
    ASSERT_TRUE(field.is_editing());
    // The last two bytes are one UTF-8 character. A single Backspace must remove both, leaving
    // "Zo"; adding "e Quarry" then gives "Zoe Quarry", cut to the six characters "Zoe Qu".
    engine::input().type_text("Zo\xc3\xab");
    script.hold_keys({engine::Key::Backspace}, 1);
    engine::input().type_text("e Quarry");
    h.tick();
    EXPECT_EQ(field.text(), "Zoe Qu") << "typing stops at the limit";
    script.hold_keys({engine::Key::Enter}, 1);
    EXPECT_FALSE(field.is_editing());
    EXPECT_EQ(calls(), (Calls{"Say Zoe Qu", "Bump"}));
    EXPECT_EQ(ended, (Calls{"Zoe Qu"}));

    calls().clear();
    script.tap("/Name");
    // Editing resumes on the existing text, so Backspace takes off the final "u".
    script.hold_keys({engine::Key::Backspace}, 1);
    // Down and up are separate steps to show the order: the edit ends on the press, and Done
    // clicks only on the lift.
    script.down(script.centre_of("/Done"));
    EXPECT_EQ(calls(), (Calls{"Say Zoe Q", "Bump"})) << "the edit ends when the finger goes down";
    script.up();
    EXPECT_EQ(calls(), (Calls{"Say Zoe Q", "Bump", "Say Done"}));
    engine::input().type_text("x");
    h.tick();
    EXPECT_EQ(field.text(), "Zoe Q") << "no typing once editing ended";
}

TEST_F(Pointer, AThrowingListenerIsLoggedAndTheOtherListenersStillRun) {
    load_layers();
    auto& front = h.component<Button>("/Front");
    Calls events;
    // The returned lambda copies the pointer, not the text, so what must outlive the listener;
    // string literals do.
    auto fail = [](const char* what) { return [what] { throw std::runtime_error(what); }; };
    // For each event the throwing listener is connected ahead of the recording one, so an
    // exception that cut the others off would show as a missing entry in events.
    front.pressed().connect(fail("press broke"));
    front.pressed().connect([&] { events.push_back("pressed"); });
    front.released().connect(fail("release broke"));
    front.released().connect([&] { events.push_back("released"); });
    front.add_listener(fail("click broke"));
    front.add_listener([&] { events.push_back("clicked"); });

    script.tap(centre);
    EXPECT_EQ(events, (Calls{"pressed", "released", "clicked"}));
    EXPECT_EQ(calls(), (Calls{"Say Front"}));
    for (const char* broke : {"press broke", "release broke", "click broke"})
        EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, broke)) << broke;
}
