// The files made from the game's vehicle table: the drivable template the level start places,
// the showroom model, the data record and the materials. Depends on content_json and the table.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/quarry-menu-author/content_json.h"
#include "game/state/vehicle_table.h"

namespace menu_author {

// The table itself is the game's (game/state/vehicle_table.h); this tool makes the files.
using game::vehicle_model;
using game::vehicle_record;
using game::vehicle_template;
using game::VehicleSpec;

// Stat bar fills, 0..1, from the handling.
double top_speed_fill(const VehicleSpec& v);
double acceleration_fill(const VehicleSpec& v);
double control_fill(const VehicleSpec& v);
double strength_fill(const VehicleSpec& v);

inline constexpr const char* kShadowTemplate = "templates/vehicles/shadow.json";
// The racing mode's opponent car (a rival-red copy of the second vehicle, tagged "AI").
inline constexpr const char* kOpponentTemplate = "templates/race_opponent.json";

// Writes every file of `vehicles` (in browsing order) and the files they share; returns the
// relative names written.
std::vector<std::string> write_vehicles(
    const std::filesystem::path& root,
    const std::vector<VehicleSpec>& vehicles = game::vehicle_table());

}  // namespace menu_author
