// A stretch of track where computer drivers must be at or below a target speed: a trigger
// volume (a collider on the same object) with the speed in km/h. Drivers plan to reach it by the
// volume's edge and hold it while inside. Depends on the engine core and the physics module.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/component.h"
#include "engine/scene_data_check.h"

namespace drive {

class BrakeZone : public engine::Component {
public:
    // km/h; must be above 0 (a stop is a maximum speed of 0 on the driver, not a zone).
    float target_speed = 0.0f;

    template <class V>
    void describe(V& v) {
        v.field("target_speed", target_speed);
        v.check("target_speed", [this] { return speed_problem(); });
    }
    // Catches a zone whose target was left out, and one without a trigger volume.
    static void check_scene_data(const BrakeZone& zone, engine::SceneDataCheck& check);

    // Whether a world point on the ground lies inside the zone's trigger volume (box, circle or
    // polygon colliders on its object).
    bool contains(const glm::vec3& world_point) const;

    std::string speed_problem() const;
};

}  // namespace drive
