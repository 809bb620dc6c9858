// A circle on the ground plane of the given radius around the collider's centre. Depends on
// Collider.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider : public Collider {
public:
    template <class V>
    void describe(V& v) {
        describe_collider(v);
        v.field("radius", radius_);
        v.check("radius", [this] { return extent_problem({radius_}); });
        v.check("radius", [this] { return shape_problem(); });
    }

    float radius() const { return radius_; }
    void set_radius(float radius);
    std::string shape_problem() const override;

protected:
    void build_shape(physics::ShapeBuilder& builder) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
