/*
 * Checks the Animator component through the scene loader and the test harness. Most tests load the
 * one-door scene kDoor, change the door's parameters or state, step the harness clock and read the
 * result back from the component, the testing probes or the harness log. The parameters and the
 * current state with its clock are separate: disabling the animator stops the clock but not
 * parameter writes, and Rebind puts both back. The last test feeds in malformed fields instead and
 * checks where the ContentError points and what it says.
 */
#include <gtest/gtest.h>

#include "engine/media/animator.h"
#include "engine/media/media_log_items.h"
#include "engine/testing/harness.h"
#include "engine/testing/media_probe.h"

using engine::testing::Harness;

namespace {

// Blend leaves out its value and Closed its effect and length, so the defaults get loaded too. The
// two lengths give round shares: 1 s of Opening's 2 s is 0.5, and so is 0.25 s of Gone's 0.5 s.
constexpr const char* kDoor = R"({"name": "s", "objects": [{"name": "Door", "components": [
    {"type": "Animator", "fields": {
        "parameters": [{"name": "Open", "kind": "bool", "value": true},
                       {"name": "Stage", "kind": "int", "value": 2},
                       {"name": "Speed", "kind": "float", "value": 1},
                       {"name": "Blend", "kind": "float"}],
        "states": [{"name": "Closed"},
                   {"name": "Opening", "effect": "Slide", "length": 2},
                   {"name": "Gone", "effect": "Fade", "length": 0.5}],
        "default_state": "Closed"}}]}]})";

// GoogleTest builds a new fixture for each TEST_F, so each test gets its own harness and a door at
// its authored values; nothing one test sets reaches the next.
class Animators : public ::testing::Test {
protected:
    void SetUp() override { h.load_scene(kDoor); }
    engine::Animator& door() { return h.component<engine::Animator>("/Door"); }
    Harness h;
};

}  // namespace

TEST_F(Animators, ParametersByNameStartAtTheirAuthoredValues) {
    EXPECT_TRUE(engine::testing::animator_bool(h, "/Door", "Open"));
    EXPECT_EQ(engine::testing::animator_int(h, "/Door", "Stage"), 2);
    EXPECT_FLOAT_EQ(engine::testing::animator_float(h, "/Door", "Speed"), 1.0f);
    EXPECT_FLOAT_EQ(door().get_float("Blend"), 0.0f) << "no value: 0";

    door().set_bool("Open", false);
    door().set_integer("Stage", -7);
    door().set_float("Speed", 2.5f);
    EXPECT_FALSE(door().get_bool("Open"));
    EXPECT_EQ(door().get_integer("Stage"), -7);
    EXPECT_FLOAT_EQ(door().get_float("Speed"), 2.5f);

    // Both reads of the unknown name come before has_parameter, so that check would catch a getter
    // that adds the name it is asked for.
    EXPECT_FALSE(door().get_bool("Locked"));
    EXPECT_EQ(door().get_integer("Locked"), 0);
    EXPECT_FALSE(door().has_parameter("Locked")) << "reading does not make a parameter";
    door().set_bool("Locked", true);
    EXPECT_TRUE(door().get_bool("Locked")) << "setting an unknown name makes it";

    // Stage holds -7 from above, so a write that got through would show up as another number. The
    // log entry must name the parameter, its own kind and the kind that was offered.
    door().set_float("Stage", 9.5f);
    EXPECT_EQ(door().get_integer("Stage"), -7) << "an int parameter ignores a float";
    EXPECT_TRUE(
        h.log().has(engine::log_items::animator_parameter_kind, "'Stage' is int, not float"));
}

TEST_F(Animators, PlayEntersAStateAndItsClockRunsOnlyWhileEnabled) {
    EXPECT_EQ(engine::testing::animator_state(h, "/Door"), "Closed");
    door().play("Opening");
    EXPECT_EQ(door().current_state(), "Opening");
    EXPECT_EQ(door().current_state_info()->effect, engine::StateEffect::Slide);
    // One second into a state of length 2 gives a normalized time of 1 / 2 = 0.5.
    h.tick_seconds(1.0);
    EXPECT_NEAR(door().state_time(), 1.0, 1e-6);
    EXPECT_NEAR(door().normalized_time(), 0.5, 1e-6);

    door().set_enabled(false);
    // The clock stood at 1.0 when the animator was disabled; had it kept running, this second
    // would take it to 2.0.
    h.tick_seconds(1.0);
    EXPECT_NEAR(door().state_time(), 1.0, 1e-6) << "a disabled animator's clock stands";
    door().set_bool("Open", false);
    EXPECT_FALSE(door().get_bool("Open")) << "but it keeps and takes parameters";
    door().set_enabled(true);

    // The last argument is a share of the state's length, not seconds: 0.25 of 2 s puts the clock
    // at 0.5 s. Opening is already the current state, at 1.0 s, so this also shows that playing
    // the current state again moves its clock.
    door().play("Opening", -1, 0.25f);
    EXPECT_NEAR(door().state_time(), 0.5, 1e-9) << "restarted a quarter of the way in";
    // The method is reached by its name as a string here, with only the state's name as argument;
    // with no start given, the state begins at 0.
    EXPECT_TRUE(door().call("Play", std::string("Gone"))) << "content plays states by name";
    EXPECT_EQ(door().current_state(), "Gone");
    EXPECT_DOUBLE_EQ(door().state_time(), 0.0);

    door().play("Nowhere");
    EXPECT_EQ(door().current_state(), "Gone") << "an unknown state changes nothing";
    EXPECT_TRUE(h.log().has(engine::log_items::animator_no_state, "'Nowhere'"));
}

