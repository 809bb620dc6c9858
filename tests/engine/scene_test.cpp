#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/asset_store.h"
#include "engine/log_items.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "probe.h"

using engine::testing::Harness;

namespace {

namespace fs = std::filesystem;

// An assets folder of its own for each test, with a build list of the given scenes.
class Scenes : public ::testing::Test {
protected:
    void SetUp() override {
        probe::register_all();
        fs::create_directories(root / "scenes");
        engine::assets().set_root(root);
    }

    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
    void build_list(const std::vector<std::string>& scenes) {
        std::string list;
        for (const auto& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        write("build.json", "{\"scenes\": [" + list + "]}");
    }
    static std::string scene(const std::string& name, const std::string& object) {
        return R"({"name": ")" + name + R"(", "objects": [{"name": ")" + object +
               R"(", "components": [{"type": "Probe", "fields": {"label": ")" + object +
               R"("}}]}]})";
    }
    // Ticks until the background read is done, with a bound so a fault cannot hang the test.
    void tick_until_read(const engine::AsyncSceneLoad& load) {
        for (int i = 0; i < 2500 && load.progress() < 0.9f; ++i) {
            h.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GE(load.progress(), 0.9f);
    }

    engine::testing::TempDir dir{"qd-scenes"};
    const fs::path root = dir.path();
    Harness h;
};

}  // namespace

TEST_F(Scenes, AsyncLoadWithHeldActivationSwitchesAfterItIsAllowed) {
    write("scenes/menu.json", scene("Menu", "MenuRoot"));
    write("scenes/level.json", scene("Level", "LevelRoot"));
    build_list({"scenes/menu.json", "scenes/level.json"});
    h.world().scenes().load_scene_now(0);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Menu");
    engine::Object& keeper = h.world().create_object("Keeper");
    h.world().keep_across_scenes(keeper);
    const engine::Ref<engine::Object> menu_root(h.object("/MenuRoot"));
    std::vector<std::string> loaded;
    h.world().scenes().scene_loaded().connect(
        [&](const std::string& name, int) { loaded.push_back(name); });

    auto load = h.world().scenes().load_scene_async(1);
    load->allow_activation = false;
    tick_until_read(*load);
    h.tick(10);
    EXPECT_FALSE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Menu");

    load->allow_activation = true;
    h.tick();
    EXPECT_FALSE(load->is_done()) << "the switch comes in a frame after activation is allowed";
    h.tick();
    EXPECT_TRUE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 1.0f);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Level");
    EXPECT_EQ(h.world().scenes().active_scene_index(), 1);
    EXPECT_FALSE(menu_root);
    EXPECT_NE(h.world().find("/Keeper"), nullptr);
    EXPECT_NE(h.world().find("/LevelRoot"), nullptr);
    EXPECT_EQ(probe::events_of("MenuRoot").back(), "destroy");
    h.tick(3);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Level"}));
}

TEST_F(Scenes, LoadSceneSwitchesAtTheEndOfTheFrameAndAFailureKeepsTheCurrentScene) {
    write("scenes/a.json", scene("A", "ARoot"));
    write("scenes/b.json", scene("B", "BRoot"));
    write("scenes/broken.json",
          R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    build_list({"scenes/a.json", "scenes/b.json", "scenes/broken.json"});
    h.world().scenes().load_scene_now(0);
    h.world().scenes().load_scene(1);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "A");
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "B");

    h.world().scenes().load_scene(2);
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "B");
    EXPECT_NE(h.world().find("/BRoot"), nullptr);
    EXPECT_TRUE(h.log().has(engine::log_items::scene_load_failed, "broken.json"));
    h.world().scenes().load_scene(7);
    h.tick();
    EXPECT_TRUE(h.log().has(engine::log_items::scene_load_failed, "build index 7"));
}

TEST_F(Scenes, BuildListNamesMissingSceneFiles) {
    build_list({"scenes/gone.json"});
    try {
        h.world().scenes().build_list();
        FAIL() << "a missing scene file must be reported";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("build.json at /scenes/0"), std::string::npos)
            << e.what();
    }
}

struct ContentCase {
    const char* what;
    const char* text;  // nullptr: the file does not exist
    const char* location;
    const char* message;
};

class ContentErrors : public Scenes, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentErrors, NameTheFileTheLocationAndWhatWasExpected) {
    const ContentCase& c = GetParam();
    if (c.text) write("scenes/case.json", c.text);
    write("build.json", R"({"scenes": ["scenes/case.json"]})");
    if (!c.text) write("scenes/case.json", "{}");  // the build list must find it; removed below
    ASSERT_NO_THROW(h.world().scenes().build_list());
    if (!c.text) fs::remove(root / "scenes/case.json");
    try {
        h.world().scenes().load_scene_now(0);
        FAIL() << "expected a content error for " << c.what;
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("case.json"), std::string::npos) << message;
        EXPECT_NE(message.find(c.location), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, ContentErrors,
    ::testing::Values(
        ContentCase{"bad JSON", "{\"name\": \"s\",\n \"objects\": [,]}", "line 2, column 14",
                    "expected valid JSON"},
        ContentCase{
            "unknown component type",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Rocket"}]}]})",
            "/objects/0/components/0/type", "unknown component type 'Rocket'"},
        ContentCase{
            "unknown field",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"lable": "x"}}]}]})",
            "/objects/0/components/0/fields/lable", "unknown field"},
        ContentCase{
            "wrong value type",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"value": "3"}}]}]})",
            "/objects/0/components/0/fields/value", "expected a whole number, found a string"},
        ContentCase{
            "reference to nothing",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"other": "/A/Missing"}}]}]})",
            "/objects/0/components/0/fields/other", "\"/A/Missing\" leads to no object"},
        ContentCase{"missing file", nullptr, "case.json", "cannot be opened"},
        ContentCase{"unknown object key",
                    R"({"name": "s", "objects": [{"name": "A", "colour": 1}]})",
                    "/objects/0/colour", "unknown object key"}),
    [](const auto& param_info) {
        std::string name = param_info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });
