// The gameplay scene of the parking mode (build index 2, named "Parking"): the level start with
// every level template and level time, the HUD `ingamegui` with its panels and rewards, the
// revive screen, the vehicle's on-screen controls, the timer and level displays, and the main
// camera. Depends on the descriptions and the JSON writer.
#pragma once

#include <vector>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/level_description.h"

namespace author {

inline constexpr const char* kParkingScene = "scenes/parking.json";
// The vehicles the level start places, in the car screen's order (its `carModels`): template
// templates/vehicles/<name>.json and record vehicles/<name>.json.
inline constexpr const char* kVehicles[] = {"runabout", "taxi", "shuttle", "rally", "coach"};
// The vehicle numbers the background-music list covers (`GameManger.gun_no`, 1 to 5).
inline constexpr int kVehicleNumbers = 5;

// `levels` holds one description for each level 1 to 30, in order.
Json build_parking_scene(const std::vector<LevelDescription>& levels);

}  // namespace author
