// The dressing round every lot keeps off the lot and the computer driver's way, every kind is
// one model in one material (drawn together), and the description's blocks place what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/quarry-author/authoring.h"
#include "app/quarry-author/dressing.h"
#include "app/quarry-author/level_template.h"

namespace {

// Looks among the direct children and gives the first one of that name. The pointer refers into
// `o`, so the template must outlive it; nullptr means that the name, or the whole list, is absent.
const author::Json* child(const author::Json& o, const std::string& name) {
    // A group may come without a `children` key, and a const object must not be indexed by a key
    // it lacks, so the key is tested first.
    if (!o.contains("children")) return nullptr;
    for (const auto& c : o["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

// `components` has no such guard: the object passed in must hold that array. A missing type gives
// nullptr, which the tests use to show that a piece has no collider.
const author::Json* component_of(const author::Json& o, const std::string& type) {
    for (const auto& c : o["components"])
        if (c["type"] == type) return &c;
    return nullptr;
}

// Lamp posts along one side of the lot (the same heading), in order along it.
std::map<float, std::vector<float>> lamps_by_side(const std::vector<author::DressingItem>& items) {
    std::map<float, std::vector<float>> sides;
    // The heading is the key, compared exactly, and tells which axis the side runs along. A post
    // heading 0 or 180 is filed by its x, one heading 90 or 270 by `at.y`, which is z in the
    // template: a post at (-17, 5) heading 90 adds 5 to the list for 90.
    for (const auto& item : items)
        if (item.kind == author::Dressing::LampPost)
            sides[item.heading].push_back(std::fmod(item.heading, 180.0f) == 0 ? item.at.x
                                                                               : item.at.y);
    // The gap check subtracts neighbours, so the lists have to ascend whatever order the items
    // came in.
    for (auto& [heading, along] : sides) std::sort(along.begin(), along.end());
    return sides;
}

}  // namespace

TEST(Dressing, TheDefaultSetKeepsOffEveryLotAndEveryLeg) {
    const auto levels =
        author::read_parking_levels(std::filesystem::path(QD_SOURCE_DIR) / "content");
    // With no fixed count, an empty or half-read folder would let the loop below pass with little
    // or nothing checked. The number has to change when a level is added or dropped.
    ASSERT_EQ(levels.size(), 30u);
    for (const auto& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        const auto items = author::default_dressing(level.lot, level.start);
        // The lot and the walls on its edge: nothing drawn on the ground reaches them.
        const glm::vec2 walled = level.lot + 2.0f * author::kLotWall;
        std::set<author::Dressing> kinds;
        for (const auto& item : items) {
            kinds.insert(item.kind);
            EXPECT_FALSE(item.solid);
            EXPECT_FALSE(
                author::reaches_lot(item.at, author::drawn_footprint(item), item.heading, walled))
                << author::dressing_kind(item.kind).what << " at " << item.at.x << ", "
                << item.at.y;
            // Kinds for which `blocks_view` is false may stand in the camera's line; the lot and
            // leg checks still hold for them.
            if (author::blocks_view(item.kind)) {
                EXPECT_GE(author::distance_to_line(item.at, author::drawn_footprint(item),
                                                   item.heading, author::camera_line(level.start)),
                          author::kCameraClearance)
                    << "in the first view: " << author::dressing_kind(item.kind).what;
            }
            for (const auto& leg : level.autoplay)
                EXPECT_GE(author::distance_to_line(item.at, author::drawn_footprint(item),
                                                   item.heading, leg.points),
                          author::kLegClearance)
                    << leg.pointer;
        }
        EXPECT_EQ(kinds.size(), 7u) << "every kind but the barriers stands round the lot";
        // Lamp posts on every side, 20 to 30 m apart along it.
        const auto sides = lamps_by_side(items);
        EXPECT_EQ(sides.size(), 4u);
        // Posts at -25, 0 and 25 give two gaps of 25 and pass, while a side with a single post has
        // no gap to test. The 1e-3 leaves room for float rounding at exactly 20 or 30.
        for (const auto& [heading, along] : sides)
            for (std::size_t i = 1; i < along.size(); ++i) {
                EXPECT_GE(along[i] - along[i - 1], 20.0f - 1e-3f) << "heading " << heading;
                EXPECT_LE(along[i] - along[i - 1], 30.0f + 1e-3f) << "heading " << heading;
            }
    }
}

// Works on the built template instead of the item list: it walks the groups under Dressing,
// gathers the model and material pairs each one draws, and counts the StreetLamp components.
TEST(Dressing, EveryKindIsOneModelInOneMaterialAndTheLampsAreDarkByDay) {
    const auto levels =
        author::read_parking_levels(std::filesystem::path(QD_SOURCE_DIR) / "content");
    for (const auto& level : levels) {
        SCOPED_TRACE("level " + std::to_string(level.level));
        const author::Json t = author::build_level_template(level);
        const author::Json* dressing = child(t, "Dressing");
        ASSERT_NE(dressing, nullptr);
        int lamps = 0;
        for (const auto& group : (*dressing)["children"]) {
            if (!group.contains("children") || group["name"] == "Pavement") continue;
            // A set, so equal pairs collapse: twenty pieces of one model in one material leave one
            // entry, and a single piece that differs makes it two.
            std::set<std::string> drawn;
            for (const auto& piece : group["children"]) {
                const auto* r = component_of(piece, "Renderer");
                ASSERT_NE(r, nullptr) << piece["name"];
                drawn.insert(r->at("fields")["model"].get<std::string>() + " in " +
                             r->at("fields")["material"].get<std::string>());
                if (const auto* lamp = component_of(piece, "StreetLamp")) {
                    ++lamps;
                    EXPECT_EQ(lamp->at("fields")["lit"], false);
                }
                EXPECT_EQ(component_of(piece, "BoxCollider"), nullptr) << piece["name"];
                EXPECT_EQ(component_of(piece, "CircleCollider"), nullptr) << piece["name"];
            }
            EXPECT_EQ(drawn.size(), 1u) << group["name"] << ": " << ::testing::PrintToString(drawn);
        }
        // The lamp count is worked out a second time from the placed items, so a post lost or
        // doubled on the way into the template shows up as a difference.
        const auto sides = lamps_by_side(author::default_dressing(level.lot, level.start));
        std::size_t expected = 0;
        for (const auto& [heading, along] : sides) expected += along.size();
        EXPECT_EQ(lamps, static_cast<int>(expected));
    }
}

TEST(Dressing, TheBlocksPlaceWhatTheySay) {
    nlohmann::json j = nlohmann::json::parse(R"({
      "mode": 4, "level": 3,
      "lot": {"size": [30, 40]},
      "start": {"at": [0, -15]},
      "bays": [{"at": [0, 12]}],
      "autoplay": [{"points": [[0, -15], [0, 12.5]]}],
      "dressing": {
        "around_lot": false, "lit": true, "snow": true,
        "lamp_posts": [{"at": [-17, -5], "heading": 90, "count": 2, "step": [0, 10]}],
        "fences": [{"from": [-16, -23], "to": [16, -23]}],
        "buildings": [{"at": [0, 40], "size": [24, 12, 10], "heading": 180}],
        "barriers": [{"at": [8, -5], "heading": 90}],
        "bollards": [{"at": [-8, 5]}]
      },
      "time": 30, "reward": 150
    })");
    const auto level = author::parse_level(j, "content/parking/level_03.json");
    const author::Json t = author::build_level_template(level);
    const author::Json* dressing = child(t, "Dressing");
    ASSERT_NE(dressing, nullptr);
    EXPECT_EQ(child(*dressing, "Verge"), nullptr) << "the default set is off";
    EXPECT_EQ(child(*dressing, "Pavement"), nullptr);
    EXPECT_EQ(child(*dressing, "Trees"), nullptr);

    const author::Json* lamps = child(*dressing, "LampPosts");
    ASSERT_NE(lamps, nullptr);
    // One entry with a count of 2 becomes two posts, the second moved by `step`: z goes from -5 to
    // -5 + 10 = 5 while x stays at -17. The description's [x, z] pair gains a height of 0 in the
    // template.
    ASSERT_EQ((*lamps)["children"].size(), 2u);
    const auto& second = (*lamps)["children"][1];
    EXPECT_EQ(second["transform"]["position"], nlohmann::json::parse("[-17, 0, 5]"));
    EXPECT_EQ(second["transform"]["rotation"], nlohmann::json::parse("[0, 90, 0]"));
    EXPECT_EQ(component_of(second, "StreetLamp")->at("fields")["lit"], true);
    EXPECT_EQ(component_of(second, "Renderer")->at("fields")["model"],
              "models/lamp_post_snow.json");
    // The lot is 30 wide and centred on the origin, so its edge is at x = -15 and the post at -17
    // is beyond it.
    EXPECT_EQ(component_of(second, "CircleCollider"), nullptr) << "outside the lot: drawn only";

    // 32 m of fence in six panels of 5.333 m, across the line.
    const author::Json* fences = child(*dressing, "Fences");
    ASSERT_NE(fences, nullptr);
    ASSERT_EQ((*fences)["children"].size(), 6u);
    const auto& first = (*fences)["children"][0];
    // A panel is placed by its centre: half of 5.333 in from the fence's end at x = -16 gives
    // -13.333.
    EXPECT_EQ(first["transform"]["position"], nlohmann::json::parse("[-13.333, 0, -23]"));
    // The Renderer's size is a scale, not metres: 0.889 is 5.333 / 6, a 6 m panel shortened so
    // that six of them fill the 32 m exactly.
    EXPECT_EQ(component_of(first, "Renderer")->at("fields")["size"],
              nlohmann::json::parse("[0.889, 1, 1]"));

    const auto& building = (*child(*dressing, "Buildings"))["children"][0];
    EXPECT_EQ(component_of(building, "Renderer")->at("fields")["size"],
              nlohmann::json::parse("[2, 1.25, 1]"));

    // In the lot, where the car can reach them, a barrier and a bollard are solid.
    const auto& barrier = (*child(*dressing, "Barriers"))["children"][0];
    // At (8, -5) the barrier is well inside the half extents of 15 and 20, so it gets a collider
    // that the lamp posts above go without.
    const auto* box = component_of(barrier, "BoxCollider");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->at("fields")["size"], nlohmann::json::parse("[2, 1, 0.5]"));
    const auto& bollard = (*child(*dressing, "Bollards"))["children"][0];
    ASSERT_NE(component_of(bollard, "CircleCollider"), nullptr);
}
