// The load's check of scene data: fields marked `v.required` are checked without a hand-written
// check, a type's own rules run beside them, and every gap of a file comes in one error.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect.h"
#include "engine/scene_data_check.h"
#include "engine/scene_format.h"
#include "engine/template.h"

namespace {

// Only marks: no check_scene_data of its own.
class Marked : public engine::Component {
public:
    engine::Ref<engine::Object> panel;
    // Set by the path of an object, but holds the Marked component found on it, so a gap here
    // reads "a path to a component".
    engine::Ref<Marked> partner;
    std::vector<engine::Ref<engine::Object>> stops;
    engine::Ref<engine::Object> spare;  // not marked
    template <class V>
    void describe(V& v) {
        v.field("panel", panel);
        v.required("panel");
        v.field("partner", partner);
        v.required("partner");
        v.field("stops", stops);
        // On a list the mark asks for two things: at least one entry, and no unset entry among
        // them.
        v.required("stops");
        v.field("spare", spare);
    }
};
class MarkedAsset : public engine::Component {
public:
    engine::Asset<engine::Template> effect;
    template <class V>
    void describe(V& v) {
        v.field("effect", effect);
        v.required("effect");
    }
};

// A rule a mark cannot say (three lanes), on a marked list, beside a plain rule.
class Ruled : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> lanes;
    // Content that leaves the speed out keeps 1, which passes the rule below.
    float speed = 1;
    template <class V>
    void describe(V& v) {
        v.field("lanes", lanes);
        v.required("lanes");
        v.field("speed", speed);
    }
    // Gets the component with its fields already loaded and adds to the gaps of the same check
    // instead of throwing, so a short list of lanes does not hide a bad speed.
    static void check_scene_data(const Ruled& r, engine::SceneDataCheck& check) {
        check.require_entries("lanes", r.lanes, 3, "lanes");
        if (r.speed <= 0) check.report("speed", "expected a speed above 0");
    }
};

class SceneDataCheck : public ::testing::Test {
protected:
    void SetUp() override {
        engine::register_component<Marked>("Marked");
        engine::register_component<MarkedAsset>("MarkedAsset");
        engine::register_component<Ruled>("Ruled");
    }
    // The gaps of a scene whose one object "/A" holds `components`, as "field: expected".
    static std::vector<std::string> gaps(const std::string& components) {
        // Stays empty when the scene loads, so an empty result means no gap. Just SceneDataError
        // is caught: any other exception, such as one from malformed JSON, leaves the function and
        // fails the test instead of passing for an empty list.
        std::vector<std::string> out;
        try {
            (void)engine::build_scene(
                nlohmann::json::parse(R"({"name": "s", "objects": [{"name": "A", "components": )" +
                                      components + "}]}"),
                "s.json");
        } catch (const engine::SceneDataError& e) {
            for (const auto& g : e.gaps()) out.push_back(g.field + ": " + g.expected);
        }
        return out;
    }
};

TEST_F(SceneDataCheck, AMarkedFieldIsCheckedAtLoadWithoutAHandWrittenCheck) {
    struct Case {
        const char* name;
        std::string component;
        std::vector<std::string> expected;
    };
    // The paths lead back to "/A", the object that holds the component, so no second object is
    // needed. Entries count from 0: in ["/A", null, "/A"] the unset one is "stops/1".
    const Case cases[] = {
        {"all set, the unmarked one left out",
         R"({"type": "Marked", "fields": {"panel": "/A", "partner": "/A", "stops": ["/A"]}})",
         {}},
        {"an object left out",
         R"({"type": "Marked", "fields": {"partner": "/A", "stops": ["/A"]}})",
         {"panel: expected a path to an object, found none"}},
        {"a component set to null",
         R"({"type": "Marked", "fields": {"panel": "/A", "partner": null, "stops": ["/A"]}})",
         {"partner: expected a path to a component, found none"}},
        {"an empty list",
         R"({"type": "Marked", "fields": {"panel": "/A", "partner": "/A", "stops": []}})",
         {"stops: expected at least one entry, found none"}},
        {"a list with an unset entry",
         R"({"type": "Marked", "fields": {"panel": "/A", "partner": "/A",
             "stops": ["/A", null, "/A"]}})",
         {"stops/1: expected a path to an object, found none"}},
        {"nothing set",
         R"({"type": "Marked"})",
         {"panel: expected a path to an object, found none",
          "partner: expected a path to a component, found none",
          "stops: expected at least one entry, found none"}},
        {"an asset set to null",
         R"({"type": "MarkedAsset", "fields": {"effect": null}})",
         {"effect: expected an asset name, found none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gaps("[" + c.component + "]"), c.expected);
    }
}

