// quarry-author's input: the compact, hand-written description of one level (a lot from a few
// building blocks, the start, bays, end zones, extra-time stops, traffic, props, the computer
// driver's legs, the level's time and reward), read and checked with the file and JSON pointer
// of every mistake. Depends on nlohmann-json, glm and the engine's content error.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "app/quarry-author/dressing_kinds.h"
#include "game/state/vehicle_table.h"

namespace author {

// A place on the ground (x, z) with a heading in degrees (0 faces +z, 90 faces +x).
struct Placed {
    glm::vec2 at{0.0f};
    float heading = 0.0f;
    std::string pointer;  // where it was written, for later checks
};

// A rectangle on the ground: centre, size (x across, z along its heading) and heading.
struct Area : Placed {
    glm::vec2 size{0.0f};
};

struct Wall {
    glm::vec2 from{0.0f};
    glm::vec2 to{0.0f};
    float thickness = 0.4f;
};

struct Traffic {
    std::vector<glm::vec2> points;
    float speed = 4.0f;  // m/s
    bool loop = true;
    bool police = false;  // flashing lamps on the roof and a siren
    std::string pointer;
};

enum class PropShape { Box, Circle };

struct Prop : Placed {
    PropShape shape = PropShape::Box;
    glm::vec3 size{1.0f};
    std::string material;
    bool solid = true;
};

// One leg of the computer driver's way through the level, driven forward or in reverse.
struct Leg {
    bool reverse = false;
    std::vector<glm::vec2> points;
    std::string pointer;
};

// One piece of dressing: a model of its kind, scaled (a fence panel stretched to its line, a
// building to its size), standing `y` up (the pavement's top). A piece where the car can reach
// it, inside the lot, is solid and stops the car; the rest is drawn only.
struct DressingItem : Placed {
    Dressing kind = Dressing::Tree;
    glm::vec3 scale{1.0f};
    float y = 0.0f;
    bool solid = false;
};

// What a level is decorated with: the default dressing round the lot (unless turned off) and
// the pieces its description places.
struct DressingDescription {
    bool around_lot = true;
    // The street lamps shine (a night scene); dark by day.
    bool lit = false;
    // The snow-capped models, for a snowy scene.
    bool snow = false;
    std::vector<DressingItem> items;
};

// A point of a night level's route: a pickup, where the level's passengers wait at `wait` and
// walk to the car, or a drop, where they leave it, each walking to its spot in `spots` (one per
// passenger, in order).
struct RouteStop : Area {
    bool pickup = true;
    glm::vec2 wait{0.0f};
    std::vector<glm::vec2> spots;
};

// A patch of ground a snow level gives its own grip: ice (slippery, no loose snow) or a cleared
// road (better grip), a trigger volume the car drives on while its body overlaps it.
enum class SurfaceKind { Ice, Cleared };
struct SurfacePatch : Area {
    SurfaceKind kind = SurfaceKind::Ice;
    float grip = 0.0f;
};

struct LevelDescription {
    std::string file;  // as named in errors
    int mode = 4;
    int level = 0;
    glm::vec2 lot{0.0f};  // width (x) and depth (z), centred on the origin
    std::string ground = "asphalt";
    Placed start;
    std::vector<Wall> walls;
    std::vector<Placed> parked_cars;
    std::vector<Placed> cones;
    // A parking level's bays; a night level's one night bay, which ends its route.
    std::vector<Area> bays;
    std::vector<Area> end_zones;
    std::vector<Area> extra_time;
    std::vector<Traffic> traffic;
    std::vector<Prop> props;
    // Paint only: arrows along lanes and zebra crossings (stripes side by side across x, each
    // as long as the crossing's z).
    std::vector<Placed> arrows;
    std::vector<Area> crossings;
    // The computer driver's legs; a night level may leave them out for the planner to fill.
    std::vector<Leg> autoplay;
    // The room the planner keeps round the car for this level (metres); 0 for its default.
    float plan_room = 0.0f;
    // A night or snow level's passengers (1 to 3, all boarding at every pickup) and its route of
    // pickup and drop points, pickups and drops taking turns, a pickup first and a drop last.
    int passengers = 0;
    std::vector<RouteStop> route;
    // A snow level where the passengers stay outside: a bag handed in at each pickup and fetched
    // at the next drop.
    bool bags = false;
    // A snow level's ice patches and cleared roads, on the packed snow of the scene's ground.
    std::vector<SurfacePatch> surfaces;
    DressingDescription dressing;
    int time = 0;    // seconds
    int reward = 0;  // coins
};

// The size of the building blocks, shared with the template builder.
inline constexpr glm::vec2 kParkedCarSize{1.9f, 4.4f};
inline constexpr float kConeRadius = 0.3f;
inline constexpr glm::vec2 kDefaultBaySize{2.8f, 5.4f};
inline constexpr glm::vec2 kDefaultStopSize{3.0f, 3.0f};
inline constexpr glm::vec2 kDefaultCrossingSize{6.4f, 3.0f};
// The thickness of the walls round the lot.
inline constexpr float kLotWall = 0.5f;
// The highest level number of the parking mode, the night parking mode and the snow mode.
inline constexpr int kParkingLevels = 30;
inline constexpr int kNightLevels = 25;
inline constexpr int kSnowLevels = 25;
// The grip the ground of the snow scene leaves the tyres (packed snow), and the typical grips of
// a snow level's patches, which a patch may change.
inline constexpr float kPackedSnowGrip = static_cast<float>(game::kSnowGroundGrip);
inline constexpr float kIceGrip = 0.2f;
inline constexpr float kClearedGrip = 0.8f;
// A night level's pickup and drop points, where not sized.
inline constexpr glm::vec2 kDefaultRouteStopSize{4.0f, 6.0f};
inline constexpr int kMaxPassengers = 3;
// How far a drop's passenger spots keep from its area: the passenger walks a while before it
// can end the drop.
inline constexpr float kDropWalk = 4.0f;

// Whether a description is a night level (mode 1): a route and a night bay.
inline bool is_night(const LevelDescription& d) {
    return d.mode == 1;
}
// Whether it is a snow level (mode 3): a route that ends with its last drop, on snow.
inline bool is_snow(const LevelDescription& d) {
    return d.mode == 3;
}
// Whether it has a passenger route (a night or a snow level).
inline bool has_route(const LevelDescription& d) {
    return is_night(d) || is_snow(d);
}
// The lowest grip a snow level's car meets anywhere: the scene's packed snow or a patch's.
float lowest_grip(const LevelDescription& d);
// Whether two rectangles on the ground overlap.
bool areas_overlap(const Area& a, const Area& b);

// Reads and checks one description; throws engine::ContentError naming `file` and the field.
LevelDescription parse_level(const nlohmann::json& j, const std::string& file);
// Reads the file (broken JSON is reported with its line and column) and parses it.
LevelDescription read_level(const std::filesystem::path& path, const std::string& file);

}  // namespace author
