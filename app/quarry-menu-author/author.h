// Everything the menu author writes: the boot scene, the main menu scene and the vehicles.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/quarry-menu-author/content_json.h"
#include "game/state/vehicle_table.h"

namespace menu_author {

Json boot_scene();
// The car screen's pages and showroom offer `vehicles`, in their order.
Json menu_scene(const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

// Writes every authored file under root (an assets folder), the vehicles' from `vehicles`;
// returns the relative names written.
std::vector<std::string> write_menu_content(
    const std::filesystem::path& root,
    const std::vector<game::VehicleSpec>& vehicles = game::vehicle_table());

}  // namespace menu_author
