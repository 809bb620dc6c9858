/*
 * Registers the lamp with its world's light sources from creation to destruction, giving one
 * world-space spot light while lit and active.
 */
#include "engine/media/street_lamp.h"

#include "engine/object.h"

namespace engine {

void StreetLamp::on_create() {
    attach(world());
}

void StreetLamp::on_destroy() {
    detach();
}

void StreetLamp::add_spot_lights(std::vector<SpotLight>& out) const {
    if (!lit || !is_active_and_enabled()) return;
    const Transform& t = transform();
    out.push_back({t.transform_point(head), t.rotation() * aim, color, intensity, range, angle});
}

}  // namespace engine
