// steps, start, frame hooks, timed calls, routines, deferred destruction, scene switches) and
// enforces the lifecycle rules. Depends on objects, components, time and the scene manager.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/signal.h"
#include "engine/time.h"

namespace engine {

class Template;

// What the World calls for each fixed step, after the components' on_physics_step hooks.
class PhysicsSystem {
public:
    virtual ~PhysicsSystem() = default;
    // Advances the simulation by `dt` seconds and raises contact callbacks.
    virtual void step(double dt) = 0;
    // The object is about to be freed: forget everything kept about it.
    virtual void forget(Object&) {}
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world the game runs in: the most recently made one that is still alive.
    static World* current();
    // Runs for every world made from now on, when it is made: how modules (input, UI, physics)
    // attach themselves to worlds. Process-wide, like the type registry.
    static void add_extension(std::function<void(World&)> extension);
    // Raised each frame right after the time step, before physics: input and pointer events.
    Signal<>& frame_started() { return frame_started_; }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }

    // ---- objects
    // A new empty object, active, under `parent` or as a root.
    Object& create_object(std::string name, Object* parent = nullptr);
    // Takes over built trees (scene content or copies) and runs their create/enable hooks in
    // order, after every tree is in place so hooks can find the others.
    void adopt(std::vector<std::unique_ptr<Object>> roots);
    Object& adopt(std::unique_ptr<Object> root, Object* parent = nullptr);
    // Copies a tree with its components' current field values; references into the copied tree
    // are pointed at the copy. The copy's create/enable hooks have run when this returns.
    Object& instantiate(const Object& original, Object* parent = nullptr);
    Object& instantiate(const Object& original, const glm::vec3& position,
                        const glm::quat& rotation, Object* parent = nullptr);
    Object& instantiate(const Template& source, Object* parent = nullptr);
    Object& instantiate(const Template& source, const glm::vec3& position,
                        const glm::quat& rotation, Object* parent = nullptr);
    // Destroyed at the end of the frame, children first; references read empty afterwards.
    void destroy(Object& object);
    void destroy(Component& component);
    // The object's root survives scene switches.
    void keep_across_scenes(Object& object);

    const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }
    // An object by path "/Root/child" or "Root/child", active or not.
    Object* find(std::string_view path) const;
    // First active object with the tag, in scene order.
    Object* find_with_tag(std::string_view tag) const;
    std::vector<Object*> find_all_with_tag(std::string_view tag) const;
    // First component of the type on an active object, in scene order.
    template <class T>
    T* find_first() const;
    template <class T>
    std::vector<T*> find_all() const;

    // ---- messages and focus
    // Calls the named method on every component of the object that has one.
    void send_message(Object& object, std::string_view method, const MethodArg& arg = {});
    // Raises on_focus on every live component.
    void notify_focus(bool focused);

    // ---- the frame
    void tick(double real_seconds);
    void set_physics(std::unique_ptr<PhysicsSystem> physics);
    PhysicsSystem* physics() const { return physics_.get(); }

    // Runs `body` as a hook of `component`: an escaping exception is logged with the object,
    // the component and the hook, and swallowed.
    template <class F>
    void guarded(const Component& component, std::string_view hook, F&& body);
    static void report_hook_failure(const Component& component, std::string_view hook,
                                    const char* what);

    // ---- used by components and objects
    void call_later(Component& c, std::string_view method, double seconds);
    void cancel_calls(const Component& c, std::optional<std::string_view> method);
    bool is_call_pending(const Component& c, std::string_view method) const;
    RoutineId start_routine(Component& c, Routine routine);
    void stop_routine(const Component& c, RoutineId id);
    void stop_routines(const Component& c);
    void refresh_activation(Object& object);
    void refresh_component(Component& component);
    void component_added(Component& component);
    void component_gone(Component& component);
    std::unique_ptr<Object> detach_root(Object& root);
    void attach_root(std::unique_ptr<Object> root);

    // Builds the scene now in place of the current one (start-up, tests); throws on bad content.
    void replace_scene(SceneContent content);

