#include "app/quarry-author/parking_scene.h"

#include "app/quarry-author/gameplay_scene.h"
#include "app/quarry-author/level_template.h"

namespace author {

Json build_parking_scene(const std::vector<LevelDescription>& levels,
                         const std::vector<game::VehicleSpec>& vehicles) {
    GameplaySceneSpec s;
    s.name = "Parking";
    s.scene_index = 2;
    s.hud = "/HUD";
    s.starter = "/Starter";
    // The rule the bay's paint shows: the level is won when the car reaches the white line at
    // the bay's far end (the bay's arrow points at it).
    s.goal = "Drive into the yellow bay up to its white line.";
    s.follow = "Keep off the red zones. The glowing marker shows your bay.";
    s.hint = "Reach the bay's white line. Keep off the red zones.";
    s.success_title = "Parked!";
    s.next_method = "next_park_level";
    s.restart_method = "Parkrestart_btn_pressed";
    // A warm sun 45 degrees up, a cool sky fill.
    s.sky = {"materials/sky.json", {-0.6, -0.8, 0.55}, {1.0, 0.93, 0.8}, {0.5, 0.58, 0.72}, 0.8};
    s.templates =
        level_list(levels, [](const LevelDescription& d) { return level_template_name(d.level); });
    s.times = level_list(levels, [](const LevelDescription& d) { return d.time; });
    s.rewards = level_list(levels, [](const LevelDescription& d) { return d.reward; });
    return build_gameplay_scene(s, vehicles);
}

}  // namespace author
