// The game's vehicles in one table: each one's name, price, look, handling and engine, in the
// car screen's browsing order. Every file about a vehicle is made from this table by the tools in
// app/ (the menu author's templates, records and car screen pages, the level start's vehicle
// lists in the parking scene, the media tool's previews and engine loops), and the tests that play
// every vehicle read it too, so a row added here is offered, placed and played everywhere.
// The game itself reads the generated files, not this table. Header only, no dependencies.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct VehicleSpec {
    std::string name;   // file stem: templates/vehicles/<name>.json, vehicles/<name>.json
    std::string title;  // shown on the vehicle screen
    int price = 0;
    // Look: the body's outer size (x width, y height, z length, metres) and its colours.
    double width = 1.8, height = 1.4, length = 4.0;
    double cabin_share = 0.5;  // share of the length under the cabin
    std::string body_color, cabin_color, trim_color;
    // The model's shape ("hatch", "taxi", "van", "rally" or "coach") and its wheels' radius.
    std::string body_style = "hatch";
    double wheel_radius = 0.3;
    // Handling, as CarController tunables.
    double mass = 1200, max_speed = 140, acceleration = 3.2, brake = 8, steer_angle = 0.6,
           steer_speed = 3, wheel_base = 2.5, grip = 0.95, handbrake_grip = 0.35;
    // Engine sound: the loop's file stem in sounds/ and the pitch range.
    std::string engine_sound;
    double min_pitch = 0.8, max_pitch = 2.0;
    // The idling loop's synthesis: its firing rate (Hz), harmonics and noise seed.
    double idle_hz = 45;
    int idle_harmonics = 6;
    std::uint32_t idle_seed = 12;
};

// The drivable template the level start places, the showroom look (no physics) and the record.
inline std::string vehicle_template(const VehicleSpec& v) {
    return "templates/vehicles/" + v.name + ".json";
}
// The same vehicle on the snow scene's packed snow: its controller drives on that ground.
inline std::string vehicle_template_on_snow(const VehicleSpec& v) {
    return "templates/vehicles/" + v.name + "_snow.json";
}
// The share of the tyres' grip the snow scene's packed snow leaves them.
inline constexpr double kSnowGroundGrip = 0.4;
inline std::string vehicle_model(const VehicleSpec& v) {
    return "templates/vehicles/" + v.name + "_model.json";
}
inline std::string vehicle_record(const VehicleSpec& v) {
    return "vehicles/" + v.name + ".json";
}

// Browsing order: vehicle number i + 1 on the vehicle screen ("gun_no"), the car screen's index
// i, record and template index i at the level start. The first is the free starter car.
inline const std::vector<VehicleSpec>& vehicle_table() {
    static const std::vector<VehicleSpec> all = {
        // The starter: slow, light and grippy, with a wide steering lock — hard to get wrong.
        {.name = "runabout",
         .title = "Runabout",
         .price = 0,
         .width = 1.7,
         .height = 1.5,
         .length = 3.8,
         .cabin_share = 0.55,
         .body_color = "#ffca28",
         .cabin_color = "#fff8e1",
         .trim_color = "#5d4037",
         .body_style = "hatch",
         .wheel_radius = 0.3,
         .mass = 1050,
         .max_speed = 105,
         .acceleration = 3.0,
         .brake = 9.5,
         .steer_angle = 0.68,
         .steer_speed = 3.6,
         .wheel_base = 2.4,
         .grip = 1.15,
         .handbrake_grip = 0.45,
         .engine_sound = "engine_runabout",
         .min_pitch = 0.9,
         .max_pitch = 2.0,
         .idle_hz = 55,
         .idle_harmonics = 5,
         .idle_seed = 11},
        {.name = "taxi",
         .title = "Taxi",
         .price = 400,
         .width = 1.85,
         .height = 1.45,
         .length = 4.5,
         .cabin_share = 0.5,
         .body_color = "#ff9800",
         .cabin_color = "#ffffff",
         .trim_color = "#212121",
         .body_style = "taxi",
         .wheel_radius = 0.32,
         .mass = 1300,
         .max_speed = 135,
         .acceleration = 3.5,
         .brake = 9,
         .steer_angle = 0.6,
         .steer_speed = 3.2,
         .wheel_base = 2.7,
         .grip = 1.0,
         .handbrake_grip = 0.35,
         .engine_sound = "engine_taxi",
         .min_pitch = 0.8,
         .max_pitch = 2.1,
         .idle_hz = 45,
         .idle_harmonics = 6,
         .idle_seed = 12},
        {.name = "shuttle",
         .title = "Shuttle",
         .price = 1200,
         .width = 1.95,
         .height = 2.3,
         .length = 5.0,
         .cabin_share = 0.8,
         .body_color = "#1e88e5",
         .cabin_color = "#e3f2fd",
         .trim_color = "#263238",
         .body_style = "van",
         .wheel_radius = 0.36,
         .mass = 2400,
         .max_speed = 115,
         .acceleration = 2.6,
         .brake = 7.5,
         .steer_angle = 0.6,
         .steer_speed = 3.2,
         .wheel_base = 2.8,
         .grip = 0.9,
         .handbrake_grip = 0.3,
         .engine_sound = "engine_shuttle",
         .min_pitch = 0.7,
         .max_pitch = 1.7,
         .idle_hz = 36,
         .idle_harmonics = 6,
         .idle_seed = 13},
        {.name = "rally",
         .title = "Rally",
         .price = 2500,
         .width = 1.9,
         .height = 1.3,
         .length = 4.3,
         .cabin_share = 0.45,
         .body_color = "#e53935",
         .cabin_color = "#212121",
         .trim_color = "#fafafa",
         .body_style = "rally",
         .wheel_radius = 0.32,
         .mass = 1150,
         .max_speed = 175,
         .acceleration = 4.8,
         .brake = 10.5,
         .steer_angle = 0.55,
         .steer_speed = 4.2,
         .wheel_base = 2.55,
         .grip = 1.2,
         .handbrake_grip = 0.25,
         .engine_sound = "engine_rally",
         .min_pitch = 1.0,
         .max_pitch = 2.6,
         .idle_hz = 70,
         .idle_harmonics = 8,
         .idle_seed = 14},
        {.name = "coach",
         .title = "Coach",
         .price = 4000,
         .width = 2.0,
         .height = 2.8,
         .length = 5.2,
         .cabin_share = 0.9,
         .body_color = "#43a047",
         .cabin_color = "#e8f5e9",
         .trim_color = "#1b5e20",
         .body_style = "coach",
         .wheel_radius = 0.45,
         .mass = 3600,
         .max_speed = 100,
         .acceleration = 2.3,
         .brake = 6.5,
         .steer_angle = 0.62,
         .steer_speed = 3.0,
         .wheel_base = 2.8,
         .grip = 0.85,
         .handbrake_grip = 0.3,
         .engine_sound = "engine_coach",
         .min_pitch = 0.6,
         .max_pitch = 1.4,
         .idle_hz = 28,
         .idle_harmonics = 7,
         .idle_seed = 15},
    };
    return all;
}

}  // namespace game
