// The World: owns a scene's objects and runs the frame (time, input, physics steps, start
// phase, frame hooks, timed calls, routines, deferred destruction, scene switches) by the
// lifecycle rules. This is the header the rest of the code includes; each concern lives in a
// part of its own under engine/world/ (adoption, lookup, activation with the hook lists and
// the start queue, messages, timed calls, routines, destruction, the modules' per-world
// slots). Depends on objects, components, time and the scene manager.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene_manager.h"
#include "engine/signal.h"
#include "engine/time.h"
#include "engine/world/activation.h"
#include "engine/world/adoption.h"
#include "engine/world/destruction.h"
#include "engine/world/hook_guard.h"
#include "engine/world/lookup.h"
#include "engine/world/messages.h"
#include "engine/world/routines.h"
#include "engine/world/slots.h"
#include "engine/world/timed_calls.h"

namespace engine {

class Template;
class WorldLinks;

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

    // ---- module state (world/slots.h)
    // What a module keeps for this world, one T per world: made on first use (from the World
    // when T is made from one) and destroyed with the World, after its objects.
    template <class T>
    T& slot() {
        if constexpr (std::is_constructible_v<T, World&>)
            return slots_.get_or_make<T>(*this);
        else
            return slots_.get_or_make<T>();
    }
    // The module's state if it was made; nullptr before.
    template <class T>
    T* find_slot() const {
        return slots_.find<T>();
    }

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    SceneManager& scenes() { return scenes_; }

    // ---- objects (world/adoption.h, world/destruction.h)
    // A new empty object, active, under `parent` or as a root.
    Object& create_object(std::string name, Object* parent = nullptr);
    // Takes over built trees (scene content or copies) and runs their create/enable hooks in
    // order, after every tree is in place so hooks can find the others.
    void adopt(std::vector<std::unique_ptr<Object>> roots) { adoption_.adopt(std::move(roots)); }
    Object& adopt(std::unique_ptr<Object> root, Object* parent = nullptr) {
        return adoption_.adopt(std::move(root), parent);
    }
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
    void destroy(Component& component) { destruction_.request(component); }
    // The object's root survives scene switches.
    void keep_across_scenes(Object& object);
    // Builds the scene now in place of the current one (start-up, tests); throws on bad content.
    void replace_scene(SceneContent content);

    // ---- lookup (world/lookup.h)
    const std::vector<std::unique_ptr<Object>>& roots() const { return adoption_.roots(); }
    // An object by path "/Root/child" or "Root/child", active or not.
    Object* find(std::string_view path) const { return find_in_roots(roots(), path); }
    // First active object with the tag, in scene order.
    Object* find_with_tag(std::string_view tag) const {
        return world_parts::find_with_tag(roots(), tag);
    }
    std::vector<Object*> find_all_with_tag(std::string_view tag) const {
        return world_parts::find_all_with_tag(roots(), tag);
    }
    // First component of the type on an active object, in scene order.
    template <class T>
    T* find_first() const {
        return world_parts::find_first<T>(roots());
    }
    template <class T>
    std::vector<T*> find_all() const {
        return world_parts::find_all<T>(roots());
    }

    // ---- messages and focus (world/messages.h)
    // Calls the named method on every component of the object that has one.
    void send_message(Object& object, std::string_view method, const MethodArg& arg = {}) {
        world_parts::Messages::send(object, method, arg);
    }
    // Raises on_focus on every live component.
    void notify_focus(bool focused) { messages_.notify_focus(roots(), focused); }

    // ---- the frame
    void tick(double real_seconds);
    void set_physics(std::unique_ptr<PhysicsSystem> physics);
    PhysicsSystem* physics() const { return physics_.get(); }

    // Runs `body` as a hook of `component`: an escaping exception is logged with the object,
    // the component and the hook, and swallowed (world/hook_guard.h).
    template <class F>
    void guarded(const Component& component, std::string_view hook, F&& body) {
        engine::guarded(component, hook, std::forward<F>(body));
    }
    static void report_hook_failure(const Component& component, std::string_view hook,
                                    const char* what) {
        engine::report_hook_failure(component, hook, what);
    }

private:
    friend class WorldLinks;

    void run_physics_steps();
    void run_frame_hooks();

    // First, so the modules' state outlives everything else the World holds.
    world_parts::Slots slots_;
    Time time_;
    double physics_accumulator_ = 0;
    world_parts::TimedCalls timed_calls_{time_};
    world_parts::Routines routines_{time_};
    world_parts::Activation activation_{time_, timed_calls_, routines_};
    world_parts::Adoption adoption_{*this, activation_};
    world_parts::Destruction destruction_{activation_, adoption_};
    world_parts::Messages messages_;
    std::unique_ptr<PhysicsSystem> physics_;
    SceneManager scenes_;
    Signal<> frame_started_;
    World* previous_current_ = nullptr;
    std::uint64_t focus_listener_ = 0;
};

// The current world; throws MissingReference when there is none.
World& world();

}  // namespace engine
