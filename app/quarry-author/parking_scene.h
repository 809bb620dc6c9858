// The gameplay scene of the parking mode (build index 2, named "Parking"): the level start with
// every level template and level time, the HUD `ingamegui` with its panels and rewards, the
// revive screen, the vehicle's on-screen controls, the timer and level displays, and the main
// camera; and the player's car the level start places. Depends on the descriptions and the
// JSON writer.
#pragma once

#include <vector>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/level_description.h"

namespace author {

inline constexpr const char* kParkingScene = "scenes/parking.json";
inline constexpr const char* kPlayerCarTemplate = "templates/bus.json";
inline constexpr const char* kPlayerCarRecord = "vehicles/bus.json";
// The vehicle numbers the background-music list covers (`GameManger.gun_no`, 1 to 5).
inline constexpr int kVehicleNumbers = 5;

// `levels` holds one description for each level 1 to 30, in order.
Json build_parking_scene(const std::vector<LevelDescription>& levels);
Json build_player_car();
Json build_player_car_record();

}  // namespace author
