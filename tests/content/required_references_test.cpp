// The required-reference checker reports every unset reference of a file at once, with the
// object's path and the field, and takes a set one as set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/reflect.h"
#include "engine/required_references.h"
#include "engine/type_registry.h"
#include "frontend/register_frontend.h"

namespace {

std::vector<std::string> gaps_of(const char* text) {
    std::vector<std::string> out;
    for (const auto& gap : engine::find_unset_required(nlohmann::json::parse(text), "menu.json"))
        out.push_back(gap.describe());
    return out;
}

TEST(RequiredReferences, ListsEveryUnsetReferenceWithItsObjectAndField) {
    register_frontend_components();
    const auto gaps = gaps_of(R"({"name": "Menu", "objects": [
        {"name": "Canvas", "children": [
          {"name": "Loading", "components": [{"type": "Loading", "fields": {"prctage_txt": null}}]},
          {"name": "Modes", "components": [{"type": "ModesSelection", "fields": {
              "modelevelsbutton": "/Canvas/Modes", "unselectedImages": [],
              "selectedImages": ["/Canvas/Modes", null]}}]},
          {"name": "Unknown", "components": [{"type": "NoSuchType"}]}
        ]}]})");
    const std::vector<std::string> expected = {
        "menu.json: /Canvas/Loading, Loading.fill_bar: missing",
        "menu.json: /Canvas/Loading, Loading.prctage_txt: null",
        "menu.json: /Canvas/Modes, ModesSelection.unselectedImages: empty list",
        "menu.json: /Canvas/Modes, ModesSelection.selectedImages: entry 1 is null",
    };
    EXPECT_EQ(gaps, expected);
}

TEST(RequiredReferences, ATemplateWithItsReferencesSetHasNoGaps) {
    register_frontend_components();
    EXPECT_TRUE(gaps_of(R"({"name": "Boot", "components": [{"type": "preloading", "fields": {
        "loading_panel": "/Boot", "gdpr_panel": "/Boot"}}]})")
                    .empty());
    EXPECT_TRUE(
        engine::TypeRegistry::instance().find("preloading")->find_field("gdpr_panel")->required);
    EXPECT_FALSE(
        engine::TypeRegistry::instance().find("Loading")->find_field("scen_index")->required);
}

// A mark must name a field described before it: a misspelt one would check nothing.
class MisspeltMark : public engine::Component {
public:
    engine::Ref<engine::Object> panel;
    template <class V>
    void describe(V& v) {
        v.field("panel", panel);
        v.required("pannel");
    }
};

TEST(RequiredReferences, AMarkNamingNoFieldFailsTheRegistration) {
    EXPECT_THROW(engine::register_component<MisspeltMark>("MisspeltMark"), std::logic_error);
}

}  // namespace
