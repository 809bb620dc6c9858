/*
 * Builds the spot lights for a car's headlights on request, from the car's current pose and size
 * and the beam flags it refers to. Nothing is cached, so the car component and the flags must
 * outlive this object.
 */
#include "platform/drive/headlight_beams.h"

#include <cmath>

#include "engine/component.h"
#include "engine/media/renderer.h"
#include "engine/object.h"

namespace drive {

namespace {
// A small car's body when the car draws none of its own.
constexpr glm::vec3 kDefaultBody{1.8f, 1.4f, 4.2f};
constexpr engine::Color kWarmWhite{1.0f, 0.95f, 0.82f, 1.0f};

struct Beam {
    float intensity;
    float range;
    float angle;
    // How far below level it points, as a share of forward.
    float dip;
};
constexpr Beam kLow{1.3f, 28.0f, 55.0f, 0.14f};
constexpr Beam kHigh{1.7f, 70.0f, 34.0f, 0.03f};
}  // namespace

// Appends to `out` without clearing it: two lights per lit beam, four when both are on.
void HeadlightBeams::add_spot_lights(std::vector<engine::SpotLight>& out) const {
    const engine::Object& car = car_.object();
    if (!(state_.low_beam || state_.high_beam) || !car.active_in_hierarchy()) return;
    const auto* body = car.get_component<engine::Renderer>();
    const glm::vec3 extent = body ? body->size * car.transform().local_scale() : kDefaultBody;
    const engine::Transform& t = car.transform();
    const glm::vec3 forward = t.forward();
    // For the default body the lamps sit 2.1 m ahead of the object's position and 0.14 m above it.
    const glm::vec3 front = t.position() + forward * (extent.z * 0.5f) + t.up() * (extent.y * 0.1f);
    // The inset shrinks with cars narrower than 1 m so the lamps never cross over: width 1.8 gives
    // 0.6 to each side, width 0.5 gives 0.1.
    const glm::vec3 side = t.right() * (extent.x * 0.5f - 0.3f * std::min(extent.x, 1.0f));
    auto cast = [&](const Beam& beam) {
        for (float s : {-1.0f, 1.0f})
            out.push_back({front + side * s, forward - t.up() * beam.dip, kWarmWhite,
                           beam.intensity, beam.range, beam.angle});
    };
    if (state_.low_beam) cast(kLow);
    if (state_.high_beam) cast(kHigh);
}

}  // namespace drive
