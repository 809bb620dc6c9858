// Turns a level description into the level template the game loads (assets/templates/...):
// the lot's objects with their colliders, renderers and materials, the level layout, bays, end
// zones, extra-time stops, traffic on waypoint movers and the computer driver's legs. Depends on
// the description and nlohmann-json.
#pragma once

#include <string>
#include <vector>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/level_description.h"

namespace author {

// The template's root object name; the level start copies the whole tree. "Level07", a night
// level's "Night07".
std::string level_root_name(int level);
std::string level_root_name(const LevelDescription& level);
// The template's asset name, "templates/parking_level_07.json", a night level's
// "templates/night_level_07.json".
std::string level_template_name(int level);
std::string level_template_name(const LevelDescription& level);
// The name of the object under the level's root that holds the computer driver's legs, one
// child per leg ("Leg0", "Leg1", …) carrying a WaypointRoute.
inline constexpr const char* kAutoplayObject = "Autoplay";

Json build_level_template(const LevelDescription& level);
// The "Traffic" group: a car on a path mover for each path; `at` is the path of the group's
// parent, ending in "/".
Json traffic_group(const std::vector<Traffic>& traffic, const std::string& at);

// Where the car stands when a point holds it: where its body first touches the point's area on
// the computer driver's legs.
struct CarPose {
    glm::vec2 at{0.0f};
    float heading = 0.0f;
};
// A body between the vehicles' sizes, for where a held car stands.
inline constexpr glm::vec2 kHeldCarSize{1.8f, 4.5f};
// Where the car is held at each drop of the level's route, in order; throws
// engine::ContentError naming the file and a point its legs never reach.
std::vector<CarPose> held_at_drops(const LevelDescription& level);

}  // namespace author