TEST_F(Animators, StatesPlayOnWhileTheGameIsPaused) {
    // A panel shown as the game stops (pause, a failed level) still fades in.
    h.world().time().set_time_scale(0.0f);
    // With the time scale at 0 the game's own time stands still, so the test steps real seconds.
    // Gone is 0.5 s long, so 0.25 real seconds bring it halfway.
    door().play("Gone");
    h.tick_real_seconds(0.25);
    EXPECT_NEAR(door().normalized_time(), 0.5, 1e-3);
    h.world().time().set_time_scale(1.0f);
}

// Each value is first moved away from what the scene gave it (Open true, Stage 2, state Closed),
// so that a Rebind that did nothing would fail.
TEST_F(Animators, RebindRestoresAuthoredParametersAndTheDefaultState) {
    door().set_bool("Open", false);
    door().set_integer("Stage", 5);
    door().set_bool("Extra", true);
    door().play("Gone");
    // These frames move Gone's clock off zero; without them the state_time check after Rebind
    // would say nothing about the clock.
    h.tick(3);
    EXPECT_TRUE(door().call("Rebind"));
    EXPECT_TRUE(door().get_bool("Open"));
    EXPECT_EQ(door().get_integer("Stage"), 2);
    EXPECT_FALSE(door().has_parameter("Extra")) << "parameters made at run time are gone";
    EXPECT_EQ(door().current_state(), "Closed");
    EXPECT_DOUBLE_EQ(door().state_time(), 0.0);

    // The copy is made after Rebind, when the door's current values and its authored ones agree,
    // so Closed and 2 are expected.
    engine::Object& copy = h.world().instantiate(h.object("/Door"));
    EXPECT_EQ(engine::testing::animator_state(copy), "Closed");
    EXPECT_EQ(copy.get_component<engine::Animator>()->get_integer("Stage"), 2);
}

// Each case has one fault in its fields. The location must match exactly, while the message need
// only contain the expected words, so the text round them is free to change.
TEST(Animator, BadAuthoredParametersAndStatesAreContentErrors) {
    Harness h;
    struct Case {
        const char* fields;
        const char* location;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"parameters": [{"name": "Open", "kind": "bool", "value": 1}]})", "/parameters/0/value",
         "true or false for a bool parameter"},
        {R"({"parameters": [{"name": "N", "kind": "int", "value": 1.5}]})", "/parameters/0/value",
         "a whole number"},
        {R"({"parameters": [{"name": "N", "kind": "float", "value": "fast"}]})",
         "/parameters/0/value", "a number"},
        {R"({"parameters": [{"name": "N", "kind": "double"}]})", "/parameters/0/kind",
         "one of bool, int, float"},
        {R"({"parameters": [{"kind": "int"}]})", "/parameters/0/name", "a name"},
        {R"({"parameters": [{"name": "N", "kind": "int"}, {"name": "N", "kind": "int"}]})",
         "/parameters/1", "listed twice"},
        {R"({"states": [{"name": "A", "length": -1}]})", "/states/0/length", "0 seconds or more"},
        {R"({"states": [{"name": "A"}], "default_state": "B"})", "/default_state",
         "(A), found 'B'"},
    };
    // One harness serves all the cases, so a load that throws must leave it able to load the next
    // scene.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        try {
            h.load_scene(std::string(R"({"name": "s", "objects": [{"name": "A", "components": [
                {"type": "Animator", "fields": )") +
                         c.fields + "}]}]}");
            // Reached only when the load does not throw, which would mean the bad fields were
            // accepted.
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            // The case's location is relative to the component's fields, so a bad length is
            // expected at /objects/0/components/0/fields/states/0/length.
            EXPECT_EQ(e.location(), std::string("/objects/0/components/0/fields") + c.location)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
