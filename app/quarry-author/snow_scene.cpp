#include "app/quarry-author/snow_scene.h"

#include <algorithm>

#include "app/quarry-author/gameplay_scene.h"
#include "app/quarry-author/level_template.h"

namespace author {

Json build_snow_scene(const std::vector<LevelDescription>& levels,
                      const std::vector<game::VehicleSpec>& vehicles) {
    // Every number the level start accepts, as in the night scene: the numbers past the last
    // level place the last level again.
    std::vector<const LevelDescription*> offered;
    for (int n = 1; n <= kParkingLevels; ++n)
        offered.push_back(&levels[static_cast<std::size_t>(
            std::min<int>(n, static_cast<int>(levels.size())) - 1)]);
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
    s.templates =
        level_list(offered, [](const LevelDescription* d) { return level_template_name(*d); });
    s.times = level_list(offered, [](const LevelDescription* d) { return d->time; });
    s.rewards = level_list(offered, [](const LevelDescription* d) { return d->reward; });
    return build_gameplay_scene(s, vehicles);
}

}  // namespace author
