// How objects and components tell their World what happened to them (activity, enabled flag,
// components added or freed, reparenting) and reach its timed calls and routines. Only Object
// and Component may use it; the World's public face is engine/world.h.
#pragma once

#include <memory>

namespace engine {

class Component;
class Object;
class World;

namespace world_parts {
class Routines;
class TimedCalls;
}  // namespace world_parts

class WorldLinks {
    friend class Component;
    friend class Object;

    static void object_activity_changed(World& world, Object& object);
    static void component_enabled_changed(World& world, Component& component);
    static void component_added(World& world, Component& component);
    static void component_freed(World& world, Component& component);
    static std::unique_ptr<Object> detach_root(World& world, Object& root);
    static void attach_root(World& world, std::unique_ptr<Object> root);
    static world_parts::TimedCalls& timed_calls(World& world);
    static world_parts::Routines& routines(World& world);
};

}  // namespace engine
