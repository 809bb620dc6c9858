/*
 * Fixes the order in which the world runs component hooks, from creation to destruction, and what
 * happens when objects are hidden, disabled, copied, destroyed or throw on the way. Most tests
 * load a small JSON scene, tick it and compare the events the probes recorded. Create and enable
 * run at once when an object becomes active, start and frame run inside a tick, and destruction
 * waits for the end of a frame. Helper components make copies from inside hooks, where the timing
 * is hardest to get right.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/log_items.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/testing/physics_driver.h"
#include "engine/ui/button.h"
#include "probe.h"

using engine::testing::Harness;
using probe::events_of;
using Events = std::vector<std::string>;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // Registration must come before a scene names the types, and it also clears the events left by
    // the previous test.
    void SetUp() override { probe::register_all(); }
    Harness h;
};

// Spawns a copy of `source` in its first frame and notes what the copy had run by then.
class Spawner : public engine::Component {
public:
    // Static because the component is built from scene JSON, which leaves the test no earlier
    // chance to hand it over. The pointer owns nothing, so the test keeps the template alive while
    // the scene runs.
    static inline const engine::Template* source = nullptr;
    Events seen_at_return;
    void on_frame() override {
        if (spawned_) return;
        // Set before the copy is made, so one Maker makes one copy however many frames follow.
        spawned_ = true;
        engine::Object& copy = world().instantiate(*source);
        copy.set_name("Copy");
        // From here on the copy records under its own label, which separates the hooks run inside
        // instantiate ("source:...") from those run later ("copy:...").
        copy.get_component<probe::Probe>()->label = "copy";
        seen_at_return = events_of("source");
    }

private:
    bool spawned_ = false;
};

// Notes the frames of its own creation, start and first frame hook.
class FrameNoter : public engine::Component {
public:
    // Zero means not noted yet, which works for first_frame because the counter is above zero by
    // the time frame hooks run.
    std::uint64_t created = 0, started = 0, first_frame = 0;
    void on_create() override { created = frame(); }
    void on_start() override { started = frame(); }
    void on_frame() override {
        if (!first_frame) first_frame = frame();
    }

private:
    std::uint64_t frame() const { return world().time().frame_count(); }
};

// Copies `source` once, from the place of creation named by `place`.
class CopyMaker : public engine::Component {
public:
    static inline const engine::Template* source = nullptr;
    std::string place;
    bool made = false;

    template <class V>
    void describe(V& v) {
        // The field lets the scene JSON pick the place, and the method must be registered by name
        // for call_later to find it.
        v.field("place", place);
        v.method("Make", &CopyMaker::Make);
    }

    void Make() {
        // The hooks keep firing after the copy is made, so this keeps the case to a single copy.
        // The flag also lets the test confirm that the chosen place was reached.
        if (made) return;
        made = true;
        world().instantiate(*source);
    }
    // These three places need setting up once, after which a later frame or a tap triggers the
    // copy. The other three are checked in the hooks below.
    void on_start() override {
        if (place == "timed call") call_later("Make", 0);
        if (place == "routine") start_routine(make_after_a_frame());
        if (place == "click listener")
            object().get_component<engine::ui::Button>()->add_listener([this] { Make(); });
    }
    void on_physics_step() override {
        // The place is compared first, so visits are counted just for the hook under test and two
        // hooks never share the count.
        if (place == "physics step" && started_once()) Make();
    }
    void on_trigger_enter(engine::Collider&) override {
        if (place == "trigger") Make();
    }
    void on_frame() override {
        if (place == "frame hook" && started_once()) Make();
    }

private:
    // Not in the first frame, so the copy is made well inside a running game.
    bool started_once() { return ++visits_ > 1; }
    engine::Routine make_after_a_frame() {
        // Without this wait the copy would be made inside on_start, since a routine runs at once
        // up to its first wait.
        co_await engine::next_frame();
        Make();
    }
    int visits_ = 0;
};

// Two probes on one object and one on the next show both the order within an object and the order
// between objects.
const char* kTwoObjects = R"({"name": "two", "objects": [
  {"name": "A", "components": [
     {"type": "Probe", "fields": {"label": "a1"}},
     {"type": "Probe", "fields": {"label": "a2"}}]},
  {"name": "B", "components": [{"type": "Probe", "fields": {"label": "b"}}]}
]})";

}  // namespace

TEST_F(Lifecycle, CreateThenEnableRunPerComponentInSceneOrder) {
    h.load_scene(kTwoObjects);
    // Each component gets create and enable as a pair before the next one is touched. Start and
    // frame below work in phases instead: all starts come before the first frame hook.
    EXPECT_EQ(probe::events(),
              (Events{"a1:create", "a1:enable", "a2:create", "a2:enable", "b:create", "b:enable"}));
    probe::events().clear();
    h.tick();
    EXPECT_EQ(probe::events(),
              (Events{"a1:start", "a2:start", "b:start", "a1:frame", "a2:frame", "b:frame"}));
}

TEST_F(Lifecycle, InactiveObjectCreatesAtFirstActivation) {
    // Inner is active itself but sits under an inactive parent, which is enough to hold back all
    // of its hooks.
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Panel", "active": false, "children": [
        {"name": "Inner", "components": [{"type": "Probe", "fields": {"label": "inner"}}]}]},
      {"name": "Off", "components": [{"type": "Probe", "enabled": false, "fields": {"label": "off"}}]}
    ]})");
    h.tick(3);
    EXPECT_TRUE(events_of("inner").empty());
    // A disabled component on an active object is created but neither enabled nor started.
    EXPECT_EQ(events_of("off"), (Events{"create"}));

    h.object("/Panel").set_active(true);
    // Both hooks have run inside set_active, before any tick.
    EXPECT_EQ(events_of("inner"), (Events{"create", "enable"}));
    h.tick();
    EXPECT_EQ(events_of("inner"), (Events{"create", "enable", "start", "frame"}));

    h.object("/Panel").set_active(false);
    h.object("/Panel").set_active(true);
    h.tick();
    // Hiding and showing repeats disable and enable but not create or start, which happen once in
    // a component's life.
    EXPECT_EQ(events_of("inner"),
              (Events{"create", "enable", "start", "frame", "disable", "enable", "frame"}));

    h.component<probe::Probe>("/Off").set_enabled(true);
    h.tick();
    EXPECT_EQ(events_of("off"), (Events{"create", "enable", "start", "frame"}));
}

TEST_F(Lifecycle, CopyMadeDuringFrameIsCreatedBeforeReturnAndStartsNextFrame) {
    engine::register_component<Spawner>("Spawner");
    const auto source = h.make_template(
        R"({"name": "Source", "components": [{"type": "Probe", "fields": {"label": "source"}}]})");
    Spawner::source = source.get();
    h.load_scene(
        R"({"name": "s", "objects": [{"name": "Maker", "components": [{"type": "Spawner"}]}]})");
    // In this one tick Maker starts, its frame hook makes the copy, and the copy's create and
    // enable run before instantiate returns.
    h.tick();
    // The copy still carried the label "source" while instantiate ran its hooks.
    EXPECT_EQ(h.component<Spawner>("/Maker").seen_at_return, (Events{"create", "enable"}));
    EXPECT_TRUE(events_of("copy").empty()) << "no start or frame in the frame it was made";
    h.tick();
    EXPECT_EQ(events_of("copy"), (Events{"start", "frame"}));
}

// A copy made in frame N must start and have its first frame hook in frame N + 1, whatever part of
// the frame made it. Each case reaches a different part, so a phase that handles new components
// too early or too late shows up by name.
TEST_F(Lifecycle, CopyMadeAnywhereInAFrameStartsAndRunsItsFirstFrameInTheNext) {
    engine::register_component<FrameNoter>("FrameNoter");
    engine::register_component<CopyMaker>("CopyMaker");
    const auto source =
        h.make_template(R"({"name": "Copy", "components": [{"type": "FrameNoter"}]})");
    CopyMaker::source = source.get();
    struct Case {
        const char* place;
        std::function<void(Harness&)> provoke;
    };
    const Case cases[] = {
        {"physics step", [](Harness& harness) { harness.tick(3); }},
        {"trigger",
         [](Harness& harness) {
             // The car starts at x = -10, outside the trigger box, and is driven to the origin so
             // that it enters on the way.
             engine::testing::move_to(harness, "/Car", {0, 0, 0}, 2);
         }},
        {"click listener",
         [](Harness& harness) { engine::testing::InputScript(harness).tap("/Maker"); }},
        {"frame hook", [](Harness& harness) { harness.tick(3); }},
        {"timed call", [](Harness& harness) { harness.tick(3); }},
        {"routine", [](Harness& harness) { harness.tick(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        // The place is spliced into the JSON between the two raw strings. Maker carries the parts
        // for all the cases at once: a button to tap and a trigger box to drive into, so the scene
        // differs in that one field.
        h.load_scene(std::string(R"({"name": "s", "objects": [
          {"name": "Maker", "components": [
            {"type": "Rect", "fields": {"size": [200, 200]}}, {"type": "Button"},
            {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}},
            {"type": "CopyMaker", "fields": {"place": ")") +
                     c.place + R"("}}]},
          {"name": "Car", "transform": {"position": [-10, 0, 0]}, "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "CircleCollider", "fields": {"radius": 0.5}}]}]})");
        // Starts CopyMaker first, so its timed call, routine or click listener is in place before
        // the case is provoked.
        h.tick();
        c.provoke(h);
        // Stops here if the place was never reached, as the lookup of the copy below would then
        // fail for a less clear reason.
        ASSERT_TRUE(h.component<CopyMaker>("/Maker").made);
        // Leaves room for the next frame even when the copy was made in the very last one.
        h.tick(2);
        const auto& copy = h.component<FrameNoter>("/Copy");
        EXPECT_GT(copy.created, 1u);
        EXPECT_EQ(copy.started, copy.created + 1);
        EXPECT_EQ(copy.first_frame, copy.created + 1);
    }
}

TEST_F(Lifecycle, DestructionIsDeferredChildrenFirstAndReferencesReadEmpty) {
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Parent", "components": [{"type": "Probe", "fields": {"label": "parent"}}],
       "children": [{"name": "Child", "components": [
           {"type": "Probe", "fields": {"label": "child"}},
           {"type": "Probe", "enabled": false, "fields": {"label": "idle"}}]}]},
      {"name": "Watcher", "components": [{"type": "Probe", "fields": {"label": "w", "other": "/Parent/Child"}}]}
    ]})");
    h.tick();
    engine::Object& parent = h.object("/Parent");
    // A reference does not keep its object alive; it reads as empty once the object is gone.
    const engine::Ref<engine::Object> ref(parent);
    h.world().destroy(parent);
    EXPECT_TRUE(ref) << "still there until the end of the frame";
    probe::events().clear();
    h.tick();
    // The doomed objects still get their frame hook. Then the child goes before its parent, and
    // the disabled "idle" gets destroy without disable because it was never enabled.
    EXPECT_EQ(probe::events(),
              (Events{"parent:frame", "child:frame", "w:frame", "child:disable", "child:destroy",
                      "idle:destroy", "parent:disable", "parent:destroy"}));
    EXPECT_FALSE(ref);
    // The reference was filled from a path in the scene and empties just like one made in code.
    EXPECT_FALSE(h.component<probe::Probe>("/Watcher").other);
    EXPECT_EQ(h.world().find("/Parent"), nullptr);
}

TEST_F(Lifecycle, ExceptionInHookIsLoggedAndOthersStillRun) {
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Bad", "components": [{"type": "Probe", "fields": {"label": "bad", "throw_in": "frame"}}]},
      {"name": "Good", "components": [{"type": "Probe", "fields": {"label": "good"}}]}
    ]})");
    h.tick(2);
    EXPECT_EQ(events_of("good"), (Events{"create", "enable", "start", "frame", "frame"}));
    // The probe records before it throws, so the second "frame" shows that a failed hook does not
    // switch the component off. Two failing frames give the two errors below.
    EXPECT_EQ(events_of("bad"), (Events{"create", "enable", "start", "frame", "frame"}));
    const auto errors = h.log().lines(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("on_frame"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("'Probe'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"/Bad\""), std::string::npos) << errors[0];
}

TEST_F(Lifecycle, EmptyReferenceUsedInMethodIsLoggedAsMissing) {
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "A", "components": [{"type": "Probe", "fields": {"label": "a"}}, {"type": "Quiet"}]}]})");
    // The probe's "other" was never set, so reading its name throws before anything is recorded.
    // The log must name both the method and the object.
    h.world().send_message(h.object("/A"), "UseOther");
    EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, "UseOther"));
    EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, "\"/A\""));
    // No receiver is no error.
    h.log().clear();
    h.world().send_message(h.object("/A"), "NobodyHasThis");
    EXPECT_TRUE(h.log().entries().empty());
}

TEST_F(Lifecycle, FindingByTagPathAndType) {
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Hidden", "tag": "Player", "active": false},
      {"name": "Car", "tag": "Player", "children": [{"name": "Wheel", "children": [{"name": "Hub",
          "components": [{"type": "Quiet", "fields": {"value": 7}}]}]}]},
      {"name": "Other", "tag": "Player"}
    ]})");
    // Hidden comes first in the scene but is inactive, so the tag search skips it and finds Car;
    // the count of 2 is Car and Other.
    EXPECT_EQ(h.world().find_with_tag("Player"), &h.object("/Car"));
    EXPECT_EQ(h.world().find_all_with_tag("Player").size(), 2u);
    EXPECT_EQ(h.object("/Car").tag(), "Player");
    EXPECT_EQ(h.object("/Car/Wheel").tag(), "Untagged");
    EXPECT_EQ(h.object("/Car").find("Wheel/Hub"), &h.object("/Car/Wheel/Hub"));
    EXPECT_EQ(h.world().find("/Hidden")->name(), "Hidden") << "paths find inactive objects";
    EXPECT_EQ(h.world().find_first<probe::Quiet>()->value, 7);
    EXPECT_EQ(h.object("/Car").get_component_in_children<probe::Quiet>()->value, 7);
    // Hub holds the component itself, so the upward search begins at the object and not at its
    // parent.
    EXPECT_NE(h.object("/Car/Wheel/Hub").get_component_in_parent<probe::Quiet>(), nullptr);
    // Hub is still active itself, but an inactive ancestor takes it out of the search.
    h.object("/Car").set_active(false);
    EXPECT_EQ(h.world().find_first<probe::Quiet>(), nullptr) << "active objects only";
}

TEST_F(Lifecycle, FrameHooksSkipComponentsThatDoNotOverrideThem) {
    h.load_scene(R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Quiet"}]}]})");
    // Registration notes whether a type overrides the frame hook.
    EXPECT_FALSE(engine::TypeRegistry::instance().require<probe::Quiet>().has_on_frame);
    EXPECT_TRUE(engine::TypeRegistry::instance().require<probe::Probe>().has_on_frame);
}

// An enabled component waits in a queue until the next tick starts it. The cases take one out of
// that queue, or out and back in, and check that it starts at most once.
TEST_F(Lifecycle, LeavingTheStartQueueBeforeTheStartPhase) {
    struct Case {
        const char* what;
        std::function<void(Harness&, probe::Probe&)> act;
        Events after_two_frames;
    };
    // Destruction leaves one frame hook, as the component is gone after the first tick. Disabling
    // leaves the queue for good, and enabling again rejoins it, giving one start and a frame hook
    // in both ticks.
    const Case cases[] = {
        {"destroyed: still starts, as destruction waits for the end of the frame",
         [](Harness& harness, probe::Probe& p) { harness.world().destroy(p); },
         {"create", "enable", "start", "frame", "disable", "destroy"}},
        {"disabled",
         [](Harness&, probe::Probe& p) { p.set_enabled(false); },
         {"create", "enable", "disable"}},
        {"disabled and enabled again",
         [](Harness&, probe::Probe& p) {
             p.set_enabled(false);
             p.set_enabled(true);
         },
         {"create", "enable", "disable", "enable", "start", "frame", "frame"}},
        {"object hidden and shown",
         [](Harness&, probe::Probe& p) {
             p.object().set_active(false);
             p.object().set_active(true);
         },
         {"create", "enable", "disable", "enable", "start", "frame", "frame"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Switching to an empty scene first makes the previous case's probes record their disable
        // and destroy now, where the clear below removes them.
        h.load_scene(R"({"name": "empty", "objects": []})");
        probe::events().clear();
        h.load_scene(kTwoObjects);
        c.act(h, h.component<probe::Probe>("/B"));
        h.tick(2);
        EXPECT_EQ(events_of("b"), c.after_two_frames);
        // Removing B's entry from the queue must not cost its neighbours their start.
        EXPECT_EQ(events_of("a1"), (Events{"create", "enable", "start", "frame", "frame"}));
    }
    // Freed by a scene switch while still waiting; a copy destroyed while waiting starts first.
    engine::register_component<Spawner>("Spawner");
    const auto source = h.make_template(
        R"({"name": "Source", "components": [{"type": "Probe", "fields": {"label": "source"}}]})");
    Spawner::source = source.get();
    h.load_scene(kTwoObjects);
    // This frees the probes of the first scene while they still wait to start. Events are cleared
    // afterwards, so a stale queue entry would show up as "a1:start".
    h.load_scene(
        R"({"name": "s", "objects": [{"name": "Maker", "components": [{"type": "Spawner"}]}]})");
    probe::events().clear();
    h.tick();
    // The copy was made in the tick above and has not started yet. It still gets its start and one
    // frame hook before the end of the next tick removes it.
    h.world().destroy(h.object("/Copy"));
    h.tick(2);
    EXPECT_EQ(events_of("copy"), (Events{"start", "frame", "disable", "destroy"}));
    EXPECT_TRUE(events_of("a1").empty());
}
