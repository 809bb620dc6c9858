#include "app/quarry-author/night_scene.h"

#include "app/quarry-author/gameplay_scene.h"
#include "app/quarry-author/level_template.h"
#include "app/quarry-author/race_scene.h"

namespace author {

Json build_night_scene(const std::vector<LevelDescription>& levels,
                       const std::vector<RaceEntry>& races,
                       const std::vector<game::VehicleSpec>& vehicles) {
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
    set_route_levels(s, levels);
    Json scene = build_gameplay_scene(s, vehicles);
    add_racing_part(scene, races, vehicles);
    return scene;
}

}  // namespace author
