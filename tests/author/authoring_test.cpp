#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/quarry-author/authoring.h"
#include "app/quarry-author/level_description.h"
#include "engine/content_error.h"
#include "engine/testing/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// A small valid level: a lot, a start, one bay, one end zone and a leg for the computer driver.
nlohmann::json small_level() {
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

std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// The committed templates, scene and materials are exactly what the descriptions make: a
// description changed without running quarry-author fails here, naming the stale files.
TEST(Authoring, CommittedContentIsWhatTheDescriptionsMake) {
    const fs::path source = QD_SOURCE_DIR;
    const auto files = author::generate(author::read_parking_levels(source / "content"));
    engine::testing::TempDir temp("quarry-author-test");
    EXPECT_EQ(author::write_files(files, temp.path()), static_cast<int>(files.size()));
    for (const auto& [name, contents] : files)
        EXPECT_EQ(read(temp.path() / name), contents) << name;
    const auto differ = author::stale_files(files, source / "assets");
    EXPECT_TRUE(differ.empty()) << "out of date (run quarry-author): "
                                << ::testing::PrintToString(differ);
    EXPECT_TRUE(files.contains("scenes/parking.json"));
    EXPECT_TRUE(files.contains("templates/parking_level_30.json"));
    EXPECT_EQ(author::write_files(files, temp.path()), 0) << "nothing changes the second time";
}

TEST(Authoring, BadDescriptionsNameTheFileAndTheField) {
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
        {"another mode", R"({"mode": 3})", "/mode", "4, the parking mode"},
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
        nlohmann::json level = small_level();
        level.merge_patch(nlohmann::json::parse(c.patch));
        try {
            author::parse_level(level, "content/parking/level_03.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "content/parking/level_03.json");
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    EXPECT_NO_THROW(author::parse_level(small_level(), "level_03.json"));
}

TEST(Authoring, TheFolderNeedsEveryLevelOnceUnderItsOwnNumber) {
    engine::testing::TempDir temp("quarry-author-folder");
    const fs::path content = temp.path() / "content";
    fs::create_directories(content / "parking");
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
        EXPECT_EQ(e.file(), "content/parking/level_01.json");
        EXPECT_EQ(e.location(), "/level");
    }
    write_level("level_01.json", 1);
    try {
        author::read_parking_levels(content);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("level_02.json is missing"), std::string::npos)
            << e.what();
    }
    std::ofstream(content / "parking" / "level_02.json") << "{\"mode\": 4,";
    try {
        author::read_parking_levels(content);
        ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
        EXPECT_EQ(e.file(), "content/parking/level_02.json");
        EXPECT_NE(std::string(e.what()).find("expected JSON"), std::string::npos) << e.what();
    }
}
