/*
 * Decides whether a world point lies in a brake zone and checks that the zone's scene data is
 * usable. The zone has no shape of its own: its area is the union of the enabled trigger colliders
 * on its object, tested as flat outlines, so height along the object's up axis is ignored. The
 * scene check reports a bad target speed and a missing trigger separately, so one pass can show
 * both.
 */
#include "platform/drive/brake_zone.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "engine/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/polygon_collider.h"

namespace drive {

namespace {

// Either winding works, since only a change of side rejects. For the square (0,0), (2,0), (2,2),
// (0,2), point (3,1) gives 2 then -2, so it is outside.
bool inside_convex(const std::vector<glm::vec2>& polygon, glm::vec2 p) {
    if (polygon.size() < 3) return false;
    float sign = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        const float side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        // On this edge's line: the other edges decide, so boundary points count as inside.
        if (side == 0.0f) continue;
        if (sign == 0.0f)
            sign = side;
        else if ((side > 0.0f) != (sign > 0.0f))
            return false;
    }
    return true;
}

}  // namespace

void BrakeZone::check_scene_data(const BrakeZone& zone, engine::SceneDataCheck& check) {
    if (auto p = zone.speed_problem(); !p.empty()) check.report("target_speed", "expected " + p);
    for (const engine::Collider* c : zone.object().get_components<engine::Collider>())
        if (c->is_trigger()) return;
    check.report("", "expected a trigger collider on the brake zone's object");
}

std::string BrakeZone::speed_problem() const {
    if (std::isfinite(target_speed) && target_speed > 0.0f) return "";
    return "a target speed above 0 km/h, found " + std::to_string(target_speed);
}

bool BrakeZone::contains(const glm::vec3& world_point) const {
    // Rotation is undone before scale, so sizes compare unscaled: at scale 2, 3 m along local x
    // becomes 1.5.
    const engine::Transform& t = transform();
    // The collider shapes are in the object's local x-z plane.
    const glm::vec3 offset =
        glm::inverse(t.rotation()) * (world_point - t.position()) / t.local_scale();
    for (const engine::Collider* c : object().get_components<engine::Collider>()) {
        if (!c->is_trigger() || !c->enabled()) continue;
        const glm::vec2 p(offset.x - c->center().x, offset.z - c->center().z);
        if (const auto* box = dynamic_cast<const engine::BoxCollider*>(c)) {
            if (std::abs(p.x) <= 0.5f * box->size().x && std::abs(p.y) <= 0.5f * box->size().z)
                return true;
        } else if (const auto* circle = dynamic_cast<const engine::CircleCollider*>(c)) {
            if (glm::length(p) <= circle->radius()) return true;
        } else if (const auto* polygon = dynamic_cast<const engine::PolygonCollider*>(c)) {
            if (inside_convex(polygon->points(), p)) return true;
        }
    }
    return false;
}

}  // namespace drive
