// The game's vehicles: their look, price and handling in one table, and the files made from it —
// the drivable template the level start places, the showroom model, the data record and the
// materials. The first vehicle is the free starter car. Depends on content_json.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/quarry-menu-author/content_json.h"

namespace menu_author {

struct VehicleSpec {
    std::string name;   // file stem: templates/vehicles/<name>.json, vehicles/<name>.json
    std::string title;  // shown on the vehicle screen
    int price = 0;
    // Look: the body's outer size (x width, y height, z length, metres) and its colours.
    double width = 1.8, height = 1.4, length = 4.0;
    double cabin_share = 0.5;  // share of the length under the cabin
    std::string body_color, cabin_color, trim_color;
    // Handling, as CarController tunables.
    double mass = 1200, max_speed = 140, acceleration = 3.2, brake = 8, steer_angle = 0.6,
           steer_speed = 3, wheel_base = 2.5, grip = 0.95, handbrake_grip = 0.35;
    // Engine sound: the loop's file stem in sounds/ and the pitch range.
    std::string engine_sound;
    double min_pitch = 0.8, max_pitch = 2.0;
};

// Browsing order: vehicle number i + 1 on the vehicle screen, record and template index i.
const std::vector<VehicleSpec>& vehicles();

// Stat bar fills, 0..1, from the handling.
double top_speed_fill(const VehicleSpec& v);
double acceleration_fill(const VehicleSpec& v);
double control_fill(const VehicleSpec& v);
double strength_fill(const VehicleSpec& v);

std::string vehicle_template(const VehicleSpec& v);  // "templates/vehicles/<name>.json"
std::string vehicle_model(const VehicleSpec& v);     // the showroom look, no physics
std::string vehicle_record(const VehicleSpec& v);    // "vehicles/<name>.json"
inline constexpr const char* kShadowTemplate = "templates/vehicles/shadow.json";

// Writes every vehicle file; returns the relative names written.
std::vector<std::string> write_vehicles(const std::filesystem::path& root);

}  // namespace menu_author