TEST_F(SceneDataCheck, ARuleAndAMarkOnOneFieldNameItOnce) {
    // An empty list breaks both the rule and the mark, but just the rule's more exact message
    // comes out.
    EXPECT_EQ(
        gaps(R"([{"type": "Ruled", "fields": {"lanes": []}}])"),
        std::vector<std::string>{"lanes: expected an entry for each of the 3 lanes, found 0"});
    // The null counts as an entry for the rule, hence "found 2", while the mark still reports it
    // by its index. These are two locations, so both stay.
    EXPECT_EQ(gaps(R"([{"type": "Ruled", "fields": {"lanes": ["/A", null], "speed": 0}}])"),
              (std::vector<std::string>{"lanes: expected an entry for each of the 3 lanes, found 2",
                                        "lanes/1: expected a path to an object, found none",
                                        "speed: expected a speed above 0"}));
    EXPECT_EQ(gaps(R"([{"type": "Ruled", "fields": {"lanes": ["/A", "/A", "/A"]}}])"),
              std::vector<std::string>{});
}

TEST_F(SceneDataCheck, EveryGapOfAFileComesInOneError) {
    // Gaps are spread over a nested child, a second root object and two components of that object.
    // The spare reference is set and the partner leads to the Marked on /C itself, so neither adds
    // one.
    const auto scene = nlohmann::json::parse(R"({"name": "s", "objects": [
        {"name": "A", "children": [
            {"name": "B", "components": [{"type": "Ruled", "fields": {"lanes": ["/A", "/A"]}}]}]},
        {"name": "C", "components": [{"type": "Marked", "fields": {"partner": "/C",
            "stops": ["/A"], "spare": "/A"}}, {"type": "MarkedAsset"}]}]})");
    try {
        (void)engine::build_scene(scene, "s.json");
        FAIL() << "the scene loaded";
    } catch (const engine::SceneDataError& e) {
        ASSERT_EQ(e.gaps().size(), 3u);
        EXPECT_EQ(e.file(), "s.json");
        // The error as a whole takes the location of its first gap.
        EXPECT_EQ(e.location(), "/objects/0/children/0/components/0/fields/lanes");
        // Each line gives the object's path in the scene, the component type and field, and then
        // the place in the JSON.
        EXPECT_EQ(std::string(e.what()),
                  "s.json: 3 gaps in the scene data:\n"
                  "  /A/B, Ruled.lanes (at /objects/0/children/0/components/0/fields/lanes): "
                  "expected an entry for each of the 3 lanes, found 2\n"
                  "  /C, Marked.panel (at /objects/1/components/0/fields/panel): "
                  "expected a path to an object, found none\n"
                  "  /C, MarkedAsset.effect (at /objects/1/components/1/fields/effect): "
                  "expected an asset name, found none");
    }
}

TEST_F(SceneDataCheck, OneGapReadsLikeAnyContentErrorAndTemplatesAreCheckedToo) {
    // The root of a template is itself the object, so locations start at /children and not at
    // /objects. Ruled is given no fields at all, so its lanes keep their empty default.
    const auto tree = nlohmann::json::parse(
        R"({"name": "T", "children": [{"name": "L", "components": [{"type": "Ruled"}]}]})");
    try {
        (void)engine::build_tree(tree, "t.json");
        FAIL() << "the template loaded";
    } catch (const engine::ContentError& e) {
        // With a single gap the count and the list are dropped, and the text has the form "file at
        // location: expected".
        EXPECT_EQ(std::string(e.what()),
                  "t.json at /children/0/components/0/fields/lanes: expected an entry for each "
                  "of the 3 lanes, found 0");
        EXPECT_EQ(e.location(), "/children/0/components/0/fields/lanes");
    }
}

// A mark follows the field it names and marks a reference: anything else would check nothing,
// or the wrong field, so the registration fails.
class MisspeltMark : public engine::Component {
public:
    engine::Ref<engine::Object> panel;
    template <class V>
    void describe(V& v) {
        v.field("panel", panel);
        // One letter off the field above, so the mark names nothing. Correcting it would leave the
        // test below without this case.
        v.required("pannel");
    }
};
class MisplacedMark : public engine::Component {
public:
    engine::Ref<engine::Object> panel;
    int count = 0;
    template <class V>
    void describe(V& v) {
        v.field("panel", panel);
        v.field("count", count);
        // Names a real reference field, but "count" has been described since, so the mark no
        // longer follows its field.
        v.required("panel");
    }
};
class MarkOnANumber : public engine::Component {
public:
    int count = 0;
    template <class V>
    void describe(V& v) {
        v.field("count", count);
        // Right name and right place; what fails is the kind, since an int holds no reference that
        // could be unset.
        v.required("count");
    }
};

TEST_F(SceneDataCheck, AMarkThatCannotBeCheckedFailsTheRegistration) {
    // The throw comes from registering the type, before any content names it.
    EXPECT_THROW(engine::register_component<MisspeltMark>("MisspeltMark"), std::logic_error);
    EXPECT_THROW(engine::register_component<MisplacedMark>("MisplacedMark"), std::logic_error);
    EXPECT_THROW(engine::register_component<MarkOnANumber>("MarkOnANumber"), std::logic_error);
}

}  // namespace
