/*
 * Checks that material files load into shared instances, that bad files are reported with file and
 * location, and that the sky material follows the world that set it. The fixture writes two valid
 * files into an asset folder before each test; scenes refer to them by path, and load_material
 * finds the same files by bare name. Sharing is tested by comparing pointers and by changing a
 * material through one user and reading it through another.
 */
#include <gtest/gtest.h>

#include "asset_folder.h"
#include "engine/media/renderer.h"
#include "engine/media/sky_settings.h"
#include "engine/testing/harness.h"

using engine::testing::Harness;

namespace {

class Materials : public ::testing::Test {
protected:
    // Runs once both members exist. The two files also cover both ways of writing a colour, a hex
    // string and a list of numbers.
    void SetUp() override {
        folder.write(
            "materials/asphalt.json",
            R"({"color": "#ff0000", "floats": {"_Glossiness": 0.5}, "picture": "asphalt"})");
        folder.write("materials/night.json", R"({"color": [0, 0, 0.2]})");
    }
    Harness h;
    media_test::AssetFolder folder;
};

}  // namespace

TEST_F(Materials, OneInstanceIsSharedByEveryUser) {
    h.load_scene(R"({"name": "s", "objects": [
        {"name": "Road", "components": [{"type": "Renderer", "fields": {
            "material": "materials/asphalt.json", "shape": "Box", "size": [10, 0.1, 4]}}]},
        {"name": "Lot", "components": [{"type": "Renderer", "fields": {
            "material": "materials/asphalt.json", "shape": "Circle"}}]}]})");
    auto& road = h.component<engine::Renderer>("/Road");
    auto& lot = h.component<engine::Renderer>("/Lot");
    // Stops the test here on null, because the lines below dereference the material.
    ASSERT_NE(road.material(), nullptr);
    // Compares addresses, so two equal but separate materials would fail.
    EXPECT_EQ(road.material(), lot.material());
    EXPECT_EQ(road.material(), engine::load_material("asphalt").get()) << "loaded by name too";
    EXPECT_EQ(road.material()->color(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(road.material()->get_float("_Glossiness"), 0.5f);
    EXPECT_EQ(road.material()->picture(), "asphalt");
    EXPECT_EQ(lot.shape, engine::Shape::Circle);
    EXPECT_FLOAT_EQ(road.size.x, 10.0f);

    // Written through the road and read through the lot, which works only if both hold the same
    // instance.
    road.material()->set_color({0, 1, 0, 1});
    road.material()->set_float("_Glossiness", 0.9f);
    EXPECT_EQ(lot.material()->color(), (engine::Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(lot.material()->get_float("_Glossiness"), 0.9f);
    EXPECT_FLOAT_EQ(lot.material()->get_float("_Metallic"), 0.0f) << "absent properties read 0";

    engine::Object& copy = h.world().instantiate(h.object("/Road"));
    EXPECT_EQ(copy.get_component<engine::Renderer>()->material(), road.material())
        << "a copy shares the material rather than cloning it";
}

TEST_F(Materials, BadMaterialFilesNameTheFileAndLocation) {
    // What one broken file must report. The location is compared as a prefix and the expected text
    // as a substring, so an empty string in either leaves that part unchecked. Text that is not
    // valid JSON has no key to point at, so its location begins with a line number instead.
    struct Case {
        const char* text;
        const char* location;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"colour": "#ff0000"})", "/colour", "unknown material key"},
        {R"({"color": "red"})", "/color", "#rrggbb"},
        {R"({"floats": [0.5]})", "/floats", "named numbers"},
        {R"({"floats": {"_Glossiness": "high"}})", "/floats/_Glossiness", "a number"},
        {R"({"picture": 3})", "/picture", "picture name"},
        {R"([])", "", "a material object"},
        {R"({"color": )", "line 1", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Each case gets its own file, bad0.json to bad6.json, so nothing loaded for one case can
        // answer for another and the reported file identifies the case.
        const std::string name = "materials/bad" + std::to_string(n++) + ".json";
        folder.write(name, c.text);
        try {
            engine::assets().get<engine::Material>(name);
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(e.file().find(name), std::string::npos) << e.what();
            EXPECT_EQ(e.location().rfind(c.location, 0), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
    // A name without a file throws as well, rather than giving an empty handle.
    EXPECT_THROW(engine::load_material("missing"), engine::ContentError);
}

TEST_F(Materials, SkySettingsSetTheWorldsSkyAndANewWorldStartsWithout) {
    EXPECT_FALSE(engine::sky_material());
    h.load_scene(R"({"name": "s", "objects": [
        {"name": "Sky", "components": [{"type": "SkySettings", "fields": {
            "material": "materials/night.json"}}]}]})");
    ASSERT_TRUE(engine::sky_material());
    EXPECT_EQ(engine::sky_material().get(), engine::load_material("night").get());

    // Replaces the sky directly, past the component. The component's own material returns only
    // when it is enabled again.
    engine::set_sky_material(engine::load_material("asphalt"));
    EXPECT_EQ(engine::sky_material().name(), "materials/asphalt.json");
    h.component<engine::SkySettings>("/Sky").set_enabled(false);
    h.component<engine::SkySettings>("/Sky").set_enabled(true);
    EXPECT_EQ(engine::sky_material().name(), "materials/night.json") << "enabling sets it again";

    {
        // sky_material() takes no world argument: it reads empty while this newer world is alive,
        // and the first world's sky is back once the block ends.
        engine::World other;
        EXPECT_FALSE(engine::sky_material()) << "the sky belongs to the world that set it";
    }
    EXPECT_EQ(engine::sky_material().name(), "materials/night.json");
    h.relaunch();
    EXPECT_FALSE(engine::sky_material());
}
