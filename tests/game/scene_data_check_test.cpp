/*
 * Damages fields of fixture scenes and templates and checks that loading them fails with an error
 * that names the file, the exact JSON location and what was expected. A case names an object by
 * its path, edits the fields of that object's first component in memory and hands the result to
 * the loader; the walk to the object also builds the location the error must carry. The stored
 * mode decides how many levels the per-level lists must cover, so it is set before a load.
 */
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/content_error.h"
#include "engine/scene_data_check.h"
#include "engine/scene_format.h"
#include "game_fixture.h"

namespace {

using Json = nlohmann::json;

// Each call parses the file anew, so a test can edit its document without touching the file or
// another test's data.
Json fixture(const std::string& name) {
    return engine::read_json_file(std::string(QD_TEST_DATA_DIR) + "/" + name);
}

// Erases everything from index n on; n must not be larger than the list. Keeping 12 of 31 level
// times leaves the numbers 0 to 11.
void keep_first(Json& list, std::size_t n) {
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(n), list.end());
}

// The object at a path of names from the top of a scene ("objects") or a template's root
// ("children"), and its JSON location.
Json& object_at(Json& doc, const std::vector<std::string>& names, std::string& location) {
    // Location is appended to and not reset, so callers pass an empty string. The path Canvas,
    // Revive gives /objects/i/children/j, where i and j are the positions found in the file.
    Json* object = &doc;
    const char* list = doc.contains("objects") ? "objects" : "children";
    for (const std::string& name : names) {
        Json& items = (*object)[list];
        // Positions are searched for and not written into the cases, so reordering the file breaks
        // nothing here. A name that isn't in the list ends in the exception of at() once i runs
        // past the last item.
        std::size_t i = 0;
        while (items.at(i).at("name") != name) ++i;
        location += std::string("/") + list + "/" + std::to_string(i);
        // Points into doc, so the reference returned at the end edits the caller's document and
        // lasts no longer than it.
        object = &items[i];
        list = "children";
    }
    return *object;
}

// One gap: where it is made, how, and the error it must cause. The field continues the JSON
// location below the component's fields, so it may reach into a list, as Levels/3 does. The
// expected text is the part of the message after the location, word for word.
struct DataCase {
    const char* name;
    const char* file;  // fixture scene or template
    int mode;
    std::vector<std::string> object;  // path of names to the component's object
    std::function<void(Json& fields)> edit;
    const char* field;  // JSON location below the component's fields
    const char* expected;
};

// googletest finds this overload by the argument's type and prints the case's name in its reports;
// otherwise it would print the struct's raw bytes.
void PrintTo(const DataCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneData : public GameFixture, public ::testing::WithParamInterface<DataCase> {};

}  // namespace

// Makes the case's one gap and loads the document, which must throw. The whole message is
// compared, so for the unset level template it has to read: scenes/gameplay.json (edited) at
// /objects/i/components/0/fields/Levels/3: expected an asset name, found none, with i the position
// of Starter.
TEST_P(SceneData, AGapIsAContentErrorAtItsFieldWhenTheFileLoads) {
    const DataCase& c = GetParam();
    store().set_int("mode", c.mode);
    Json doc = fixture(c.file);
    std::string location;
    // The location so far ends at the object; the component part is added after the edit. Only the
    // first component is looked at, so a case's field has to belong to that one.
    Json& component = object_at(doc, c.object, location)["components"][0];
    c.edit(component["fields"]);
    location += std::string("/components/0/fields/") + c.field;

    const std::string file = std::string(c.file) + " (edited)";
    try {
        // Scenes have a list of objects and go through the scene loader; templates have one root
        // and are built directly. Both routes must report a gap in the same form.
        if (doc.contains("objects"))
            h.world().scenes().load_scene_from_text(doc.dump(), file, 2);
        else
            engine::build_tree(doc, file);
        // Reached only if nothing was thrown; without it a file that loads would pass the test
        // unnoticed.
        ADD_FAILURE() << "the file loaded";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.location(), location);
        EXPECT_EQ(std::string(e.what()), file + " at " + location + ": " + c.expected);
    }
}

