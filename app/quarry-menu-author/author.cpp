/*
 * Writes the vehicles, a few plain colour materials and the two scenes under one root, gathering
 * the relative names as it goes. The same vehicle list feeds both the vehicle files and the menu
 * scene, so the two agree.
 */
#include "app/quarry-menu-author/author.h"

#include <utility>

#include "app/quarry-menu-author/vehicles.h"

namespace menu_author {

std::vector<std::string> write_menu_content(const std::filesystem::path& root,
                                            const std::vector<VehicleSpec>& vehicles) {
    std::vector<std::string> written = write_vehicles(root, vehicles);
    // The studio scene of the vehicle previews names the two preview_ materials by path, so
    // renaming one here means changing it there.
    for (const auto& [name, color] :
         {std::pair{"menu_ground", "#ffcc80"}, std::pair{"menu_floor", "#eceff1"},
          std::pair{"menu_rock", "#a1887f"}, std::pair{"preview_sky", "#e1f5fe"},
          std::pair{"preview_floor", "#ffcc80"}}) {
        const std::string relative = std::string("materials/") + name + ".json";
        write_json(root, relative, Json{{"color", color}});
        written.push_back(relative);
    }
    write_json(root, "scenes/boot.json", boot_scene());
    written.push_back("scenes/boot.json");
    write_json(root, "scenes/menu.json", menu_scene(vehicles));
    written.push_back("scenes/menu.json");
    return written;
}

}  // namespace menu_author
