// What the gameplay scenes of the parking modes share, built from one description of a scene:
// the level start with its level templates and times, the HUD (and a second HUD where the mode
// has one) with its panels and rewards, the revive screen, the vehicle's on-screen controls and
// speedometer, the timer and level displays, the sky and the main camera. Scene 2 ("Parking")
// and scene 3 ("Parkingnight") differ only in what the description says. Depends on the JSON
// writer and the vehicle table.
#pragma once

#include <string>
#include <vector>

#include "app/quarry-author/json_out.h"
#include "game/state/vehicle_table.h"

namespace author {

struct SkyLook {
    std::string material;
    Json sun_direction;
    Json sun_color;
    Json ambient_color;
    double shadow_strength = 0.8;
    // How quickly the distance fades into the sky; below 0 the engine's default.
    double fog_density = -1;
};

struct GameplaySceneSpec {
    std::string name;  // the scene's name, which the level start compares
    int scene_index = 0;
    // Object paths: the HUD `ingamegui`, the second HUD `ingameguiParking` (empty for none),
    // the level start. Under `group` when it is set, else at the scene's root.
    std::string hud;
    std::string second_hud;
    std::string starter;
    std::string group;
    // The start panel's rule and its second line, the driving hint, the success panel's title,
    // the banner the call panel shows (empty for none).
    std::string goal;
    std::string follow;
    std::string hint;
    std::string success_title;
    std::string call_text;
    // The overlay the route points fade in while passengers walk (and the level start lifts).
    std::string fade_colour = "#000000ff";
    // The HUD's component (and its object's tag).
    std::string hud_component = "ingamegui";
    // The drivable template of a vehicle the level start places.
    std::string (*vehicle_template)(const game::VehicleSpec&) = game::vehicle_template;
    // The HUD methods the success panel's Next and the Restart buttons call.
    std::string next_method;
    std::string restart_method;
    SkyLook sky;
    // Snow falls round the camera (a winter scene).
    bool snowfall = false;
    // One entry for each level number 0 to the last (0 plays what a key never written plays).
    Json templates;
    Json times;
    Json rewards;
};

// The level start places one of `vehicles`, in the car screen's order (its `carModels`), and its
// background-music list covers their vehicle numbers (`GameManger.gun_no`, 1 to the count).
Json build_gameplay_scene(const GameplaySceneSpec& scene,
                          const std::vector<game::VehicleSpec>& vehicles);

struct LevelDescription;

// Fills the level start's lists of a route mode's scene (night, snow) from its levels 1 to n: an
// entry for every number the level start accepts (0 to the parking mode's 30, since the start's
// content check asks every gameplay scene for that count), the numbers past the last level
// placing the last level again, which no level screen offers.
void set_route_levels(GameplaySceneSpec& scene, const std::vector<LevelDescription>& levels);

// A level list indexed by level number: index 0 is what a level key that was never written
// plays, the first level again.
template <class Levels, class Value>
Json level_list(const Levels& levels, Value value) {
    Json list = Json::array({value(levels.front())});
    for (const auto& d : levels) list.push_back(value(d));
    return list;
}

}  // namespace author