// A list that is too short is reported at the list, with the count found; an unset entry is
// reported at the entry, as Levels/3. Erasing a field and setting it to null both come out as
// found none. The lengths go by mode: 31 entries, levels 0 to 30, for mode 4, and 26, levels 0 to
// 25, for modes 1 and 3. Mode 3 rewards cut to 25 are thus one short.
INSTANTIATE_TEST_SUITE_P(
    ScenesAndTemplates, SceneData,
    ::testing::Values(
        DataCase{"level_times_of_the_parking_mode",
                 "scenes/gameplay.json",
                 4,
                 {"Starter"},
                 [](Json& f) { keep_first(f["LevelTime"], 12); },
                 "LevelTime",
                 "expected an entry for each of the 31 level numbers 0 to 30 of mode 4, found 12"},
        DataCase{"level_templates_of_the_second_parking_mode",
                 "scenes/gameplay.json",
                 1,
                 {"Starter"},
                 [](Json& f) { keep_first(f["Levels"], 20); },
                 "Levels",
                 "expected an entry for each of the 26 level numbers 0 to 25 of mode 1, found 20"},
        DataCase{"an_unset_level_template",
                 "scenes/gameplay.json",
                 3,
                 {"Starter"},
                 [](Json& f) { f["Levels"][3] = nullptr; },
                 "Levels/3",
                 "expected an asset name, found none"},
        DataCase{"an_unset_panel_of_the_level_start",
                 "scenes/gameplay.json",
                 4,
                 {"Starter"},
                 [](Json& f) { f.erase("fadeScreen"); },
                 "fadeScreen",
                 "expected a path to a component, found none"},
        DataCase{"rewards_of_the_snow_mode",
                 "scenes/gameplay.json",
                 3,
                 {"HUDSnow"},
                 [](Json& f) { keep_first(f["LevelReward"], 25); },
                 "LevelReward",
                 "expected an entry for each of the 26 level numbers 0 to 25 of mode 3, found 25"},
        DataCase{"no_first_control",
                 "scenes/gameplay.json",
                 4,
                 {"HUD"},
                 [](Json& f) { f["disable_obj"] = Json::array(); },
                 "disable_obj",
                 "expected an entry for the on-screen control that route points and stops hide, "
                 "found 0"},
        DataCase{"a_control_mark_short",
                 "scenes/gameplay.json",
                 1,
                 {"HUDParking"},
                 [](Json& f) { f["control_active"].erase(2); },
                 "control_active",
                 "expected an entry for each of the 3 control schemes, found 2"},
        DataCase{"a_revive_screen_without_its_panel",
                 "scenes/gameplay.json",
                 4,
                 {"Canvas", "Revive"},
                 [](Json& f) { f["fail_panel"] = nullptr; },
                 "fail_panel",
                 "expected a path to an object, found none"},
        DataCase{"a_pickup_point_without_its_waiting_spot",
                 "templates/passenger_level.json",
                 1,
                 {"Route", "First"},
                 [](Json& f) { f.erase("dropposition"); },
                 "dropposition",
                 "expected a path to an object, found none"},
        DataCase{"a_drop_point_without_a_passengers_spot",
                 "templates/bag_level.json",
                 3,
                 {"Route", "Drop"},
                 [](Json& f) { f.erase("dropposition2"); },
                 "dropposition2",
                 "expected a path to an object, found none"},
        DataCase{"a_layout_without_a_start",
                 "templates/parking_level.json",
                 4,
                 {"Layout"},
                 [](Json& f) { f.erase("start_position"); },
                 "start_position",
                 "expected a path to an object, found none"},
        DataCase{"a_bay_without_its_celebration",
                 "templates/parking_level.json",
                 4,
                 {"Bay"},
                 [](Json& f) { f.erase("cutscence"); },
                 "cutscence",
                 "expected a path to an object, found none"},
        DataCase{"a_night_bay_without_its_arrow",
                 "templates/parking_level.json",
                 1,
                 {"NightBay"},
                 [](Json& f) { f.erase("arrow"); },
                 "arrow",
                 "expected a path to an object, found none"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Gaps of different objects and kinds in one file come in one error, each with its object,
// component and field: a per-level list of a HUD, the revive screen's marked panel and a marked
// panel of the level start.
TEST_F(GameFixture, EveryGapOfTheGameplaySceneComesInOneError) {
    // Mode 4 needs 31 rewards, so the 30 kept below are one too few.
    store().set_int("mode", 4);
    Json doc = fixture("scenes/gameplay.json");
    std::string starter, hud, revive;
    // The edits are made in another order than the gaps are expected in: Starter is edited first
    // but comes last in the list, so the ordering by file position is really tested.
    object_at(doc, {"Starter"}, starter)["components"][0]["fields"].erase("fadeScreen");
    keep_first(object_at(doc, {"HUD"}, hud)["components"][0]["fields"]["LevelReward"], 30);
    object_at(doc, {"Canvas", "Revive"}, revive)["components"][0]["fields"]["fail_panel"] = nullptr;
    try {
        h.world().scenes().load_scene_from_text(doc.dump(), "gameplay.json (edited)", 2);
        ADD_FAILURE() << "the file loaded";
    } catch (const engine::SceneDataError& e) {
        std::vector<std::string> gaps;
        for (const auto& g : e.gaps())
            gaps.push_back(g.location + " " + g.object_path + ", " + g.component + "." + g.field);
        // In the order of the file.
        EXPECT_EQ(
            gaps,
            (std::vector<std::string>{
                hud + "/components/0/fields/LevelReward /HUD, ingamegui.LevelReward",
                revive + "/components/0/fields/fail_panel /Canvas/Revive, riveve_ads.fail_panel",
                starter + "/components/0/fields/fadeScreen /Starter, GameStarter.fadeScreen"}));
        // The error as a whole carries the location of its first gap.
        EXPECT_EQ(e.location(), hud + "/components/0/fields/LevelReward");
        EXPECT_NE(std::string(e.what()).find("gameplay.json (edited): 3 gaps in the scene data:"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(GameFixture, PerLevelListsCoverTheLevelsOfTheModeTheSceneIsLoadedFor) {
    Json doc = fixture("scenes/gameplay.json");
    std::string location;
    // 26 entries are exactly enough for levels 0 to 25 and five short of the 31 that mode 4 needs.
    keep_first(object_at(doc, {"Starter"}, location)["components"][0]["fields"]["LevelTime"], 26);
    for (const int mode : {1, 3, 2}) {
        store().set_int("mode", mode);
        EXPECT_NO_THROW(h.world().scenes().load_scene_from_text(doc.dump(), "gameplay", 2))
            << "mode " << mode << " offers levels 0 to 25, or has no level screen";
    }
    // The same document now fails: the mode alone has changed since the loads above.
    store().set_int("mode", 4);
    EXPECT_THROW(h.world().scenes().load_scene_from_text(doc.dump(), "gameplay", 2),
                 engine::ContentError);
}

// The racing scene and its track.
INSTANTIATE_TEST_SUITE_P(
    Racing, SceneData,
    ::testing::Values(
        DataCase{"a_race_without_its_track",
                 "scenes/race.json",
                 2,
                 {"Race"},
                 [](Json& f) { f["Levels"][4] = nullptr; },
                 "Levels/4",
                 "expected the asset name of race 4's track"},
        DataCase{"tracks_short_of_the_last_race",
                 "scenes/race.json",
                 2,
                 {"Race"},
                 [](Json& f) { keep_first(f["Levels"], 15); },
                 "Levels",
                 "expected a track for each race 1 to 15 (index 0 unused), found 15 entries"},
        DataCase{"a_track_without_its_poses",
                 "scenes/race.json",
                 2,
                 {"Race"},
                 [](Json& f) { f["Levels"][1] = "templates/race_intro.json"; },
                 "Levels/1",
                 "expected a track whose root carries a RacingLevelHandling"},
        DataCase{"an_opponent_without_a_driver",
                 "scenes/race.json",
                 2,
                 {"Race"},
                 [](Json& f) { f["AICars"] = "templates/race_car.json"; },
                 "AICars",
                 "expected an opponent template whose root carries an AiDriver"},
        DataCase{"opponent_names_short_of_the_pictures",
                 "scenes/race.json",
                 2,
                 {"Canvas", "Opponents"},
                 [](Json& f) { f["AINames"].erase(2); },
                 "AINames",
                 "expected a name for each of the 3 opponent pictures, found 2"},
        DataCase{"race_rewards_short_of_the_last_race",
                 "scenes/race.json",
                 2,
                 {"HUD"},
                 [](Json& f) { keep_first(f["LevelReward"], 15); },
                 "LevelReward",
                 "expected an entry for each of the 16 race numbers 1 to 15 (index 0 unused), "
                 "found 15"},
        DataCase{"a_finish_line_without_its_camera",
                 "templates/race_track.json",
                 2,
                 {"Finish"},
                 [](Json& f) { f.erase("cam"); },
                 "cam",
                 "expected a path to a component, found none"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });
