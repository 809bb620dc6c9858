// A test component that counts the contact callbacks it hears and keeps the last collision and
// the name of the last other object, for the physics tests.
#pragma once

#include <stdexcept>
#include <string>

#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/reflect.h"

namespace physics_test {

class ContactCounter : public engine::Component {
public:
    int trigger_enter = 0;
    int trigger_stay = 0;
    int trigger_exit = 0;
    int collision_enter = 0;
    int collision_exit = 0;
    // Holds its own copy of the name, so it can be read after the other object is destroyed,
    // unlike last_collider, which is a bare pointer.
    std::string last_other;
    engine::Collider* last_collider = nullptr;
    engine::Collision last_collision;
    bool throw_on_enter = false;

    template <class V>
    void describe(V& v) {
        // Only this flag is described, so a scene can set it but cannot preset the counts.
        v.field("throw_on_enter", throw_on_enter);
    }

    int trigger_total() const { return trigger_enter + trigger_stay + trigger_exit; }
    int total() const { return trigger_total() + collision_enter + collision_exit; }

    void on_trigger_enter(engine::Collider& other) override {
        ++trigger_enter;
        heard(other);
        // Thrown last, so the enter is already counted and remembered when the caller sees the
        // failure.
        if (throw_on_enter) throw std::runtime_error("counter refused the enter");
    }
    void on_trigger_stay(engine::Collider& other) override {
        ++trigger_stay;
        heard(other);
    }
    void on_trigger_exit(engine::Collider& other) override {
        ++trigger_exit;
        heard(other);
    }
    void on_collision_enter(engine::Collision& c) override {
        ++collision_enter;
        // Kept by value, so a test can read it once the callback has returned.
        last_collision = c;
        heard(*c.collider);
    }
    void on_collision_exit(engine::Collision& c) override {
        ++collision_exit;
        last_collision = c;
        heard(*c.collider);
    }

private:
    void heard(engine::Collider& other) {
        last_collider = &other;
        last_other = other.object().name();
    }
};

// Has to run before a scene that names ContactCounter is loaded. Fixtures call it from SetUp, so
// it runs again for each of their tests in the same program.
inline void register_test_components() {
    engine::register_component<ContactCounter>("ContactCounter");
}

}  // namespace physics_test
