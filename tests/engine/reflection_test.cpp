/*
 * Loads small scenes from inline JSON and checks what the engine makes of the fields and methods a
 * component describes: values set from content, values read back by inspect, methods called by
 * name or by a button, and the location an error gives. The fixture registers Probe and Kinds
 * before each test, since content names component types by those registered strings. Probe hooks
 * land in one shared event list, which probe::register_all empties, so a test reads just its own
 * events.
 */
#include <gtest/gtest.h>

#include "engine/reflect.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "probe.h"

using engine::testing::Harness;

namespace {

enum class Scheme { Buttons, Wheel, Tilt };
// The strings follow the order of the enumerators: "Tilt" is third in both, so it loads as
// Scheme::Tilt and inspects back as "Tilt".
QD_ENUM_NAMES(Scheme, "Buttons", "Wheel", "Tilt")

struct Gear {
    int ratio = 0;
    float grip = 0;
    template <class V>
    void describe(V& v) {
        v.field("ratio", ratio);
        v.field("grip", grip);
    }
};

class Kinds : public engine::Component {
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string text;
    Scheme scheme = Scheme::Buttons;
    glm::vec2 size{0};
    glm::vec3 offset{0};
    // The constructor takes w first, so this is the identity rotation. Content gives three angles
    // in degrees instead, not four quaternion parts.
    glm::quat turn{1, 0, 0, 0};
    engine::Color tint;
    std::vector<Gear> gears;
    std::vector<float> weights;
    template <class V>
    void describe(V& v) {
        v.field("flag", flag);
        v.field("count", count);
        v.field("speed", speed);
        v.field("text", text);
        v.field("scheme", scheme);
        v.field("size", size);
        v.field("offset", offset);
        v.field("turn", turn);
        v.field("tint", tint);
        v.field("gears", gears);
        v.field("weights", weights);
    }
};

class Reflection : public ::testing::Test {
protected:
    void SetUp() override {
        probe::register_all();
        engine::register_component<Kinds>("Kinds");
    }
    Harness h;
};

}  // namespace

TEST_F(Reflection, EveryFieldKindLoadsAndInspectsBack) {
    h.load_scene(
        R"({"name": "s", "objects": [{"name": "K", "components": [{"type": "Kinds", "fields": {
        "flag": true, "count": -3, "speed": 2, "text": "hi", "scheme": "Tilt",
        "size": [1, 2], "offset": [1, 2, 3], "turn": [0, 90, 0], "tint": "#ff000080",
        "gears": [{"ratio": 3, "grip": 0.5}], "weights": [0.25, 1]}}]}]})");
    const auto& k = h.component<Kinds>("/K");
    EXPECT_TRUE(k.flag);
    EXPECT_EQ(k.count, -3);
    EXPECT_FLOAT_EQ(k.speed, 2.0f);
    EXPECT_EQ(k.scheme, Scheme::Tilt);
    EXPECT_FLOAT_EQ(k.offset.z, 3.0f);
    // Rotating (0, 0, 1) by 90 degrees about y gives (1, 0, 0). The tolerance allows for rounding
    // in the sine and cosine.
    EXPECT_NEAR((k.turn * glm::vec3(0, 0, 1)).x, 1.0f, 1e-5f) << "90 degrees of yaw turns +z to +x";
    EXPECT_FLOAT_EQ(k.tint.r, 1.0f);
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(k.tint.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_EQ(k.gears.size(), 1u);
    EXPECT_EQ(k.gears[0].ratio, 3);

    const auto saved = engine::inspect(k);
    EXPECT_EQ(saved["scheme"], "Tilt");
    EXPECT_EQ(saved["gears"][0]["ratio"], 3);
    EXPECT_EQ(saved["text"], "hi");
    const auto& type = k.type();
    ASSERT_NE(type.find_field("gears"), nullptr);
    EXPECT_EQ(type.find_field("gears")->kind, "list of record");
    EXPECT_EQ(type.fields.front().name, "flag") << "fields keep their declaration order";
}

