// The drivable vehicles' model looks, from the vehicle table: the media tool builds their
// models and the menu author places their wheels and lamps by the same numbers. Header only.
#pragma once

#include <stdexcept>
#include <string>

#include "app/model-kit/car_model.h"
#include "game/state/vehicle_table.h"

namespace model_kit {

inline CarLook vehicle_look(const game::VehicleSpec& v) {
    CarLook look;
    look.size = {static_cast<float>(v.width), static_cast<float>(v.height),
                 static_cast<float>(v.length)};
    look.wheel_radius = static_cast<float>(v.wheel_radius);
    look.wheel_base = static_cast<float>(v.wheel_base);
    look.paint = colour_from_hex(v.body_color);
    look.roof = look.paint;
    look.trim = colour_from_hex(v.trim_color);
    const std::string& s = v.body_style;
    if (s == "hatch") {
        look.style = CarStyle::Hatch;
        look.roof = colour_from_hex(v.cabin_color);
    } else if (s == "taxi") {
        look.style = CarStyle::Saloon;
        look.roof_sign = true;
    } else if (s == "van") {
        look.style = CarStyle::Van;
        look.roof = colour_from_hex(v.cabin_color);
    } else if (s == "rally") {
        look.style = CarStyle::Coupe;
        look.roof = colour_from_hex(v.cabin_color);
        look.stripes = look.spoiler = true;
    } else if (s == "coach") {
        look.style = CarStyle::Bus;
        look.roof = colour_from_hex(v.cabin_color);
    } else {
        throw std::invalid_argument("vehicle " + v.name + ": no body style \"" + s + "\"");
    }
    return look;
}

// Model files of a vehicle: its body and its three lit lamp pairs; the wheel is shared.
inline std::string vehicle_body_model(const game::VehicleSpec& v) {
    return "models/vehicle_" + v.name + ".json";
}
inline std::string vehicle_lamp_model(const game::VehicleSpec& v, const char* lamps) {
    return "models/vehicle_" + v.name + "_" + lamps + ".json";
}
inline const char* const kWheelModel = "models/wheel.json";

}  // namespace model_kit
