// A street lamp's light: one spot light from the lamp's head, pointing down at the ground, cast
// only while the lamp is lit and its object is active. Lamps are dark by default (a day scene)
// and a night scene lights them. Depends on the component core and the media module's light
// sources.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/media/light_source.h"

namespace engine {

class StreetLamp : public Component, private LightSource {
public:
    bool lit = false;
    // Where the light leaves the lamp and where it points, in the object's space.
    glm::vec3 head{0.0f, 7.0f, 0.0f};
    glm::vec3 aim{0.0f, -1.0f, 0.0f};
    // Warm sodium light by default.
    Color color{1.0f, 0.72f, 0.38f, 1.0f};
    float intensity = 3.0f;
    float range = 15.0f;
    float angle = 110.0f;

    template <class V>
    void describe(V& v) {
        v.field("lit", lit);
        v.field("head", head);
        v.field("aim", aim);
        v.field("color", color);
        v.field("intensity", intensity);
        v.field("range", range);
        v.field("angle", angle);
        v.check("aim", [this] {
            return aim.x == 0 && aim.y == 0 && aim.z == 0
                       ? std::string("a direction, found [0, 0, 0]")
                       : std::string();
        });
        v.check("range", [this] {
            return range > 0 ? std::string() : "a range above 0, found " + std::to_string(range);
        });
        v.check("angle", [this] {
            return angle > 0 && angle < 180
                       ? std::string()
                       : "an angle between 0 and 180 degrees, found " + std::to_string(angle);
        });
    }

    void on_create() override;
    void on_destroy() override;

private:
    void add_spot_lights(std::vector<SpotLight>& out) const override;
};

}  // namespace engine
