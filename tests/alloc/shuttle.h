// A test component for the allocation tests: drives its body to and fro along x, turning every
// `leg` physics steps, so contacts and trigger overlaps keep starting and ending.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/physics/rigid_body.h"

namespace alloc_test {

class Shuttle : public engine::Component {
public:
    float speed = 2.0f;
    int leg = 50;

    template <class V>
    void describe(V& v) {
        v.field("speed", speed);
        v.field("leg", leg);
    }
    void on_start() override { body().set_velocity({speed, 0, 0}); }
    void on_physics_step() override {
        if (++steps_ % leg == 0) body().set_velocity(-body().velocity());
    }

private:
    engine::RigidBody& body() { return *object().get_component<engine::RigidBody>(); }
    int steps_ = 0;
};

}  // namespace alloc_test
