// A box on the ground plane: `size` along the object's local x and z (y is not used), around
// the collider's centre. Depends on Collider.
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    template <class V>
    void describe(V& v) {
        describe_collider(v);
        v.field("size", size_);
        v.check("size", [this] { return extent_problem({size_.x, size_.y, size_.z}); });
        v.check("size", [this] { return shape_problem(); });
    }

    const glm::vec3& size() const { return size_; }
    void set_size(const glm::vec3& size);
    std::string shape_problem() const override;

protected:
    void build_shape(physics::ShapeBuilder& builder) const override;

private:
    glm::vec3 size_{1.0f};
};

}  // namespace engine