private:
    struct TimedCall {
        Ref<Component> target;
        const Component* owner;
        std::string method;
        double due;
        std::uint64_t seq;
        std::uint64_t frame;
    };
    struct RoutineEntry {
        RoutineId id;
        const Component* owner;
        Routine::Handle handle;
        double target = 0;
        std::uint64_t began_frame = 0;
        bool running = false;
        bool stopped = false;
    };

    void run_physics_steps();
    void run_start_phase();
    void join_start_queue(Component& c);
    void leave_start_queue(Component& c);
    void run_frame_hooks();
    void run_timed_calls();
    void run_routines();
    void run_destruction();
    void activate_tree(Object& object);
    void activate_component(Component& c);
    void deactivate_component(Component& c);
    void begin_wait(RoutineEntry& r);
    bool wait_over(RoutineEntry& r);
    void resume(RoutineEntry& r);
    void finish_routine(RoutineEntry& r);
    void destroy_now(Object& object);
    void destroy_component_now(Component& c);
    // on_disable when live, on_destroy when created, then the world lets go of it.
    void tear_down(Component& c);
    void free_object(Object& object);
    void destroy_all(bool keep_survivors);
    void register_tree(Object& object);
    std::unique_ptr<Object> clone_tree(const Object& original);

    Time time_;
    double physics_accumulator_ = 0;
    std::vector<std::unique_ptr<Object>> roots_;
    // The components visited for one hook, in creation order. A removal leaves a hole (the list
    // may be being walked); holes are closed before the next walk.
    struct HookList {
        std::vector<Component*> items;
        std::uint32_t Component::*slot;
        bool has_holes = false;
    };
    static void add_to(HookList& list, Component& c);
    static void remove_from(HookList& list, Component& c);
    static void close_holes(HookList& list);
    HookList frame_list_{{}, &Component::frame_slot_};
    HookList physics_list_{{}, &Component::physics_slot_};
    // Raw pointers: component_gone takes a component out before it is freed.
    struct QueuedStart {
        Component* component;
        std::uint64_t frame;  // the frame it was queued in
    };
    // Each queued component knows its slot, so leaving is O(1); a leaver leaves a hole that the
    // start phase closes.
    std::vector<QueuedStart> start_queue_;
    std::vector<TimedCall> timed_calls_;
    std::vector<TimedCall> due_calls_;
    std::uint64_t next_call_seq_ = 0;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    RoutineId next_routine_id_ = 0;
    std::vector<Ref<Object>> pending_destroy_;
    std::vector<Ref<Component>> pending_component_destroy_;
    std::unique_ptr<PhysicsSystem> physics_;
    SceneManager scenes_;
    Signal<> frame_started_;
    World* previous_current_ = nullptr;
    std::uint64_t focus_listener_ = 0;
    bool tearing_down_ = false;
};

// The current world; throws MissingReference when there is none.
World& world();

template <class F>
void World::guarded(const Component& component, std::string_view hook, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        report_hook_failure(component, hook, e.what());
    } catch (...) {
        report_hook_failure(component, hook, "unknown exception");
    }
}

namespace world_detail {
template <class T, class Visit>
bool visit_active(const Object& o, Visit& visit) {
    if (!o.active_in_hierarchy()) return false;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()))
            if (visit(*t)) return true;
    for (const auto& child : o.children())
        if (visit_active<T>(*child, visit)) return true;
    return false;
}
}  // namespace world_detail

template <class T>
T* World::find_first() const {
    T* found = nullptr;
    auto visit = [&](T& t) {
        found = &t;
        return true;
    };
    for (const auto& r : roots_)
        if (world_detail::visit_active<T>(*r, visit)) break;
    return found;
}

template <class T>
std::vector<T*> World::find_all() const {
    std::vector<T*> out;
    auto visit = [&](T& t) {
        out.push_back(&t);
        return false;
    };
    for (const auto& r : roots_) world_detail::visit_active<T>(*r, visit);
    return out;
}

}  // namespace engine
