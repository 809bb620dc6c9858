// Everything the menu author writes: the boot scene, the main menu scene and the vehicles.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/quarry-menu-author/content_json.h"

namespace menu_author {

Json boot_scene();
Json menu_scene();

// Writes every authored file under root (an assets folder); returns the relative names written.
std::vector<std::string> write_menu_content(const std::filesystem::path& root);

}  // namespace menu_author
