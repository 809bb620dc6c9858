/*
 * Checks how a race track description becomes a level: descriptions built in memory go through
 * `parse_track`, then `lay_out` and `track_files`, and the layout and the template JSON are
 * measured against the geometry that went in. `track` supplies a valid circuit which the tests
 * patch or partly replace, so a rejection can be put down to the change. Bad input has to throw
 * `engine::ContentError`, whose file, location and message are compared with what is expected. The
 * series test writes its descriptions to a temporary folder first, because `read_race_tracks`
 * reads a content folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/quarry-author/race_track.h"
#include "app/quarry-author/race_track_template.h"
#include "engine/content_error.h"
#include "engine/testing/temp_dir.h"

namespace {

constexpr double kPi = 3.14159265358979;

// A stadium circuit: two straights along z, `straight` long and 2·radius apart, joined by
// semicircles of `radius`; it starts `start` metres up the left straight.
nlohmann::json stadium(double radius, double straight, double start = -20) {
    nlohmann::json points = nlohmann::json::array();
    // This point lies on the left straight, between z = -h and h, and makes the circuit begin
    // there. It is index 0, so the first semicircle takes indices 1 to 9 and the second 10 to 18;
    // the expected locations below depend on that order.
    points.push_back({-radius, start});
    const double h = straight / 2;
    // Nine points, 22.5 degrees apart, run over the top from left to right. With a radius of 30
    // and a straight of 100 they go from (-30, 50) through (0, 80) to (30, 50).
    for (int k = 0; k <= 8; ++k) {
        const double a = kPi * k / 8;
        points.push_back({-radius * std::cos(a), h + radius * std::sin(a)});
    }
    // The same arc mirrored at the bottom, from (30, -50) through (0, -80) to (-30, -50) in that
    // example. The right straight is the gap between the two arcs, and closing the loop completes
    // the left one.
    for (int k = 0; k <= 8; ++k) {
        const double a = kPi * k / 8;
        points.push_back({radius * std::cos(a), -h - radius * std::sin(a)});
    }
    return points;
}

// The ground is 40 m larger than the loop both ways, which leaves 20 m outside the centreline on
// every side for the road and its barriers. A radius of 30 and a straight of 100 give 100 by 200
// m.
nlohmann::json track(double radius, double straight, double top_speed = 80) {
    nlohmann::json j = {
        {"race", 2},
        {"ground", {{"size", {2 * radius + 40, straight + 2 * radius + 40}}}},
        {"centreline", {{"closed", true}, {"points", stadium(radius, straight)}}},
        {"width", 10},
        {"top_speed", top_speed},
        {"reward", 550},
    };
    return j;
}

// A figure of eight through the origin, its lobes loose enough to drive.
nlohmann::json figure_of_eight() {
    nlohmann::json points = nlohmann::json::array();
    // Both sines vanish at t = 0 and at t = π, so points 0 and 12 both fall on the origin, up to
    // rounding, and the line crosses itself there.
    for (int k = 0; k < 24; ++k) {
        const double t = 2 * kPi * k / 24;
        points.push_back({40 * std::sin(2 * t), 80 * std::sin(t)});
    }
    return points;
}

// The object must have a `children` array, even if it is empty; nullptr means just that no child
// has the name.
const nlohmann::json* child(const nlohmann::json& o, const std::string& name) {
    for (const auto& c : o["children"])
        if (c["name"] == name) return &c;
    return nullptr;
}

// The -1 for a missing component cannot pass for a real speed, so the comparison in the caller
// fails instead of the lookup.
double field_of(const nlohmann::json& o, const char* type, const char* field) {
    for (const auto& c : o["components"])
        if (c["type"] == type) return c["fields"][field].get<double>();
    return -1;
}

}  // namespace

// Each mistake in a track is named by file and field; a shape a car cannot drive is named by the
// centreline point the trouble starts after.
TEST(RaceTrack, MistakesNameTheFileAndThePlace) {
    nlohmann::json rotated = stadium(30, 100);
    // The first point on a bend: the grid would stand in it.
    rotated.erase(0);
    // Both straights drawn in to the middle, where they all but touch.
    nlohmann::json pinched = stadium(30, 100);
    // The later index goes in first. At 10, (3, 0) lands between the two arcs, on the right
    // straight; the insertion at 1 then puts (-3, 10) on the left one and moves what follows up by
    // one. The first arc's end is now point 10, hence the location in the expected message. In the
    // other order (3, 0) would land ahead of that arc's last point.
    pinched.insert(pinched.begin() + 10, nlohmann::json::array({3, 0}));
    pinched.insert(pinched.begin() + 1, nlohmann::json::array({-3, 10}));
    const struct {
        const char* what;
        nlohmann::json patch;
        const char* location;
        const char* says;
    } cases[] = {
        {"a misspelt field", {{"widht", 10}}, "/widht", "no field of this name"},
        {"a race beyond the series", {{"race", 16}}, "/race", "a whole number from 1 to 15"},
        {"a road too narrow", {{"width", 5}}, "/width", "a road width from 7 to 30 m"},
        {"a point's own width too wide",
         {{"centreline", {{"points", {{-30, -20}, {-30, 50, 40}, {30, 50}, {30, -50}}}}}},
         "/centreline/points/1/2",
         "a road width from 7 to 30 m"},
        {"a point that is not one",
         {{"centreline", {{"points", {{-30, -20}, {-30}, {30, 50}, {30, -50}}}}}},
         "/centreline/points/1",
         "a point [x, z] or [x, z, width]"},
        {"points on top of each other",
         {{"centreline", {{"points", {{-30, -20}, {-30, -19}, {30, 50}, {30, -50}}}}}},
         "/centreline/points/1",
         "at least 2 m from the one before"},
        {"a circuit of three points",
         {{"centreline", {{"points", {{-30, -20}, {-30, 50}, {30, 50}}}}}},
         "/centreline/points",
         "at least 4 points"},
        {"a circuit or not, unsaid",
         {{"centreline", {{"closed", nullptr}}}},
         "/centreline/closed",
         "required"},
        {"a crawling opponent", {{"top_speed", 10}}, "/top_speed", "from 30 to 250 km/h"},
        {"a centreline crossing itself",
         {{"ground", {{"size", {200, 240}}}}, {"centreline", {{"points", figure_of_eight()}}}},
         "/centreline/points/0",
         "does not cross itself"},
        {"a road running into itself",
         {{"centreline", {{"points", pinched}}}},
         "/centreline/points/0",
         "their barriers do not meet; the stretch after /centreline/points/10"},
        {"a hairpin too tight",
         {{"centreline", {{"points", stadium(6, 100)}}}},
         "/centreline/points/1",
         "a bend a car can take: a radius of at least 9.1 m"},
        {"a road off the ground",
         {{"ground", {{"size", {60, 240}}}}},
         "/centreline/points/0",
         "the road and its barriers inside the ground area (x from -30 to 30"},
        {"the start on a bend",
         {{"centreline", {{"points", rotated}}}},
         "/centreline/points/0",
         "the start on a straight"},
        {"a tree on the road",
         {{"dressing", {{"trees", {{{"at", {-30, 0}}}}}}}},
         "/dressing/trees/0",
         "a tree behind the barriers"},
        {"dressing round a lot",
         {{"dressing", {{"around_lot", true}}}},
         "/dressing/around_lot",
         "a race track has no lot"},
        {"traffic off the ground",
         {{"traffic", {{{"points", {{-30, 0}, {-30, 200}}}}}}},
         "/traffic/0/points/1",
         "a route point inside the ground area"},
        {"a road too short for a race",
         {{"centreline", {{"closed", false}, {"points", {{-30, -50}, {-30, 100}}}}}},
         "/centreline",
         "a race of at least 150 m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh description for each case, so no patch carries over into the next.
        nlohmann::json j = track(30, 100);
        // A merge patch goes into objects key by key but replaces arrays whole, so a case that
        // gives `points` keeps `closed`. A null removes its key, which is how the case with
        // `closed` unsaid gets a description without it.
        j.merge_patch(c.patch);
        try {
            // The path is just the name expected back in the error; no such file is written for
            // this test.
            author::parse_track(j, "content/race/track_02.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.file(), "content/race/track_02.json");
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
    // The control: the description the cases start from is accepted as it is, so the rejections
    // above come from the patches.
    EXPECT_NO_THROW(author::parse_track(track(30, 100), "track_02.json"));
}

// The opponent's speeds come from the bends: before a tight one a brake zone and, through it, a
// speed volume at √(a·r); a bend it takes at its top speed and the straights get neither.
TEST(RaceTrack, TightBendsGetBrakeZonesAndLowSpeedsAndStraightsNone) {
    // The top speed of 90 km/h is 25 m/s, so a bend needs no braking once a·r reaches 625. That
    // makes 30 m a slowed bend while `kBendAcceleration` is below about 20.8 m/s², and 200 m a
    // free one from about 3.1 up; a value outside that range turns a case round.
    const struct {
        double radius;
        bool slowed;
    } cases[] = {{12, true}, {30, true}, {200, false}};
    const double top = 90, straight = 240;
    for (const auto& c : cases) {
        SCOPED_TRACE("bends of radius " + std::to_string(c.radius));
        const author::TrackDescription d =
            author::parse_track(track(c.radius, straight, top), "track_02.json");
        const author::TrackLayout layout = author::lay_out(d);
        const nlohmann::json t =
            nlohmann::json::parse(author::track_files(d).at("templates/race_track_02.json"));
        // Both groups have to be in the template even when no bend is slowed: the 200 m case
        // expects BrakeZones with an empty list, not a missing group.
        const auto& brakes = (*child(t, "BrakeZones"))["children"];
        const auto& volumes = (*child(t, "SpeedVolumes"))["children"];
        ASSERT_EQ(layout.bends.size(), c.slowed ? 2u : 0u);
        EXPECT_EQ(brakes.size(), layout.bends.size());
        // One volume lets the opponent go at the start, then one into and one out of each bend.
        EXPECT_EQ(volumes.size(), 1 + 2 * layout.bends.size());
        // The root gives metres per second, and 3.6 turns it into the km/h of the template. The
        // checks allow 15 percent around it.
        const double expected = std::sqrt(author::kBendAcceleration * c.radius) * 3.6;
        for (const auto& zone : brakes) {
            const double target = field_of(zone, "BrakeZone", "target_speed");
            EXPECT_NEAR(target, expected, expected * 0.15);
            // Just before the bend, at either end of the straights.
            const double z = zone["transform"]["position"][2].get<double>();
            // The straights end at z = 120 and -120, so a zone has to be centred beyond 105 either
            // way.
            EXPECT_GT(std::abs(z), straight / 2 - 15);
        }
        // Of the two volumes per bend one is slow and the other restores the top speed. Two slowed
        // bends therefore give five volumes, two of them low; the 200 m case has one volume and
        // none low.
        int low = 0;
        for (const auto& v : volumes) {
            const double speed = field_of(v, "AISpeed", "Speed");
            const double z = v["transform"]["position"][2].get<double>();
            if (speed < top) {
                ++low;
                EXPECT_NEAR(speed, expected, expected * 0.15);
                EXPECT_GT(std::abs(z), straight / 2 - 10) << "a low speed on the straight";
            } else {
                EXPECT_EQ(speed, top);
            }
        }
        EXPECT_EQ(low, static_cast<int>(layout.bends.size()));
    }
}

// A point-to-point road: an open route run out past the finish line, barriers across both ends,
// and the grid and checkpoints in driving order.
TEST(RaceTrack, APointToPointRoadFinishesBeforeItsEndAndIsClosedAtBoth) {
    nlohmann::json j = track(30, 100);
    // The road is 480 m long from z = -240 to 240, so the 200 m of ground that `track` allows
    // would not hold it.
    j["ground"]["size"] = {200, 520};
    j["centreline"] = {{"closed", false},
                       {"points", {{0, -240}, {0, -100}, {40, 0}, {0, 100}, {0, 240}}}};
    const author::TrackDescription d = author::parse_track(j, "track_02.json");
    const author::TrackLayout layout = author::lay_out(d);
    EXPECT_NEAR(layout.finish.at.y, 240 - author::kRunOut, 1.0);
    EXPECT_NEAR(layout.player.at.y, -240 + author::kGridDistance, 0.5);
    EXPECT_LT(layout.player.at.x, layout.opponent.at.x) << "the player on the left";
    // The road's points rise steadily in z, so driving order here means a z that grows from one
    // checkpoint to the next.
    for (std::size_t i = 1; i < layout.checkpoints.size(); ++i)
        EXPECT_GT(layout.checkpoints[i].at.y, layout.checkpoints[i - 1].at.y);
    const nlohmann::json t =
        nlohmann::json::parse(author::track_files(d).at("templates/race_track_02.json"));
    const auto& route = (*child(t, "Route"))["components"][0]["fields"];
    EXPECT_FALSE(route["closed"].get<bool>());
    EXPECT_NEAR(route["points"].back()[2].get<double>(), 232, 0.5) << "to 8 m short of the end";
    // The end barriers are recognised by position alone: centred a metre past the road's ends at
    // 240 and -240. Taking the absolute value lets one test cover both ends, so one barrier at
    // each gives 2.
    int across = 0;
    for (const auto& b : (*child(t, "Barriers"))["children"]) {
        const double z = b["transform"]["position"][2].get<double>();
        if (std::abs(std::abs(z) - 241) < 0.5) ++across;
    }
    EXPECT_EQ(across, 2);
}

// The folder holds the series from race 1 on without a gap, each opponent at least as fast as
// the one before.
TEST(RaceTrack, TheSeriesRunsFromOneWithoutAGapAndNeverSlowsDown) {
    const struct {
        const char* what;
        int second_race;
        double second_top_speed;
        const char* file;
        const char* location;
        const char* says;
    } cases[] = {
        {"a gap", 3, 90, "content/race", "", "track_02.json is missing, found track_03.json"},
        {"a slower opponent", 2, 70, "content/race/track_02.json", "/top_speed",
         "a top speed no lower than race 1's 80 km/h, found 70"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Made inside the loop, so that the second case does not find the first one's
        // track_03.json.
        engine::testing::TempDir temp("race-tracks-test");
        const std::filesystem::path folder = temp.path() / "content" / "race";
        std::filesystem::create_directories(folder);
        // The race number goes into both the description and the file name, so the two agree and
        // the sole mistake is the one the case is about.
        auto write = [&](int race, double top_speed) {
            nlohmann::json j = track(30, 100, top_speed);
            j["race"] = race;
            char name[32];
            std::snprintf(name, sizeof name, "track_%02d.json", race);
            // The stream is a temporary, closed at the end of the statement, so the file is
            // complete before `read_race_tracks` opens it.
            std::ofstream(folder / name) << j.dump();
        };
        write(1, 80);
        write(c.second_race, c.second_top_speed);
        try {
            author::read_race_tracks(temp.path() / "content");
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            // The path expected in the error starts at `content`, without the temporary folder. A
            // gap is blamed on the folder with an empty location, since no single file is wrong; a
            // slower opponent is blamed on its own file and field.
            EXPECT_EQ(e.file(), c.file);
            EXPECT_EQ(e.location(), c.location) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}
