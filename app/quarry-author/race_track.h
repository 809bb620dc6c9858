// A race track's description and what the tool works out from it: the hand-written centreline
// (a closed circuit or a point-to-point road), the road's width, the opponent's top speed, the
// reward, traffic and scenery; from them the smoothed road, its bends and their radii, the start
// grid, the checkpoints, the finish line, the kerbs, the barriers, and the opponent's route,
// brake zones and speed volumes. Every mistake is a ContentError naming the file and the JSON
// pointer (a bad shape names the centreline point it starts at). Depends on the level
// description's building blocks, nlohmann-json and glm.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/quarry-author/level_description.h"

namespace author {

// The races of the series, track_01.json to track_15.json.
inline constexpr int kRaceTracks = 15;

struct TrackPoint {
    glm::vec2 at{0.0f};
    float width = 0.0f;  // the road's width from here to the next point
};

struct TrackDescription {
    std::string file;  // as named in errors
    int race = 0;
    glm::vec2 ground{0.0f};  // width (x) and depth (z) of the ground area, centred on the origin
    std::string ground_material = "grass";
    // The start (and on a circuit the finish) line is at the first point; the cars drive
    // towards the second.
    bool closed = true;
    std::vector<TrackPoint> points;
    float width = 0.0f;
    float top_speed = 0.0f;  // km/h, the opponent's cap on the straights
    int reward = 0;          // coins
    std::vector<Traffic> traffic;
    DressingDescription dressing;
};

// The lateral acceleration the opponent's bend speeds count on: v = √(a·r). Below the tyres'
// grip, so the opponent leaves a skilled driver room to pass in the bends.
inline constexpr float kBendAcceleration = 0.75f * 9.81f;
// The tightest bend a car takes on the centreline, metres.
inline constexpr float kTightestBend = 9.0f;
// Beyond the road's edge: the kerb, then run-off, then the barrier's face.
inline constexpr float kKerbWidth = 0.9f;
inline constexpr float kBarrierGap = 1.6f;
inline constexpr float kBarrierThickness = 0.6f;
inline constexpr float kBarrierHeight = 0.9f;
// How far past the road's edge the barrier's outer face stands.
inline constexpr float kBarrierReach = kKerbWidth + kBarrierGap + kBarrierThickness;
// The grid stands this far past the start line; a point-to-point finish this far before the
// road's end, so the cars run out past it.
inline constexpr float kGridDistance = 8.0f;
inline constexpr float kRunOut = 30.0f;

// The road sampled every metre of the smoothed centreline.
struct TrackSample {
    glm::vec2 at{0.0f};
    glm::vec2 dir{0.0f, 1.0f};  // along the road
    float width = 0.0f;
    float s = 0.0f;         // metres from the first point
    float radius = 1e9f;    // of the bend here, metres; huge on a straight
    std::size_t point = 0;  // the centreline point whose span it lies on
};

struct TrackShape {
    std::vector<TrackSample> samples;
    float length = 0.0f;  // a circuit's lap, a road's end to end
    bool closed = true;
};

// A stretch of bends the opponent slows for: samples [first, last], its tightest radius and the
// speed it is taken at (km/h).
struct Bend {
    std::size_t first = 0, last = 0;
    float radius = 0.0f;
    float speed = 0.0f;
};

// How far either car's lane runs from the middle of the road: a quarter of its width, at most
// this. The grid slots stand on the lanes.
inline constexpr float kLaneOffset = 2.5f;
inline float lane_offset(float width) {
    return width / 4 < kLaneOffset ? width / 4 : kLaneOffset;
}

// A pose on the ground: place and heading (degrees, 0 faces +z, 90 faces +x).
struct TrackPose {
    glm::vec2 at{0.0f};
    float heading = 0.0f;
};

// Everything worked out from the description.
struct TrackLayout {
    TrackShape shape;
    std::vector<Bend> bends;
    TrackPose player, opponent, intro, finish;
    std::vector<TrackPose> checkpoints;
    float race_length = 0.0f;  // from the grid to the finish line
};

// Smooths the centreline (centripetal Catmull-Rom) and samples it every metre with its bend
// radius.
TrackShape smooth_centreline(const TrackDescription& d);
// The bend speed, km/h: √(a·r), capped by the top speed.
float bend_speed(float radius, float top_speed);
// The shape's bends: every run of samples taken below the top speed, runs close together joined.
std::vector<Bend> find_bends(const TrackShape& shape, float top_speed);
// The whole layout; throws ContentError for a centreline that crosses itself or runs into itself,
// a bend too tight for a car, or a road leaving the ground area.
TrackLayout lay_out(const TrackDescription& d);

TrackDescription parse_track(const nlohmann::json& j, const std::string& file);
TrackDescription read_track(const std::filesystem::path& path, const std::string& file);
// content/race/track_NN.json, written from 1 on without a gap (up to 15), the opponent's top
// speed never falling from one race to the next.
std::vector<TrackDescription> read_race_tracks(const std::filesystem::path& content);

}  // namespace author
