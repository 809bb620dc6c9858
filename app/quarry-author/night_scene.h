// The gameplay scene of the night parking mode (build index 3, named "Parkingnight"): the
// level start with the night levels, both level HUDs of the mode (`ingamegui`, which the route
// and the end zones report to, and `ingameguiParking`, which the night bay and the timer report
// to) under the mode's own group, the driving HUD of the parking scene, and the night: a dark
// sky, a dim moon, the street lamps and the cars' headlights; and beside them the racing
// mode's part. Depends on the shared gameplay scene builder and the racing part.
#pragma once

#include <vector>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/level_description.h"
#include "app/quarry-author/race_scene.h"
#include "game/state/vehicle_table.h"

namespace author {

inline constexpr const char* kNightScene = "scenes/parking_night.json";
// The group that holds the mode's HUDs and level start; the racing mode's objects go beside it.
inline constexpr const char* kNightModeGroup = "ParkingNight";

// `levels` holds the written night levels 1 to n, in order; the level start's lists hold an
// entry for every level number it accepts (0 to 30), those past the last level placing it again.
// `races` holds the racing mode's races 1 to 15 (its part of the scene: see race_scene.h).
Json build_night_scene(const std::vector<LevelDescription>& levels,
                       const std::vector<RaceEntry>& races,
                       const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

}  // namespace author
