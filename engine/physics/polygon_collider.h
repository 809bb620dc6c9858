// A convex polygon on the ground plane: 3 to 8 points in the object's local x–z plane (each
// point is [x, z]), offset by the collider's centre. Depends on Collider.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

class PolygonCollider : public Collider {
public:
    template <class V>
    void describe(V& v) {
        describe_collider(v);
        v.field("points", points_);
        v.check("points", [this] {
            for (const auto& p : points_)
                if (auto problem = extent_problem({p.x, p.y}); !problem.empty()) return problem;
            return shape_problem();
        });
    }

    const std::vector<glm::vec2>& points() const { return points_; }
    // A bad list is reported (logged with the object's path) and leaves the collider shapeless.
    void set_points(std::vector<glm::vec2> points);
    std::string shape_problem() const override;

protected:
    void build_shape(physics::ShapeBuilder& builder) const override;

private:
    // A unit square until set.
    std::vector<glm::vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