TEST_F(Reflection, MethodsAreCalledByNameWithTheirArgument) {
    h.load_scene(R"({"name": "s", "objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
    auto& p = h.component<probe::Probe>("/P");
    EXPECT_TRUE(p.call("Add", 4));
    EXPECT_TRUE(p.call("Bump"));
    EXPECT_EQ(p.value, 5);
    EXPECT_FALSE(p.call("Missing"));
    // An unknown name returns false, but an argument of the wrong type throws: true is not turned
    // into 1.
    EXPECT_THROW(p.call("Add", true), std::invalid_argument);
    EXPECT_EQ(p.type().find_method("Add")->argument, "int");
    EXPECT_EQ(p.type().find_method("Say")->argument, "string");
}

TEST_F(Reflection, ButtonBindingsCallTheirMethodWithTheirArgument) {
    // Quiet stands before Probe on the target and describes no methods, so a binding without a
    // "component" key has to look past it to find Add. The "/Off" argument names an object that
    // comes later in the same scene.
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Target", "components": [{"type": "Quiet"}, {"type": "Probe", "fields": {"label": "t"}}]},
      {"name": "Go", "components": [{"type": "Button", "fields": {"on_click": [
          {"target": "/Target", "method": "Add", "argument": 5},
          {"target": "/Target", "component": "Probe", "method": "Say", "argument": "hello"},
          {"target": "/Target", "method": "Bump"},
          {"target": "/Target", "method": "Point", "argument": {"object": "/Off"}}]}}]},
      {"name": "Off", "components": [{"type": "Button", "fields": {"interactable": false,
          "on_click": [{"target": "/Target", "method": "Bump"}]}}]}
    ]})");
    int listened = 0;
    h.component<engine::ui::Button>("/Go").add_listener([&] { ++listened; });
    EXPECT_TRUE(h.press("/Go"));
    EXPECT_EQ(probe::events_of("t"), (std::vector<std::string>{"create", "enable", "Add 5",
                                                               "Say hello", "Bump", "Point Off"}));
    EXPECT_EQ(listened, 1);
    // An object argument is written back in its own form; a path alone stays a string.
    const auto bindings = engine::inspect(h.component<engine::ui::Button>("/Go"))["on_click"];
    EXPECT_EQ(bindings[3]["argument"], (engine::Json{{"object", "/Off"}}));
    EXPECT_EQ(bindings[1]["argument"], "hello");
    EXPECT_FALSE(h.press("/Off"));
    // 5 from Add and 1 from Bump. A press on /Off that reached its binding would make it 7.
    EXPECT_EQ(h.component<probe::Probe>("/Target").value, 6);
}

// Clamps and cuts live in setters that loading and copying call; inspecting changes nothing.
TEST_F(Reflection, SettersApplyToLoadingAndCopyingAndInspectionHasNoEffect) {
    // The text stands before its limit in the content, yet "hello" is still cut to 3 characters;
    // 2.5 is clamped to a full bar of 1.
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Field", "components": [{"type": "InputField", "fields": {"text": "hello", "character_limit": 3}}]},
      {"name": "Bar", "components": [{"type": "Image", "fields": {"fill_amount": 2.5}}]}]})");
    auto& field = h.component<engine::ui::InputField>("/Field");
    EXPECT_EQ(field.text(), "hel");
    EXPECT_FLOAT_EQ(h.component<engine::ui::Image>("/Bar").fill_amount(), 1.0f);

    // A limit of 0 means no limit here, so all 11 characters stay.
    field.character_limit = 0;
    field.set_text("longer text");
    field.character_limit = 2;  // takes effect on the next edit, not on being looked at
    EXPECT_EQ(engine::inspect(field)["text"], "longer text");
    EXPECT_EQ(field.text(), "longer text");

    field.character_limit = 4;
    // The copy's text goes through the setter under the limit of 4 and becomes "long", while the
    // source keeps its longer text.
    engine::Object& copy = h.world().instantiate(h.object("/Field"));
    EXPECT_EQ(copy.get_component<engine::ui::InputField>()->text(), "long");
    EXPECT_EQ(field.text(), "longer text");
}

TEST_F(Reflection, ChecksInsideARecordNameTheirOwnLocation) {
    try {
        h.load_scene(R"({"name": "s", "objects": [{"name": "A", "components": [
          {"type": "Animator", "fields": {"parameters": [{"name": "p", "kind": "bool", "value": 3}]}}]}]})");
        FAIL() << "a bool parameter with a number must be refused";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.location(), "/objects/0/components/0/fields/parameters/0/value") << e.what();
        EXPECT_NE(std::string(e.what()).find("true or false for a bool parameter"),
                  std::string::npos)
            << e.what();
    }
}
