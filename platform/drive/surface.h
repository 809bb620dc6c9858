// The ground a car drives on: how much of its tyres' grip it leaves them, and whether it is
// loose snow. Plain data, and the tuning a car has on it. Depends on the car tuning.
#pragma once

#include <string>

#include "platform/drive/car_tuning.h"

namespace drive {

struct Surface {
    // Share of the tyres' grip this ground leaves them: 1 on asphalt, about 0.4 on packed snow,
    // 0.2 on ice.
    float grip = 1.0f;
    // Loose snow: the tyres leave tracks and throw snow.
    bool snow = false;

    bool operator==(const Surface&) const = default;

    // What is wrong with a grip share, "" when it is fine.
    static std::string grip_problem(float v);
};

// The tuning a car drives with on `ground`: the tyres' grip scaled by it, and the brakes and the
// engine limited to what that grip can pass to the ground (all four tyres, whole weight), so on
// snow and ice the car brakes and pulls away weaker as well as cornering wider.
CarTuning on_surface(const CarTuning& tuning, const Surface& ground);

}  // namespace drive
