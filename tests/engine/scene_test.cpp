/*
 * Writes scenes, templates and a build list into a temporary assets folder, loads them through the
 * world's scenes() and checks when a switch happens and what a content error says. A scene is
 * loaded by its index in build.json, so that file has to be written before the load. Two
 * parameterized suites reuse the fixture: one feeds bad content, the other puts a folder or pipe
 * where a file belongs. Probe components record their hooks in one shared list, which SetUp clears
 * through probe::register_all; tests read it to see whether objects have woken or gone.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "engine/asset_store.h"
#include "engine/log_items.h"
#include "engine/scene_format.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "probe.h"

using engine::testing::Harness;

namespace {

namespace fs = std::filesystem;

// An assets folder of its own for each test, with a build list of the given scenes.
class Scenes : public ::testing::Test {
protected:
    // engine::assets() is reached without the harness or the world, so its root has to be pointed
    // at this test's folder before the first load.
    void SetUp() override {
        probe::register_all();
        fs::create_directories(root / "scenes");
        engine::assets().set_root(root);
    }

    // Creates the folders on the way, so a name such as "templates/crate.json" works without
    // further setup. The unnamed stream closes at the end of its statement, so the whole text is
    // in the file on return.
    void write(const std::string& name, const std::string& text) {
        fs::create_directories((root / name).parent_path());
        std::ofstream(root / name) << text;
    }
    // Two names a and b give {"scenes": ["a", "b"]}: the first gets a bare quote, later ones a
    // comma before it. The position in this vector is the build index the tests load by.
    void build_list(const std::vector<std::string>& scenes) {
        std::string list;
        for (const auto& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        write("build.json", "{\"scenes\": [" + list + "]}");
    }
    // The probe's label is the object's name, so probe::events_of(object) gives the hooks of that
    // one object.
    static std::string scene(const std::string& name, const std::string& object) {
        return R"({"name": ")" + name + R"(", "objects": [{"name": ")" + object +
               R"(", "components": [{"type": "Probe", "fields": {"label": ")" + object +
               R"("}}]}]})";
    }
    // Ticks until the background read is done, with a bound so a fault cannot hang the test.
    void tick_until_read(const engine::AsyncSceneLoad& load) {
        // At most 2500 rounds of 2 ms, at least 5 seconds in all, for a read that finishes in real
        // time and not in frames. A progress of 0.9 means read but not yet switched to.
        for (int i = 0; i < 2500 && load.progress() < 0.9f; ++i) {
            h.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GE(load.progress(), 0.9f);
    }

    // Order matters for these three: root is initialised from dir, and h, declared last, is
    // destroyed first, before the folder object goes.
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
    // Connected after the first load, so Menu is not in the list and just the asynchronous switch
    // is counted.
    h.world().scenes().scene_loaded().connect(
        [&](const std::string& name, int) { loaded.push_back(name); });

    auto load = h.world().scenes().load_scene_async(1);
    // Has to be set before the first tick, or the load could switch as soon as its read is done.
    load->allow_activation = false;
    tick_until_read(*load);
    h.tick(10);
    EXPECT_FALSE(load->is_done());
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Menu");

    // Allowing it switches nothing by itself. The first frame after still leaves the load open,
    // and the second makes the switch.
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

// A run at a fixed step waits for the reader, so the read takes one frame however fast the
// frames go, and the switch follows in the next, with no real time passing in between.
TEST_F(Scenes, WaitingForReadsMakesAnAsynchronousLoadTakeFixedFrames) {
    write("scenes/a.json", scene("A", "ARoot"));
    write("scenes/b.json", scene("B", "BRoot"));
    build_list({"scenes/a.json", "scenes/b.json"});
    h.world().scenes().load_scene_now(0);
    auto load = h.world().scenes().load_scene_async(1);
    // Blocks until the background read has finished, so the next tick finds it complete and moves
    // the progress to 0.9. The tick after that switches.
    h.world().scenes().wait_for_reads();
    h.tick();
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    h.tick();
    EXPECT_TRUE(load->is_done());
    EXPECT_EQ(h.world().scenes().active_scene_name(), "B");
    h.world().scenes().wait_for_reads();  // nothing left to read: returns at once
}

TEST_F(Scenes, LoadSceneSwitchesAtTheEndOfTheFrameAndAFailureKeepsTheCurrentScene) {
    write("scenes/a.json", scene("A", "ARoot"));
    write("scenes/b.json", scene("B", "BRoot"));
    // The JSON is well formed and the file is there, so the build list accepts it; the
    // unregistered type "Nope" comes to light when the scene is built.
    write("scenes/broken.json",
          R"({"name": "Broken", "objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    build_list({"scenes/a.json", "scenes/b.json", "scenes/broken.json"});
    h.world().scenes().load_scene_now(0);
    h.world().scenes().load_scene(1);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "A");
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "B");

    // The failure shows up as a log item and not as an exception out of tick(), unlike
    // load_scene_now, which throws. BRoot must still be there afterwards, so B may not be torn
    // down before the new scene has proved loadable.
    h.world().scenes().load_scene(2);
    h.tick();
    EXPECT_EQ(h.world().scenes().active_scene_name(), "B");
    EXPECT_NE(h.world().find("/BRoot"), nullptr);
    EXPECT_TRUE(h.log().has(engine::log_items::scene_load_failed, "broken.json"));
    // The list holds indices 0 to 2. An index outside it is logged in the same way, by number,
    // since there is no file name to give.
    h.world().scenes().load_scene(7);
    h.tick();
    EXPECT_TRUE(h.log().has(engine::log_items::scene_load_failed, "build index 7"));
}

TEST_F(Scenes, BuildListNamesMissingSceneFiles) {
    // The file is listed but never written. The location /scenes/0 is the entry's place in the
    // list, so the error points at the name and not at the absent file.
    build_list({"scenes/gone.json"});
    try {
        h.world().scenes().build_list();
        FAIL() << "a missing scene file must be reported";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("build.json at /scenes/0"), std::string::npos)
            << e.what();
    }
}

// 50,000 arrays inside a field value, and 10,000 objects each the only child of the one before.
const char* deep_value() {
    // Static, so the pointer returned stays valid for the whole run: ContentCase stores bare char
    // pointers and the cases outlive this call.
    static const std::string text =
        R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"value": )" +
        std::string(50000, '[') + std::string(50000, ']') + "}}]}]}";
    return text.c_str();
}
const char* deep_objects() {
    static const std::string text = [] {
        std::string t = R"({"name": "s", "objects": [)";
        // Each object opens two levels, its own braces and its children array, so 10,000 objects
        // nest about 20,000 deep, far beyond the 256 allowed. The second loop closes both at each
        // level; the innermost array stays empty.
        for (int i = 0; i < 10000; ++i) t += R"({"name": "n", "children": [)";
        for (int i = 0; i < 10000; ++i) t += "]}";
        return t + "]}";
    }();
    return text.c_str();
}

struct ContentCase {
    // Also becomes the test's name, so it has to be unique and hold just letters, digits and
    // spaces.
    const char* what;
    const char* text;  // nullptr: the file does not exist
    // A path of keys and indices once the JSON has been parsed, or a line and column when parsing
    // itself fails. In the bad JSON case the second line starts with a space, which puts the
    // unexpected comma after "objects": [ at column 14. In the 1e400 case the number begins at
    // character 94 of its single line.
    const char* location;
    const char* message;
};

class ContentErrors : public Scenes, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(ContentErrors, NameTheFileTheLocationAndWhatWasExpected) {
    const ContentCase& c = GetParam();
    if (c.text) write("scenes/case.json", c.text);
    write("build.json", R"({"scenes": ["scenes/case.json"]})");
    if (!c.text) write("scenes/case.json", "{}");  // the build list must find it; removed below
    // Checks the list while the file exists. Once it has passed, the removal below makes the load
    // itself fail on case.json, with "cannot be opened", instead of an error about the list's
    // entry.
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

// Some values would pass or change if narrowed before being checked: 4294967297 is 2^32 + 1 and
// becomes 1, a valid Image type, in 32 bits; 18446744073709551615 is 2^64 - 1 and becomes -1. 1e39
// fits a double but not a float, whose largest value is about 3.4e38, while 2e5 fits both and
// breaks just the world's bound of 100000. Errors in a transform add the index of the axis, such
// as /position/2 for z.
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
                    "/objects/0/colour", "unknown object key"},
        ContentCase{"deeply nested value", deep_value(), "line 1, column",
                    "nested at most 256 levels"},
        ContentCase{"deeply nested objects", deep_objects(), "line 1, column",
                    "nested at most 256 levels"},
        ContentCase{
            "number beyond a double",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": 1e400}}]}]})",
            "line 1, column 94", "within the range of a double, found 1e400"},
        ContentCase{
            "number beyond a float",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"speed": -1e39}}]}]})",
            "/objects/0/components/0/fields/speed", "within the range of a float"},
        ContentCase{
            "rotation beyond a float",
            R"({"name": "s", "objects": [{"name": "A", "transform": {"rotation": [0, 1e39, 0]}}]})",
            "/objects/0/transform/rotation/1", "within the range of a float"},
        ContentCase{
            "position beyond the world",
            R"({"name": "s", "objects": [{"name": "A", "transform": {"position": [0, 0, 2e5]}}]})",
            "/objects/0/transform/position/2", "from -100000 to 100000"},
        ContentCase{
            "scale beyond a float",
            R"({"name": "s", "objects": [{"name": "A", "transform": {"scale": [1e39, 1, 1]}}]})",
            "/objects/0/transform/scale/0", "within the range of a float"},
        ContentCase{
            "collider centre beyond a float",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"center": [1e39, 0, 0]}}]}]})",
            "/objects/0/components/0/fields/center/0", "within the range of a float"},
        ContentCase{
            "collider centre beyond the world",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"center": [0, 0, 3e7]}}]}]})",
            "/objects/0/components/0/fields/center", "numbers from -100000 to 100000"},
        ContentCase{
            "box size beyond the world",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "BoxCollider", "fields": {"size": [1e30, 1, 1e30]}}]}]})",
            "/objects/0/components/0/fields/size", "numbers from -100000 to 100000"},
        ContentCase{"layer beyond an int",
                    R"({"name": "s", "objects": [{"name": "A", "layer": 18446744073709551615}]})",
                    "/objects/0/layer", "a whole number from -2147483648 to 2147483647"},
        ContentCase{
            "negative enum number",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Image", "fields": {"type": -3}}]}]})",
            "/objects/0/components/0/fields/type", "a number from 0 to 1"},
        ContentCase{
            "enum number beyond an int",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Image", "fields": {"type": 4294967297}}]}]})",
            "/objects/0/components/0/fields/type", "a number from 0 to 1"},
        ContentCase{"name with a slash", R"({"name": "s", "objects": [{"name": "A/B"}]})",
                    "/objects/0/name", "without \"/\""},
        ContentCase{"child name with a slash",
                    R"({"name": "s", "objects": [{"name": "A", "children": [{"name": "/"}]}]})",
                    "/objects/0/children/0/name", "without \"/\""},
        ContentCase{
            "missing template",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "TemplateUser", "fields": {"prefab": "templates/none.json"}}]}]})",
            "/objects/0/components/0/fields/prefab",
            "asset \"templates/none.json\": expected the name of an asset file"},
        ContentCase{
            "template name outside the assets",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "TemplateUser", "fields": {"prefab": "../x.json"}}]}]})",
            "/objects/0/components/0/fields/prefab", "may not leave the assets folder"},
        ContentCase{
            "missing sound clip",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "AudioSource", "fields": {"clip": "sounds/none.wav"}}]}]})",
            "/objects/0/components/0/fields/clip", "it does not exist"},
        ContentCase{
            "missing material",
            R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Renderer", "fields": {"material": "materials/none.json"}}]}]})",
            "/objects/0/components/0/fields/material", "it does not exist"}),
    [](const auto& param_info) {
        // gtest takes just letters, digits and underscores in a parameter's name, so "bad JSON"
        // becomes "bad_JSON".
        std::string name = param_info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(Scenes, AssetErrorsNameTheFileThatHoldsTheName) {
    // The template exists but names one that does not: the error is in the template's file.
    write("templates/crate.json", R"({"name": "Crate", "components": [{"type": "TemplateUser",
        "fields": {"prefab": "templates/lid.json"}}]})");
    write("scenes/case.json", R"({"name": "s", "objects": [{"name": "A", "components": [
        {"type": "TemplateUser", "fields": {"prefab": "templates/crate.json"}}]}]})");
    build_list({"scenes/case.json"});
    try {
        h.world().scenes().load_scene_now(0);
        FAIL() << "a template naming a missing template must be reported";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.file().find("crate.json"), std::string::npos) << e.what();
        // A template's root is itself the object, so the path starts at /components with no
        // /objects before it.
        EXPECT_EQ(e.location(), "/components/0/fields/prefab") << e.what();
        EXPECT_NE(std::string(e.what()).find("templates/lid.json"), std::string::npos) << e.what();
    }
}

TEST_F(Scenes, ATemplateThatContainsItselfIsReportedWhereItNamesItself) {
    // The template names itself from a component on a child, not on its root, so the check has to
    // cover the whole tree. Following the name each time without noticing the repeat would never
    // end.
    write("templates/loop.json", R"({"name": "Loop", "children": [{"name": "Inner",
        "components": [{"type": "TemplateUser", "fields": {"prefab": "templates/loop.json"}}]}]})");
    write("scenes/case.json", R"({"name": "s", "objects": [{"name": "A", "components": [
        {"type": "TemplateUser", "fields": {"prefab": "templates/loop.json"}}]}]})");
    build_list({"scenes/case.json"});
    try {
        h.world().scenes().load_scene_now(0);
        FAIL() << "a template containing itself must be reported";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(e.file().find("loop.json"), std::string::npos) << e.what();
        EXPECT_EQ(e.location(), "/children/0/components/0/fields/prefab") << e.what();
        EXPECT_NE(std::string(e.what()).find("does not contain itself"), std::string::npos)
            << e.what();
    }
}

struct FileCase {
    const char* what;
    const char* special;  // the path made a folder or a pipe
    bool pipe;
    // The place that names the odd path, which is not always the odd path itself: a scene or
    // template is reported at the entry or field that refers to it, while build.json, which no
    // other file here refers to, is reported by its own name.
    const char* file;  // the file and location the error names
    const char* message;
};

class SpecialFiles : public Scenes, public ::testing::WithParamInterface<FileCase> {};

// Opening a pipe would wait for a writer forever; each of these must fail at once instead.
TEST_P(SpecialFiles, AreNamedForWhatTheyAreAndNeverOpened) {
    const FileCase& c = GetParam();
    write("scenes/case.json", R"({"name": "s", "objects": [{"name": "A", "components": [
        {"type": "TemplateUser", "fields": {"prefab": "templates/odd.json"}}]}]})");
    if (std::string(c.special) != "build.json") build_list({"scenes/case.json"});
    fs::create_directories((root / c.special).parent_path());
    // Clears the way: for the scene cases an ordinary case.json was written above, and mkfifo
    // fails on a path that exists. Where nothing is there, remove returns false without an error.
    // The line above makes the parent folder, which neither mkfifo nor create_directory would do.
    fs::remove(root / c.special);
    if (c.pipe)
        ASSERT_EQ(mkfifo((root / c.special).c_str(), 0600), 0);
    else
        fs::create_directory(root / c.special);
    try {
        h.world().scenes().load_scene_now(0);
        FAIL() << "expected a content error for " << c.what;
    } catch (const engine::ContentError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachKind, SpecialFiles,
    ::testing::Values(
        FileCase{"build list is a folder", "build.json", false, "build.json", "it is a folder"},
        FileCase{"build list is a pipe", "build.json", true, "build.json", "it is a pipe"},
        FileCase{"scene is a folder", "scenes/case.json", false, "build.json at /scenes/0",
                 "it is a folder"},
        FileCase{"scene is a pipe", "scenes/case.json", true, "build.json at /scenes/0",
                 "it is a pipe"},
        FileCase{"template is a pipe", "templates/odd.json", true,
                 "case.json at /objects/0/components/0/fields/prefab", "it is a pipe"},
        FileCase{"template is a folder", "templates/odd.json", false,
                 "case.json at /objects/0/components/0/fields/prefab", "it is a folder"}),
    [](const auto& param_info) {
        std::string name = param_info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// Calls the reader directly, without an assets root or build list, so the refusal cannot come from
// their checks.
TEST(JsonFiles, APipeIsRefusedWithoutOpeningIt) {
    engine::testing::TempDir dir{"qd-pipe"};
    const fs::path pipe = dir.path() / "data.json";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    try {
        engine::read_json_file(pipe);
        FAIL() << "a pipe must be refused";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("it is a pipe"), std::string::npos) << e.what();
    }
}

// Wide content: sibling names, root names, references and an animator's parameters are each
// checked once, so these load in time proportional to their size.
TEST_F(Scenes, WideContentLoads) {
    // At this size, work that grew with the square of the count would take some 10 billion steps,
    // against 100,000 for one pass. No time is measured: a slow load shows in the length of the
    // run.
    constexpr int n = 100000;
    std::string children, roots, parameters;
    for (int i = 0; i < n; ++i) {
        // A few of the siblings refer to far ones, through the whole row.
        const std::string probe =
            i % 10000 == 0 ? R"(, "components": [{"type": "Probe", "fields": {"other": "/Wide/c)" +
                                 std::to_string(n - 1 - i) + R"("}}])"
                           : "";
        // Ten siblings hold a probe. At i = 0 it refers to c99999 and at i = 90000 to c9999, so
        // references run both forwards and backwards in the row. The first child takes no comma,
        // while each root does, as it follows the "Wide" object.
        children += (i ? ", " : "") + std::string(R"({"name": "c)") + std::to_string(i) + "\"" +
                    probe + "}";
        roots += R"(, {"name": "r)" + std::to_string(i) + R"("})";
        parameters += (i ? "," : "") + std::string(R"({"name": "p)") + std::to_string(i) +
                      R"(", "kind": "int", "value": 1})";
    }
    write("scenes/wide.json", R"({"name": "Wide", "objects": [{"name": "Wide", "children": [)" +
                                  children + "]}" + roots + R"(, {"name": "Anim", "components": [
        {"type": "Animator", "fields": {"parameters": [)" +
                                  parameters + "]}}]}]}");
    build_list({"scenes/wide.json"});
    ASSERT_NO_THROW(h.world().scenes().load_scene_now(0));
    const engine::Object* first = h.world().find("/Wide/c0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->get_component<probe::Probe>()->other.get(),
              h.world().find("/Wide/c" + std::to_string(n - 1)));
    EXPECT_NE(h.world().find("/r" + std::to_string(n - 1)), nullptr);
}

// A run that seeds the game's chances for a level does it on this signal: the new scene's
// objects must not have woken yet, nor the old ones gone.
TEST_F(Scenes, SwitchingIsRaisedBeforeTheOldSceneGoesAndTheNewOneWakes) {
    write("scenes/menu.json", scene("Menu", "MenuRoot"));
    write("scenes/level.json", scene("Level", "LevelRoot"));
    build_list({"scenes/menu.json", "scenes/level.json"});
    h.world().scenes().load_scene_now(0);
    std::vector<int> switching;
    // Both start at the opposite of what is expected, so a handler that never runs fails the
    // checks.
    bool old_there = false, new_woken = true;
    h.world().scenes().scene_switching().connect([&](int index) {
        switching.push_back(index);
        old_there = h.world().find("/MenuRoot") != nullptr;
        new_woken = !probe::events_of("LevelRoot").empty();
    });
    h.world().scenes().load_scene_now(1);
    EXPECT_EQ(switching, (std::vector<int>{1}));
    EXPECT_TRUE(old_there);
    EXPECT_FALSE(new_woken);
    // The same list is filled by now, which shows that the empty one in the handler was a matter
    // of order and not of a probe that never woke.
    EXPECT_FALSE(probe::events_of("LevelRoot").empty());
}
