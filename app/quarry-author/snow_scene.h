// The gameplay scene of the snow mode (build index 4, named "Snow"): the level start with the
// snow levels and the mode's HUD `snowingamegui` (which the timer, the route and its drops
// report to) under the mode's own group, the driving HUD of the parking scenes, the cars on
// the packed snow ground, and the winter: a pale sky, a low cold sun, a cold fill and light fog.
// Depends on the shared gameplay scene builder.
#pragma once

#include <vector>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/level_description.h"
#include "game/state/vehicle_table.h"

namespace author {

inline constexpr const char* kSnowScene = "scenes/snow.json";
// The group that holds the mode's HUD and level start.
inline constexpr const char* kSnowModeGroup = "Snow";

// `levels` holds the written snow levels 1 to n, in order; the level start's lists hold an
// entry for every level number it accepts (0 to 30), those past the last level placing it again.
Json build_snow_scene(const std::vector<LevelDescription>& levels,
                      const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

}  // namespace author
