// The base of every behaviour attached to an object. A component overrides only the hooks it
// needs; the World calls them by the lifecycle rules (create, enable, start, frame, physics
// step, contacts, focus, disable, destroy). Depends on the reference and routine headers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/method_arg.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/world/component_record.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;
struct Collision;
struct TypeInfo;
namespace world_parts {
class Adoption;
}

class Component : public Referenceable {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    // Components live in the component pool (see component_pool.h).
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    Object& object() const { return *owner_; }
    Transform& transform() const;
    const TypeInfo& type() const { return *type_; }
    const std::string& type_name() const;

    bool enabled() const { return enabled_; }
    // Runs on_enable/on_disable when the component's effective state changes.
    void set_enabled(bool enabled);
    // Enabled and its object active in hierarchy (on_enable ran, on_disable has not since).
    bool is_active_and_enabled() const { return record_.live(); }

    // The world the object is in; throws MissingReference for objects outside any world.
    World& world() const;

    // Calls the reflected method after `seconds` of game time, in a later frame.
    void call_later(std::string_view method, double seconds);
    void cancel_calls();
    void cancel_calls(std::string_view method);
    bool is_call_pending(std::string_view method) const;
    // Starts a routine: it runs at once up to its first wait.
    RoutineId start_routine(Routine routine);
    void stop_routine(RoutineId id);
    void stop_routines();
    // Calls a reflected method of this component by name; false when it has none of that name.
    bool call(std::string_view method, const MethodArg& arg = {});

    virtual void on_create() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_start() {}
    virtual void on_frame() {}
    virtual void on_physics_step() {}
    virtual void on_trigger_enter(Collider&) {}
    virtual void on_trigger_stay(Collider&) {}
    virtual void on_trigger_exit(Collider&) {}
    virtual void on_collision_enter(Collision&) {}
    virtual void on_collision_exit(Collision&) {}
    virtual void on_focus(bool) {}
    virtual void on_destroy() {}

private:
    friend class Object;
    friend struct TypeInfo;
    friend class world_parts::Adoption;
    friend world_parts::ComponentRecord& world_parts::record(Component&);
    friend const world_parts::ComponentRecord& world_parts::record(const Component&);

    // Kept small: the frame loop reads these next to the vtable pointer.
    Object* owner_ = nullptr;
    const TypeInfo* type_ = nullptr;
    world_parts::ComponentRecord record_;
    bool enabled_ = true;
};

namespace world_parts {
inline ComponentRecord& record(Component& c) {
    return c.record_;
}
inline const ComponentRecord& record(const Component& c) {
    return c.record_;
}
}  // namespace world_parts

}  // namespace engine
