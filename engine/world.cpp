// The World itself: the current world, extensions, the frame order and the objects' entry
// points; every concern it runs is a part under engine/world/.
#include "engine/world.h"

#include <stdexcept>

#include "engine/application.h"
#include "engine/template.h"
#include "engine/world/time_epsilon.h"
#include "engine/world/world_links.h"

namespace engine {

namespace {
World* g_current = nullptr;
// An upper bound on fixed steps per frame, so a huge time scale cannot stall the loop.
constexpr int kMaxPhysicsStepsPerFrame = 64;

// A function-local static is built on first use, so extensions can be added during static
// initialization whatever the order of the source files.
std::vector<std::function<void(World&)>>& extensions() {
    static std::vector<std::function<void(World&)>> all;
    return all;
}
}  // namespace

World* World::current() {
    return g_current;
}

// Takes effect for worlds constructed later; existing ones are not extended. Extensions run in the
// order they were added, which modules rely on when one must connect to a signal before another.
void World::add_extension(std::function<void(World&)> extension) {
    extensions().push_back(std::move(extension));
}

// For callers that cannot go on without a world; World::current returns null instead of throwing.
World& world() {
    if (!g_current) throw MissingReference("there is no world");
    return *g_current;
}

World::World() : scenes_(*this) {
    focus_listener_ = app().add_focus_listener([this](bool focused) { notify_focus(focused); });
    previous_current_ = g_current;
    // Set before the extensions run, so they can already reach this world through world(). The
    // world it displaces is remembered and becomes current again when this one is destroyed.
    g_current = this;
    for (const auto& extend : extensions()) extend(*this);
}

World::~World() {
    // Removed first, so no focus change reaches a world that is being taken apart.
    app().remove_focus_listener(focus_listener_);
    activation_.close();
    destruction_.destroy_all(false);
    // Restored last, so code run by the destruction above still finds this world if it was
    // current. A world that is not current leaves the pointer alone.
    if (g_current == this) g_current = previous_current_;
}

// ---------------------------------------------------------------- objects

Object& World::create_object(std::string name, Object* parent) {
    return adopt(std::make_unique<Object>(std::move(name)), parent);
}

Object& World::instantiate(const Object& original, Object* parent) {
    return adopt(world_parts::Adoption::copy_tree(original), parent);
}

Object& World::instantiate(const Object& original, const glm::vec3& position,
                           const glm::quat& rotation, Object* parent) {
    std::unique_ptr<Object> copy = world_parts::Adoption::copy_tree(original);
    // Placed before it is adopted, so its create/enable hooks already see the final pose.
    copy->link_parent(parent);
    // The parent is linked just around this call and unlinked again, because adopt receives the
    // parent separately and makes the lasting link itself.
    copy->transform_.set_pose(position, rotation);
    copy->link_parent(nullptr);
    return adopt(std::move(copy), parent);
}

Object& World::instantiate(const Template& source, Object* parent) {
    return instantiate(source.root(), parent);
}

Object& World::instantiate(const Template& source, const glm::vec3& position,
                           const glm::quat& rotation, Object* parent) {
    return instantiate(source.root(), position, rotation, parent);
}

// Only files a request; tick carries it out after the hooks, timed calls and routines, so pointers
// to the object stay usable until then.
void World::destroy(Object& object) {
    if (object.world_ != this) throw std::invalid_argument("the object is not in this world");
    destruction_.request(object);
}

// The mark goes on the root, so keeping a nested object keeps the whole tree it belongs to.
void World::keep_across_scenes(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->keep_across_scenes_ = true;
}

void World::replace_scene(SceneContent content) {
    // Must come before the adoption, or the new scene's roots would be among the objects this call
    // goes through.
    destruction_.destroy_all(true);
    adopt(std::move(content.roots));
}

// ---------------------------------------------------------------- the frame

void World::set_physics(std::unique_ptr<PhysicsSystem> physics) {
    physics_ = std::move(physics);
    // Destruction holds a plain pointer to the physics system, so it has to be renewed whenever
    // the system is replaced; a null system leaves it without a listener.
    destruction_.set_listener(physics_.get());
}

// The order is a contract between phases. Time advances first because the physics steps read its
// delta, and frame_started comes before physics so input and clicks act on the same frame's steps.
// Destruction follows everything that may request it, and scene work closes the frame, when no
// hook of this frame is still running.
void World::tick(double real_seconds) {
    time_.begin_frame(real_seconds);
    frame_started_.emit();
    run_physics_steps();
    activation_.run_start_phase();
    run_frame_hooks();
    timed_calls_.run_due();
    routines_.run();
    destruction_.run();
    scenes_.end_of_frame();
}

void World::run_physics_steps() {
    // Unused time carries over: a frame worth 2.5 fixed steps runs two and leaves half a step for
    // the next frame. The epsilon in the loop condition lets a sum that rounding left just short
    // still count as a full step.
    physics_accumulator_ += time_.delta();
    int steps = 0;
    while (physics_accumulator_ + world_parts::kTimeEpsilon >= Time::kFixedDelta &&
           steps < kMaxPhysicsStepsPerFrame) {
        physics_accumulator_ -= Time::kFixedDelta;
        ++steps;
        time_.set_in_physics_step(true);
        const std::vector<Component*>& list = activation_.physics_list().compacted();
        // Fixed before the loop, so components appended by a hook wait for the next step. Access
        // by index also stays valid if the list's storage moves.
        const std::size_t count = list.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = list[i];
            // Checked at each component's turn, since an earlier hook in the same pass may have
            // removed or stopped it.
            if (c && world_parts::record(*c).stage == world_parts::Stage::Running)
                guarded(*c, "on_physics_step", [&] { c->on_physics_step(); });
        }
        // Runs after the hooks, so the simulation sees what they changed in this same step.
        if (physics_) physics_->step(Time::kFixedDelta);
        time_.set_in_physics_step(false);
    }
    // Reaching the cap drops the backlog instead of carrying it over. A frame worth 100 steps runs
    // 64 and forgets the other 36, so simulated time falls behind game time.
    if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = 0;
}

