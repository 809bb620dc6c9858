// The game's required references are checked when a file loads: every gap of the file is
// reported at once, with the object's path, the component and the field, and a file with its
// references set loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene_data_check.h"
#include "engine/scene_format.h"
#include "engine/type_registry.h"
#include "frontend/register_frontend.h"

namespace {

std::vector<std::string> gaps_of(const char* scene) {
    std::vector<std::string> out;
    try {
        (void)engine::build_scene(nlohmann::json::parse(scene), "menu.json");
    } catch (const engine::SceneDataError& e) {
        for (const auto& gap : e.gaps())
            out.push_back(gap.object_path + ", " + gap.component + "." + gap.field + ": " +
                          gap.expected);
    }
    return out;
}

// Neither Loading nor ModesSelection checks its references by hand: the marks in their
// descriptions do, and where a mark and a list rule name one field, the rule's line is kept.
TEST(RequiredReferences, TheLoadListsEveryUnsetReferenceWithItsObjectAndField) {
    register_frontend_components();
    const auto gaps = gaps_of(R"({"name": "Menu", "objects": [
        {"name": "Canvas", "children": [
          {"name": "Loading", "components": [{"type": "Loading", "fields": {"prctage_txt": null}}]},
          {"name": "Modes", "components": [{"type": "ModesSelection", "fields": {
              "modelevelsbutton": "/Canvas/Modes", "unselectedImages": [],
              "selectedImages": ["/Canvas/Modes", null]}}]}
        ]}]})");
    const std::vector<std::string> expected = {
        "/Canvas/Loading, Loading.fill_bar: expected a path to a component, found none",
        "/Canvas/Loading, Loading.prctage_txt: expected a path to a component, found none",
        "/Canvas/Modes, ModesSelection.unselectedImages: expected an entry for each of the 6 mode "
        "looks, found 0",
        "/Canvas/Modes, ModesSelection.selectedImages: expected an entry for each of the 6 mode "
        "looks, found 2",
        "/Canvas/Modes, ModesSelection.selectedImages/1: expected a path to an object, found none",
    };
    EXPECT_EQ(gaps, expected);
}

TEST(RequiredReferences, ATemplateWithItsReferencesSetLoads) {
    register_frontend_components();
    EXPECT_NO_THROW(engine::build_tree(
        nlohmann::json::parse(R"({"name": "Boot", "components": [{"type": "preloading", "fields": {
            "loading_panel": "/Boot", "gdpr_panel": "/Boot"}}]})"),
        "boot.json"));
    EXPECT_TRUE(
        engine::TypeRegistry::instance().find("preloading")->find_field("gdpr_panel")->required);
    EXPECT_FALSE(
        engine::TypeRegistry::instance().find("Loading")->find_field("scen_index")->required);
}

// The ad library's references are optional, tested before use (the ad starter and the
// mediation core are found at run time): its components load with none of them set.
TEST(RequiredReferences, TheAdLibraryRequiresNoReference) {
    register_frontend_components();
    nlohmann::json objects = nlohmann::json::array();
    for (const char* type :
         {"KorvaleAdsMediation", "MediationDebugger", "ads_starter", "KorvaleAds", "IconAd",
          "ads_icon_handler", "Test", "Rectangularbanner"})
        objects.push_back({{"name", type}, {"components", {{{"type", type}}}}});
    EXPECT_NO_THROW(engine::build_scene({{"name", "Ads"}, {"objects", objects}}, "ads.json"));
}

}  // namespace
