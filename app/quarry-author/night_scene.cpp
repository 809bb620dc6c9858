#include "app/quarry-author/night_scene.h"

#include "app/quarry-author/gameplay_scene.h"
#include "app/quarry-author/level_template.h"
#include "app/quarry-author/race_scene.h"

namespace author {

Json build_night_scene(const std::vector<LevelDescription>& levels,
                       const std::vector<RaceEntry>& races,
                       const std::vector<game::VehicleSpec>& vehicles) {
    // Every number the level start accepts: the level screen offers 1 to 25, and the start's
    // content check asks any gameplay scene for the parking mode's count, so the numbers past
    // the last level place the last level again.
    std::vector<const LevelDescription*> offered;
    for (int n = 1; n <= kParkingLevels; ++n)
        offered.push_back(&levels[static_cast<std::size_t>(
            std::min<int>(n, static_cast<int>(levels.size())) - 1)]);
    const std::string group = std::string("/") + kNightModeGroup;
    GameplaySceneSpec s;
    s.name = "Parkingnight";
    s.scene_index = 3;
    s.group = kNightModeGroup;
    s.hud = group + "/HUD";
    s.second_hud = group + "/HUDParking";
    s.starter = group + "/Starter";
    s.goal = "Pick up, drop off, then park in the lit bay.";
    s.follow = "Drive into the glowing marker. Keep off the red zones.";
    s.hint = "Follow the glowing marker: passengers first, the bay last.";
    s.success_title = "Parked!";
    s.call_text = "Passengers dropped off. Follow the marker.";
    // A veil, not a curtain: the player watches the passengers walk to the car and away.
    s.fade_colour = "#0000005a";
    // Its next-level action stores the next "level_no" and, after the level the player chose,
    // one more unlocked level of the screen.
    s.next_method = "next_btn_pressed";
    s.restart_method = "restart_btn_pressed";
    // A low moon, dim and blue, the sky a deep blue: the lamps and headlights carry the light.
    s.sky = {"materials/sky_night.json",
             {0.35, -0.75, 0.55},
             {0.08, 0.09, 0.16},
             {0.04, 0.045, 0.09},
             0.35};
    s.templates =
        level_list(offered, [](const LevelDescription* d) { return level_template_name(*d); });
    s.times = level_list(offered, [](const LevelDescription* d) { return d->time; });
    s.rewards = level_list(offered, [](const LevelDescription* d) { return d->reward; });
    Json scene = build_gameplay_scene(s, vehicles);
    add_racing_part(scene, races, vehicles);
    return scene;
}

}  // namespace author
