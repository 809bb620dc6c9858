// The gameplay scene of the parking mode (build index 2, named "Parking"): the level start with
// every level template and level time, the HUD `ingamegui` with its panels and rewards, the
// revive screen, the vehicle's on-screen controls, the timer and level displays, and the main
// camera. Depends on the descriptions and the JSON writer.
#pragma once

#include <vector>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/level_description.h"
#include "game/state/vehicle_table.h"

namespace author {

inline constexpr const char* kParkingScene = "scenes/parking.json";
// `levels` holds one description for each level 1 to 30, in order. The level start places one of
// `vehicles`, in the car screen's order (its `carModels`), and its background-music list covers
// their vehicle numbers (`GameManger.gun_no`, 1 to the count).
Json build_parking_scene(const std::vector<LevelDescription>& levels,
                         const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

}  // namespace author
