/*
 * Checks the path from a level description in JSON to the templates and scenes made from it. Small
 * valid levels are built in memory, broken one patch at a time and given to the parser, whose
 * ContentError must name the file, the field and the reason. Other tests write levels into
 * temporary folders to check the folder readers, plan legs for a night level, and compare freshly
 * generated files with the committed ones. Tests share the two base levels as functions that
 * return a new value, so changing one copy cannot affect another test.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/quarry-author/authoring.h"
#include "app/quarry-author/level_description.h"
#include "app/quarry-author/route_planner.h"
#include "engine/content_error.h"
#include "engine/testing/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A small valid level: a lot, a start, one bay, one end zone and a leg for the computer driver.
nlohmann::json small_level() {
    // The lot is centred on the origin, so a size of 30 by 40 allows x from -15 to 15 and z from
    // -20 to 20. The two parked cars stand at x -3.2 and, one step of 6.4 on, at 3.2, either side
    // of the bay at x 0. The patches below rely on these numbers: changing one here can turn a bad
    // case into a good one, or trip a different check first.
    return nlohmann::json::parse(R"({
      "mode": 4, "level": 3,
      "lot": {"size": [30, 40]},
      "start": {"at": [0, -15]},
      "parked_cars": [{"at": [-3.2, 12], "count": 2, "step": [6.4, 0]}],
      "bays": [{"at": [0, 12]}],
      "end_zones": [{"at": [10, 0], "size": [4, 4]}],
      "traffic": [{"points": [[-12, 18], [12, 18]]}],
      "autoplay": [{"points": [[0, -15], [0, 12.5]]}],
      "time": 30, "reward": 150
    })");
}

// Gives the file's bytes, or an empty string when it cannot be opened, so a missing file shows up
// as a mismatch against contents that are not empty.
std::string read(const fs::path& path) {
    // Binary mode keeps line endings as they are on disk, which a comparison byte for byte needs.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The committed templates, scene and materials are exactly what the descriptions make: a
// description changed without running quarry-author fails here, naming the stale files.
TEST(Authoring, CommittedContentIsWhatTheDescriptionsMake) {
    const fs::path source = QD_SOURCE_DIR;
    // Reading also validates: a bad description throws here and fails the test before anything is
    // compared.
    auto files = author::generate(author::read_parking_levels(source / "content"),
                                  author::read_night_levels(source / "content"),
                                  author::read_snow_levels(source / "content"));
    // The race track files join the same map, so this has to come before the writing and comparing
    // below, or they would be left out of both.
    author::add_race_track_files(files, author::read_race_tracks(source / "content"));
    engine::testing::TempDir temp("quarry-author-test");
    // The folder starts empty, so each generated file counts as written and the result equals the
    // size of the map.
    EXPECT_EQ(author::write_files(files, temp.path()), static_cast<int>(files.size()));
    for (const auto& [name, contents] : files)
        EXPECT_EQ(read(temp.path() / name), contents) << name;
    // The same map is compared with the committed assets, which are read but not written, so
    // running the test cannot hide a stale file by refreshing it.
    const auto differ = author::stale_files(files, source / "assets");
    EXPECT_TRUE(differ.empty()) << "out of date (run quarry-author): "
                                << ::testing::PrintToString(differ);
    // The comparisons above go through the generated map, so a kind of file that was not generated
    // at all would pass them unnoticed. Naming one or two files of each kind catches that.
    EXPECT_TRUE(files.contains("scenes/parking.json"));
    EXPECT_TRUE(files.contains("templates/parking_level_30.json"));
    EXPECT_TRUE(files.contains("scenes/parking_night.json"));
    EXPECT_TRUE(files.contains("templates/night_level_01.json"));
    EXPECT_TRUE(files.contains("scenes/snow.json"));
    EXPECT_TRUE(files.contains("templates/snow_level_01.json"));
    EXPECT_TRUE(files.contains("templates/race_track_01.json"));
    // The count covers files whose contents had to change, so writing the same map again gives 0.
    EXPECT_EQ(author::write_files(files, temp.path()), 0) << "nothing changes the second time";
}

// Each row puts one mistake into an otherwise valid level, so the error that comes back can be
// tied to that mistake.
TEST(Authoring, BadDescriptionsNameTheFileAndTheField) {
    // The location is a path into the JSON with list positions counted from 0: of the two signs,
    // the first at x 14 is accepted and the second, half a metre from the start, gives
    // /dressing/signs/1. The text need only be part of the message. Distances allow for an
    // object's own size: the bollard stands 1.5 m from the leg along x 0, yet the message says
    // 1.35 m.
    const struct {
        const char* what;
        const char* patch;  // a JSON merge patch applied to the small level
        const char* location;
        const char* says;
    } cases[] = {
        {"a route point outside the lot", R"({"autoplay": [{"points": [[0, -15], [16, 0]]}]})",
         "/autoplay/0/points/1", "a route point inside the lot (x from -15 to 15"},
        {"a traffic point outside the lot", R"({"traffic": [{"points": [[0, 0], [0, 21]]}]})",
         "/traffic/0/points/1", "a route point inside the lot"},
        {"a bay overlapping an end zone", R"({"end_zones": [{"at": [1.5, 14], "size": [2, 2]}]})",
         "/bays/0", "a bay clear of every end zone; it overlaps /end_zones/0"},
        {"a parking level without a bay", R"({"bays": []})", "/bays", "at least one bay"},
        {"a bay left out", R"({"bays": null})", "/bays", "at least one bay"},
        {"a misspelt field", R"({"rewards": 10})", "/rewards", "no field of this name"},
        {"a missing time", R"({"time": null})", "/time", "required"},
        {"a time of no seconds", R"({"time": 0})", "/time", "a whole number from 1"},
        {"a point that is not one", R"({"start": {"at": [0]}})", "/start/at", "a point [x, z]"},
        {"copies without a step", R"({"cones": [{"at": [0, 0], "count": 3}]})", "/cones/0/step",
         "a step"},
        {"an unknown material",
         R"({"props": [{"shape": "Box", "at": [0, 0], "size": [1, 1, 1], "material": "gold"}]})",
         "/props/0/material", "one of the materials"},
        {"another mode", R"({"mode": 2})", "/mode", "4, the parking mode"},
        {"a leg of one point", R"({"autoplay": [{"points": [[0, 0]]}]})", "/autoplay/0/points",
         "at least 2 points"},
        {"an unknown kind of dressing", R"({"dressing": {"lamps": []}})", "/dressing/lamps",
         "no field of this name"},
        {"a default that is not a switch", R"({"dressing": {"around_lot": 1}})",
         "/dressing/around_lot", "true or false"},
        {"a fence of no length", R"({"dressing": {"fences": [{"from": [20, 0], "to": [20, 0]}]}})",
         "/dressing/fences/0", "a fence whose ends are apart"},
        {"a building of no height",
         R"({"dressing": {"buildings": [{"at": [0, 40], "size": [10, 0, 10]}]}})",
         "/dressing/buildings/0/size", "above 0 every way"},
        {"trees in a row without a step",
         R"({"dressing": {"trees": [{"at": [20, 0], "count": 3}]}})", "/dressing/trees/0/step",
         "a step"},
        {"a barrier across the computer driver's way",
         R"({"dressing": {"barriers": [{"at": [0.5, 0]}]}})", "/dressing/barriers/0",
         "a barrier inside the lot kept 2 m clear of the start and the computer driver's legs; "
         "/autoplay/0 passes 0 m from it"},
        {"a bollard beside the computer driver's way",
         R"({"dressing": {"bollards": [{"at": [1.5, 0]}]}})", "/dressing/bollards/0",
         "/autoplay/0 passes 1.35 m from it"},
        {"a sign on the start", R"({"dressing": {"signs": [{"at": [14, 0]}, {"at": [0, -15.5]}]}})",
         "/dressing/signs/1", "it is at the start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each row keeps one row's mistake from leaking into the next.
        nlohmann::json level = small_level();
        // In a merge patch null removes a field, objects merge field by field and lists are
        // replaced whole. So "time": null tests a missing time, while a patch for "end_zones" puts
        // its single zone in place of the old one.
        level.merge_patch(nlohmann::json::parse(c.patch));
        try {
            author::parse_level(level, "content/parking/level_03.json");
            // Reached only when the parser returns without throwing. An exception of another type
            // is not caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            // The name passed to the parser is a label for its errors; the level itself comes from
            // memory and no such file is opened.
            EXPECT_EQ(e.file(), "content/parking/level_03.json");
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The unpatched level must pass, which shows that the rows above fail because of their patches
    // and not because of the base level.
    EXPECT_NO_THROW(author::parse_level(small_level(), "level_03.json"));
}

namespace {

// A small valid night level: two passengers picked up and dropped, then the night bay.
nlohmann::json small_night_level() {
    // The lot reaches from z -25 to 25 and the one wall runs along z 5 from x -15 to -6, leaving
    // the way up the middle open. Two passengers need two spots at the drop. There is no
    // "autoplay" here, which leaves the legs to the planner.
    return nlohmann::json::parse(R"({
      "mode": 1, "level": 2,
      "lot": {"size": [30, 50]},
      "start": {"at": [0, -22]},
      "walls": [{"from": [-15, 5], "to": [-6, 5]}],
      "passengers": 2,
      "route": [
        {"pickup": {"at": [0, -10], "wait": [5, -10]}},
        {"drop": {"at": [0, 6], "spots": [[8, 6], [8, 8]]}}
      ],
      "night_bay": {"at": [0, 18]},
      "end_zones": [{"at": [10, -20], "size": [4, 4]}],
      "time": 40, "reward": 150
    })");
}

}  // namespace

// A night level's route and bay are checked like a parking level's bays, each mistake named by
// file and field; its legs may be left out for the planner.
TEST(Authoring, BadNightLevelsNameTheFileAndTheField) {
    // The distance from a spot to its drop is measured from the edge of the drop area: the spot at
    // x 4 is 4 m from the drop's middle at x 0, but is reported as 2 m away and refused. The base
    // level's spots at x 8 are far enough.
    const struct {
        const char* what;
        const char* patch;
        const char* location;
        const char* says;
    } cases[] = {
        {"no night bay", R"({"night_bay": null})", "/night_bay",
         "a night bay: a night level ends in its night bay"},
        {"a parking level's bays", R"({"bays": [{"at": [0, 18]}]})", "/bays",
         "no field of this name"},
        {"a drop point inside a wall",
         R"({"route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}},
                       {"drop": {"at": [-8, 5], "spots": [[-8, 14], [-6, 14]]}}]})",
         "/route/1/drop", "a drop point clear of every wall; it lies inside the wall /walls/0"},
        {"a passenger's spot inside a wall",
         R"({"route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}},
                       {"drop": {"at": [0, 6], "spots": [[8, 6], [-10, 5]]}}]})",
         "/route/1/drop/spots/1", "a passenger's spot clear of every wall"},
        {"a pickup on an end zone",
         R"({"route": [{"pickup": {"at": [10, -18], "wait": [5, -10]}},
                       {"drop": {"at": [0, 6], "spots": [[8, 6], [8, 8]]}}]})",
         "/route/0/pickup", "a pickup point clear of every end zone; it overlaps /end_zones/0"},
        {"a waiting spot outside the lot",
         R"({"route": [{"pickup": {"at": [0, -10], "wait": [16, -10]}},
                       {"drop": {"at": [0, 6], "spots": [[8, 6], [8, 8]]}}]})",
         "/route/0/pickup/wait", "a waiting spot inside the lot"},
        {"a spot too few", R"({"route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}},
                                         {"drop": {"at": [0, 6], "spots": [[8, 6]]}}]})",
         "/route/1/drop/spots", "one spot for each of the level's 2 passengers, found 1"},
        {"two pickups in a row",
         R"({"route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}},
                       {"pickup": {"at": [0, 6], "wait": [5, 6]}}]})",
         "/route/1", "a drop: pickups and drops take turns"},
        {"a route that ends on a pickup",
         R"({"route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}}]})", "/route/0",
         "a drop last"},
        {"a point both ways",
         R"({"route": [{"pickup": {"at": [0, -10], "wait": [5, -10]},
                        "drop": {"at": [0, 6], "spots": [[8, 6], [8, 8]]}}]})",
         "/route/0", "either \"pickup\" or \"drop\""},
        {"a spot beside the drop, reached before the passenger is marked",
         R"({"route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}},
                       {"drop": {"at": [0, 6], "spots": [[8, 6], [4, 6]]}}]})",
         "/route/1/drop/spots/1", "a passenger's spot at least 4 m from its drop area, found 2 m"},
        {"too many passengers", R"({"passengers": 4})", "/passengers",
         "a whole number from 1 to 3"},
        {"a level past the mode's last", R"({"level": 26})", "/level", "from 1 to 25"},
        {"a night bay outside the lot", R"({"night_bay": {"at": [0, 30]}})", "/night_bay/at",
         "a bay inside the lot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json level = small_night_level();
        // A patch to "route" replaces the whole list, so those rows write out each stop they want,
        // the good ones too. The row with 4 passengers leaves the two spots alone and still
        // expects /passengers, so that range has to be checked before the spots are counted.
        level.merge_patch(nlohmann::json::parse(c.patch));
        try {
            author::parse_level(level, "content/night/level_02.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "content/night/level_02.json");
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // These values are not written in the JSON: the parser has to set the lamps from the mode and
    // leave the legs empty.
    const author::LevelDescription d = author::parse_level(small_night_level(), "level_02.json");
    EXPECT_TRUE(d.autoplay.empty()) << "the planner fills the legs";
    EXPECT_TRUE(d.dressing.lit) << "a night level's lamps shine";
    // The night bay is kept as the single entry of the ordinary bay list, where the planning test
    // below looks for it as bays[0].
    ASSERT_EQ(d.bays.size(), 1u);
}

// A snow level: a night level's route without its bay, a bag level's one passenger and its
// drops without spots, and ice and cleared patches with grips of their own, each mistake named
// by file and field.
TEST(Authoring, BadSnowLevelsNameTheFileAndTheField) {
    nlohmann::json snow = small_night_level();
    // The field must go before the mode changes to 3, or rather before any parse, since a snow
    // level refuses a night bay; the first row puts it back to prove that.
    snow.erase("night_bay");
    snow["mode"] = 3;
    const struct {
        const char* what;
        const char* patch;
        const char* location;
        const char* says;
    } cases[] = {
        {"a night bay", R"({"night_bay": {"at": [0, 18]}})", "/night_bay", "no field"},
        {"a bag level of two",
         R"({"bags": true, "route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}}, {"drop": {"at": [0, 6]}}]})",
         "/passengers", "1 passenger at a bag level"},
        {"spots at a bag drop",
         R"({"passengers": 1, "bags": true, "route": [{"pickup": {"at": [0, -10], "wait": [5, -10]}}, {"drop": {"at": [0, 6], "spots": [[8, 6]]}}]})",
         "/route/1/drop/spots", "no spots at a bag level's drop"},
        {"ice without grip", R"({"ice": [{"at": [0, 0], "size": [4, 4], "grip": 0}]})",
         "/ice/0/grip", "a grip from 0.05 to 1"},
        {"a patch outside", R"({"cleared": [{"at": [40, 0], "size": [4, 4]}]})", "/cleared/0/at",
         "a patch inside the lot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Patches go onto a copy because the snow level is used again after the loop. The row for
        // a bag level of two sets no passenger count: it relies on the 2 carried over from the
        // night level.
        nlohmann::json level = snow;
        level.merge_patch(nlohmann::json::parse(c.patch));
        try {
            author::parse_level(level, "content/snow/level_02.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // This ice gives no grip and takes the default of 0.2, unlike the row above, where a written
    // grip of 0 is below the allowed 0.05 and is refused.
    snow.merge_patch(nlohmann::json::parse(R"({"ice": [{"at": [0, 0], "size": [4, 4]}]})"));
    const author::LevelDescription d = author::parse_level(snow, "level_02.json");
    EXPECT_EQ(d.ground, "snow");
    EXPECT_TRUE(d.dressing.snow) << "a snow level's dressing is snow-capped";
    EXPECT_TRUE(d.bays.empty());
    ASSERT_EQ(d.surfaces.size(), 1u);
    EXPECT_FLOAT_EQ(d.surfaces[0].grip, 0.2f);
    // With a single patch of ice, the lowest grip of the level is that patch's own.
    EXPECT_FLOAT_EQ(author::lowest_grip(d), 0.2f);
}

// A night level without legs gets planned ones that visit its route and end in its bay; a point
// the car cannot reach is the planner's error, naming the file and the point.
TEST(Authoring, NightLegsArePlannedAndAnUnreachablePointIsNamed) {
    const author::LevelDescription d =
        author::parse_level(small_night_level(), "content/night/level_02.json");
    const std::vector<author::Leg> legs = author::plan_night_legs(d);
    ASSERT_FALSE(legs.empty());
    // Planning again from the same description must agree, though only the number of legs is
    // compared here, not their points.
    EXPECT_EQ(author::plan_night_legs(d).size(), legs.size()) << "the same legs again";
    // The first leg has to begin where the car stands, to within 5 cm.
    EXPECT_NEAR(glm::distance(legs.front().points.front(), d.start.at), 0.0f, 0.05f);
    // The last leg ends in the bay, past its middle (the win line is at its far end).
    EXPECT_LT(glm::distance(legs.back().points.back(), d.bays[0].at), 1.0f);

    // Walls all round the pickup: a box the car cannot get into.
    nlohmann::json level = small_night_level();
    // The four walls replace the base level's one and close a square from -4 to 4 in x and from
    // -14 to -6 in z. The pickup at (0, -10) is in its middle and the start at z -22 is outside.
    level["walls"] = nlohmann::json::parse(R"([{"from": [-4, -14], "to": [4, -14]},
        {"from": [4, -14], "to": [4, -6]}, {"from": [4, -6], "to": [-4, -6]},
        {"from": [-4, -6], "to": [-4, -14]}])");
    // The waiting spot moves out of the box to the start's side, 2 m short of the wall at z -14
    // and still inside the lot.
    level["route"][0]["pickup"]["wait"] = {0, -16};
    // Parsing must succeed, and stands outside the try block for that reason: the pickup touches
    // no wall, so the parser has nothing to object to and the fault is left for the planner to
    // find.
    const author::LevelDescription shut = author::parse_level(level, "content/night/level_02.json");
    try {
        author::plan_night_legs(shut);
        ADD_FAILURE() << "planned a way into a walled box";
    } catch (const engine::ContentError& e) {
        // The planner is given only the description, so the file name in its error has to have
        // been carried along from parsing.
        EXPECT_EQ(e.file(), "content/night/level_02.json");
        EXPECT_EQ(e.location(), "/route/0/pickup") << e.what();
        EXPECT_NE(std::string(e.what()).find("cannot be reached"), std::string::npos) << e.what();
    }
}

// The night folder holds the levels written so far, from level 1 on; the scene's lists cover
// every level number, the ones to come standing in with the last written level.
TEST(Authoring, NightLevelsAreWrittenFromOneOnAndTheSceneOffersAll) {
    engine::testing::TempDir temp("quarry-author-night");
    const fs::path content = temp.path() / "content";
    fs::create_directories(content / "night");
    // Each level gets a time of its own, 40 plus its number, so a time found in the scene tells
    // which level it came from: 43 means level 3.
    auto write_level = [&](int level) {
        nlohmann::json j = small_night_level();
        j["level"] = level;
        j["time"] = 40 + level;
        char name[32];
        // Two digits with a leading zero match the names the reader looks for: level 1 becomes
        // level_01.json.
        std::snprintf(name, sizeof name, "level_%02d.json", level);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the folder is read.
        std::ofstream(content / "night" / name) << j.dump();
    };
    write_level(1);
    // Level 3 without level 2 leaves a gap, which must be reported as a missing file and not taken
    // as the end of the levels.
    write_level(3);
    try {
        author::read_night_levels(content);
        ADD_FAILURE() << "a gap accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("level_02.json is missing"), std::string::npos)
            << e.what();
    }
    write_level(2);
    const auto night = author::read_night_levels(content);
    ASSERT_EQ(night.size(), 3u);
    // The parking list is empty, so the night scene has to be made from the night levels alone.
    const auto files = author::generate({}, night);
    const auto scene = nlohmann::json::parse(files.at("scenes/parking_night.json"));
    EXPECT_EQ(scene["name"], "Parkingnight");
    // Stays null unless the loop finds the Starter object, so the check after it fails cleanly
    // before the lists are looked into.
    nlohmann::json starter;
    for (const auto& o : scene["objects"])
        if (o["name"] == "ParkingNight")
            for (const auto& c : o["children"])
                if (c["name"] == "Starter") starter = c["components"][0]["fields"];
    ASSERT_FALSE(starter.is_null());
    // The lists are indexed by level number, with a place for 0, so 31 entries cover 0 to 30.
    // Entry 2 is level 2 itself, while entry 25 has no level written and takes the last one, level
    // 3, together with its time of 43.
    ASSERT_EQ(starter["Levels"].size(), 31u) << "every level number the level start accepts";
    ASSERT_EQ(starter["LevelTime"].size(), 31u);
    EXPECT_EQ(starter["Levels"][2], "templates/night_level_02.json");
    EXPECT_EQ(starter["Levels"][25], "templates/night_level_03.json");
    EXPECT_EQ(starter["LevelTime"][25], 43);
}

// Works through one folder in three steps, each repairing the mistake of the step before, so the
// order of the writes matters.
TEST(Authoring, TheFolderNeedsEveryLevelOnceUnderItsOwnNumber) {
    engine::testing::TempDir temp("quarry-author-folder");
    const fs::path content = temp.path() / "content";
    fs::create_directories(content / "parking");
    // File name and level number are separate arguments so that they can be made to disagree.
    auto write_level = [&](const std::string& file, int level) {
        nlohmann::json j = small_level();
        j["level"] = level;
        std::ofstream(content / "parking" / file) << j.dump();
    };
    write_level("level_01.json", 2);
    try {
        author::read_parking_levels(content);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        // The error gives the path from the content folder down, without the temporary folder
        // above it.
        EXPECT_EQ(e.file(), "content/parking/level_01.json");
        EXPECT_EQ(e.location(), "/level");
    }
    // Opening the file for writing empties it first, so this replaces the wrong level. One good
    // level is still not enough here, and the reader must go on to ask for the second.
    write_level("level_01.json", 1);
    try {
        author::read_parking_levels(content);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("level_02.json is missing"), std::string::npos)
            << e.what();
    }
    // The JSON breaks off after a comma. The parse failure has to arrive as a ContentError naming
    // the file; the JSON library's own exception would not be caught below.
    std::ofstream(content / "parking" / "level_02.json") << "{\"mode\": 4,";
    try {
        author::read_parking_levels(content);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "content/parking/level_02.json");
        EXPECT_NE(std::string(e.what()).find("expected JSON"), std::string::npos) << e.what();
    }
}