void World::run_frame_hooks() {
    const std::vector<Component*>& list = activation_.frame_list().compacted();
    const std::size_t count = list.size();
    // Components are scattered on the heap; fetching a few ahead hides most of the miss cost.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        // The bound keeps the index inside the list: with 10 entries, only i = 0 and 1 prefetch. A
        // null entry does no harm, as a prefetch never faults.
        if (i + kAhead < count) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (c && world_parts::record(*c).stage == world_parts::Stage::Running)
            guarded(*c, "on_frame", [&] { c->on_frame(); });
    }
}

// ---------------------------------------------------------------- links

void WorldLinks::object_activity_changed(World& world, Object& object) {
    world.activation_.object_changed(object);
}

void WorldLinks::component_enabled_changed(World& world, Component& component) {
    world.activation_.component_changed(component);
}

void WorldLinks::component_added(World& world, Component& component) {
    world.activation_.component_added(component);
}

void WorldLinks::component_freed(World& world, Component& component) {
    // Drops the activation lists' pointer to the component, which would otherwise dangle once its
    // memory is gone.
    world.activation_.forget(component);
}

std::unique_ptr<Object> WorldLinks::detach_root(World& world, Object& root) {
    // Ownership of the tree passes to the caller, who must keep it or hand it back through
    // attach_root; dropping the pointer destroys the tree.
    return world.adoption_.detach_root(root);
}

void WorldLinks::attach_root(World& world, std::unique_ptr<Object> root) {
    world.adoption_.attach_root(std::move(root));
}

world_parts::TimedCalls& WorldLinks::timed_calls(World& world) {
    return world.timed_calls_;
}

world_parts::Routines& WorldLinks::routines(World& world) {
    return world.routines_;
}

// Routines started by a reflected call (reflect.h) go through the component.
void start_routine_by_call(Component& owner, Routine routine) {
    owner.start_routine(std::move(routine));
}

}  // namespace engine
