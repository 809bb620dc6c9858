#include "app/quarry-author/snow_scene.h"

#include <algorithm>

#include "app/quarry-author/gameplay_scene.h"
#include "app/quarry-author/level_template.h"

namespace author {

Json build_snow_scene(const std::vector<LevelDescription>& levels,
                      const std::vector<game::VehicleSpec>& vehicles) {
    const std::string group = std::string("/") + kSnowModeGroup;
    GameplaySceneSpec s;
    s.name = "Snow";
    s.scene_index = 4;
    s.group = kSnowModeGroup;
    s.hud = group + "/HUD";
    s.hud_component = "snowingamegui";
    s.starter = group + "/Starter";
    s.vehicle_template = game::vehicle_template_on_snow;
    s.goal = "Pick up and drop off on the snow. Brake early!";
    s.follow = "Drive into the marker. Ice slides, cleared road grips.";
    s.hint = "Follow the glowing marker. Brake early on snow and ice.";
    s.success_title = "Delivered!";
    s.call_text = "Dropped off. Follow the marker.";
    // A veil, not a curtain: the player watches the passengers walk to the car and away.
    s.fade_colour = "#0000005a";
    // Its next-level action stores the next "snow_level" and "snowunlock_level".
    s.next_method = "next_btn_pressed";
    s.restart_method = "restart_btn_pressed";
    // A low winter sun, white with a touch of blue, a cold blue fill off the snow, and a light
    // haze that greys the far side of the lot.
    s.sky = {"materials/sky_snow.json",
             {0.7, -0.45, 0.55},
             {0.92, 0.95, 1.0},
             {0.55, 0.62, 0.74},
             0.6,
             0.012};
    s.snowfall = true;
    set_route_levels(s, levels);
    return build_gameplay_scene(s, vehicles);
}

}  // namespace author
