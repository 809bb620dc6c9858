// Turns a level description into the level template the game loads (assets/templates/...):
// the lot's objects with their colliders, renderers and materials, the level layout, bays, end
// zones, extra-time stops, traffic on waypoint movers and the computer driver's legs. Depends on
// the description and nlohmann-json.
#pragma once

#include <string>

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

}  // namespace author
