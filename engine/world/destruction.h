// Deferred destruction: objects and components asked to go are torn down at the end of the
// frame, children first (disable, then destroy hooks), and freed; a scene switch tears down
// every root that is not kept across scenes. Part of the World (see engine/world.h); depends
// on activation and adoption.
#pragma once

#include <vector>

#include "engine/ref.h"

namespace engine {
class Component;
class Object;
class PhysicsSystem;
}  // namespace engine

namespace engine::world_parts {

class Activation;
class Adoption;

class Destruction {
public:
    Destruction(Activation& activation, Adoption& adoption)
        : activation_(activation), adoption_(adoption) {}

    // What is told of every object about to be freed (the physics world), or nullptr.
    void set_listener(PhysicsSystem* physics) { physics_ = physics; }

    void request(Object& object);
    void request(Component& component);
    // The end-of-frame pass; what destroy hooks ask for goes in this same pass.
    void run();
    // Tears down and frees every root (but those kept across scenes when asked) at once.
    void destroy_all(bool keep_survivors);

private:
    void tear_down_tree(Object& object);
    void destroy_component_now(Component& c);
    void free_object(Object& object);

    Activation& activation_;
    Adoption& adoption_;
    PhysicsSystem* physics_ = nullptr;
    std::vector<Ref<Object>> pending_objects_;
    std::vector<Ref<Component>> pending_components_;
    // Each pass swaps the pending lists with these, so both keep their storage.
    std::vector<Ref<Object>> object_batch_;
    std::vector<Ref<Component>> component_batch_;
};

}  // namespace engine::world_parts
