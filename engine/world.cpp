#include "engine/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/template.h"
#include "engine/type_registry.h"

namespace engine {

namespace {
World* g_current = nullptr;
// Times are sums of frame deltas; this absorbs their rounding when a wait is due exactly.
constexpr double kTimeEpsilon = 1e-7;
// An upper bound on fixed steps per frame, so a huge time scale cannot stall the loop.
constexpr int kMaxPhysicsStepsPerFrame = 64;
}  // namespace

World* World::current() {
    return g_current;
}

namespace {
std::vector<std::function<void(World&)>>& extensions() {
    static std::vector<std::function<void(World&)>> all;
    return all;
}
}  // namespace

void World::add_extension(std::function<void(World&)> extension) {
    extensions().push_back(std::move(extension));
}

World& world() {
    if (!g_current) throw MissingReference("there is no world");
    return *g_current;
}

World::World() : scenes_(*this) {
    focus_listener_ = app().add_focus_listener([this](bool focused) { notify_focus(focused); });
    previous_current_ = g_current;
    g_current = this;
    for (const auto& extend : extensions()) extend(*this);
}

World::~World() {
    app().remove_focus_listener(focus_listener_);
    tearing_down_ = true;
    destroy_all(false);
    for (auto& r : routines_)
        if (r->handle) r->handle.destroy();
    routines_.clear();
    if (g_current == this) g_current = previous_current_;
}

void World::report_hook_failure(const Component& component, std::string_view hook,
                                const char* what) {
    log().write(log_items::hook_failed, "exception in " + std::string(hook) + " of component '" +
                                            component.type_name() + "' on object \"" +
                                            component.object().path() + "\": " + what);
}

// ---------------------------------------------------------------- objects

Object& World::create_object(std::string name, Object* parent) {
    return adopt(std::make_unique<Object>(std::move(name)), parent);
}

void World::register_tree(Object& object) {
    object.world_ = this;
    for (auto& c : object.components_) component_added(*c);
    for (auto& child : object.children_) register_tree(*child);
}

void World::adopt(std::vector<std::unique_ptr<Object>> roots) {
    std::vector<Object*> added;
    for (auto& r : roots) {
        if (!r) continue;
        register_tree(*r);
        added.push_back(r.get());
        roots_.push_back(std::move(r));
    }
    for (Object* o : added) o->update_hierarchy_flags(true);
    for (Object* o : added) activate_tree(*o);
}

Object& World::adopt(std::unique_ptr<Object> root, Object* parent) {
    if (parent && parent->world_ != this)
        throw std::invalid_argument("the parent is not in this world");
    Object& o = *root;
    register_tree(o);
    o.parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));
    o.update_hierarchy_flags(parent ? parent->active_in_hierarchy_ : true);
    activate_tree(o);
    return o;
}

std::unique_ptr<Object> World::detach_root(Object& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) throw std::logic_error("not a root of this world");
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void World::attach_root(std::unique_ptr<Object> root) {
    root->parent_ = nullptr;
    roots_.push_back(std::move(root));
}

std::unique_ptr<Object> World::clone_tree(const Object& original) {
    RefRemap map;
    std::vector<std::pair<const Component*, Component*>> copies;
    std::function<std::unique_ptr<Object>(const Object&)> copy = [&](const Object& from) {
        auto to = std::make_unique<Object>(from.name_);
        to->tag_ = from.tag_;
        to->layer_ = from.layer_;
        to->active_self_ = from.active_self_;
        to->transform_.set_local_position(from.transform_.local_position());
        to->transform_.set_local_rotation(from.transform_.local_rotation());
        to->transform_.set_local_scale(from.transform_.local_scale());
        map[&from] = to.get();
        for (const auto& c : from.components_) {
            const TypeInfo& type = c->type();
            std::unique_ptr<Component> made = type.create();
            made->type_ = &type;
            made->enabled_ = c->enabled_;
            if (type.copy_fields) type.copy_fields(*c, *made);
            map[c.get()] = made.get();
            copies.emplace_back(c.get(), &to->attach(std::move(made)));
        }
        for (const auto& child : from.children_) {
            auto made = copy(*child);
            made->parent_ = to.get();
            to->children_.push_back(std::move(made));
        }
        return to;
    };
    std::unique_ptr<Object> root = copy(original);
    for (auto& [from, to] : copies)
        if (to->type().remap) to->type().remap(*to, map);
    return root;
}

Object& World::instantiate(const Object& original, Object* parent) {
    return adopt(clone_tree(original), parent);
}

Object& World::instantiate(const Object& original, const glm::vec3& position,
                           const glm::quat& rotation, Object* parent) {
    std::unique_ptr<Object> copy = clone_tree(original);
    // Placed before it is adopted, so its create/enable hooks already see the final pose.
    copy->parent_ = parent;
    copy->transform_.set_pose(position, rotation);
    copy->parent_ = nullptr;
    return adopt(std::move(copy), parent);
}

Object& World::instantiate(const Template& source, Object* parent) {
    return instantiate(source.root(), parent);
}

Object& World::instantiate(const Template& source, const glm::vec3& position,
                           const glm::quat& rotation, Object* parent) {
    return instantiate(source.root(), position, rotation, parent);
}

void World::destroy(Object& object) {
    if (object.world_ != this) throw std::invalid_argument("the object is not in this world");
    if (object.destroying_) return;
    object.destroying_ = true;
    pending_destroy_.emplace_back(object);
}

void World::destroy(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    pending_component_destroy_.emplace_back(component);
}

void World::keep_across_scenes(Object& object) {
    Object* root = &object;
    while (root->parent_) root = root->parent_;
    root->keep_across_scenes_ = true;
}

Object* World::find(std::string_view path) const {
    return find_in_roots(roots_, path);
}

namespace {
template <class Visit>
bool walk_active(const Object& o, Visit& visit) {
    if (!o.active_in_hierarchy()) return false;
    if (visit(o)) return true;
    for (const auto& child : o.children())
        if (walk_active(*child, visit)) return true;
    return false;
}
}  // namespace

Object* World::find_with_tag(std::string_view tag) const {
    const Object* found = nullptr;
    auto visit = [&](const Object& o) {
        if (o.tag() != tag) return false;
        found = &o;
        return true;
    };
    for (const auto& r : roots_)
        if (walk_active(*r, visit)) break;
    return const_cast<Object*>(found);
}

std::vector<Object*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<Object*> out;
    auto visit = [&](const Object& o) {
        if (o.tag() == tag) out.push_back(const_cast<Object*>(&o));
        return false;
    };
    for (const auto& r : roots_) walk_active(*r, visit);
    return out;
}

// ---------------------------------------------------------------- activation

void World::refresh_activation(Object& object) {
    const bool parent_active = object.parent_ ? object.parent_->active_in_hierarchy_ : true;
    object.update_hierarchy_flags(parent_active);
    activate_tree(object);
}

// Brings every component of the subtree in line with its object's current activity. It reads
// the flags afresh at each component, so hooks that switch objects on or off midway are obeyed.
void World::activate_tree(Object& object) {
    if (!object.active_in_hierarchy_) {
        for (std::size_t i = 0; i < object.components_.size(); ++i) {
            Component& c = *object.components_[i];
            deactivate_component(c);
            // Routines belong to the active object; hiding it ends them for good.
            if (c.routine_count_ > 0) stop_routines(c);
        }
    } else {
        for (std::size_t i = 0; i < object.components_.size(); ++i)
            activate_component(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) activate_tree(*object.children_[i]);
}

void World::refresh_component(Component& c) {
    if (c.owner_->active_in_hierarchy_ && c.enabled_)
        activate_component(c);
    else
        deactivate_component(c);
}

void World::activate_component(Component& c) {
    if (!c.owner_->active_in_hierarchy_ || c.destroying_ || tearing_down_) return;
    if (!c.created_) {
        c.created_ = true;
        guarded(c, "on_create", [&] { c.on_create(); });
    }
    if (c.enabled_ && !c.live_ && c.owner_->active_in_hierarchy_ && !c.destroying_) {
        c.live_ = true;
        if (!c.started_) join_start_queue(c);
        guarded(c, "on_enable", [&] { c.on_enable(); });
    }
}

void World::deactivate_component(Component& c) {
    if (!c.live_) return;
    if (c.enabled_ && c.owner_->active_in_hierarchy_ && !c.destroying_) return;
    c.live_ = false;
    guarded(c, "on_disable", [&] { c.on_disable(); });
}

void World::component_added(Component& c) {
    c.owner_->world_ = this;
    if (c.type_->has_on_frame) add_to(frame_list_, c);
    if (c.type_->has_on_physics_step) add_to(physics_list_, c);
    if (!c.created_ && c.owner_->active_in_hierarchy_) activate_component(c);
}

void World::add_to(HookList& list, Component& c) {
    if (c.*list.slot != Component::kNoSlot) return;
    c.*list.slot = static_cast<std::uint32_t>(list.items.size());
    list.items.push_back(&c);
}

void World::remove_from(HookList& list, Component& c) {
    if (c.*list.slot == Component::kNoSlot) return;
    list.items[c.*list.slot] = nullptr;
    c.*list.slot = Component::kNoSlot;
    list.has_holes = true;
}

void World::close_holes(HookList& list) {
    if (!list.has_holes) return;
    std::erase(list.items, nullptr);
    for (std::size_t i = 0; i < list.items.size(); ++i)
        list.items[i]->*list.slot = static_cast<std::uint32_t>(i);
    list.has_holes = false;
}

void World::component_gone(Component& c) {
    leave_start_queue(c);
    remove_from(frame_list_, c);
    remove_from(physics_list_, c);
    std::erase_if(timed_calls_, [&](const TimedCall& t) { return t.owner == &c; });
    if (c.routine_count_ > 0) stop_routines(c);
}

// ---------------------------------------------------------------- messages

void World::send_message(Object& object, std::string_view method, const MethodArg& arg) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        const MethodInfo* m = c.type().find_method(method);
        if (!m) continue;
        guarded(c, method, [&] { m->invoke(c, arg); });
    }
}

void World::notify_focus(bool focused) {
    std::vector<Ref<Component>> live;
    std::function<void(Object&)> collect = [&](Object& o) {
        for (auto& c : o.components_)
            if (c->live_) live.emplace_back(*c);
        for (auto& child : o.children_) collect(*child);
    };
    for (auto& r : roots_) collect(*r);
    for (auto& ref : live)
        if (Component* c = ref.get(); c && c->live_)
            guarded(*c, "on_focus", [&] { c->on_focus(focused); });
}

// ---------------------------------------------------------------- timed calls

void World::call_later(Component& c, std::string_view method, double seconds) {
    if (!c.type().find_method(method)) {
        log().write(log_items::timed_call_unknown,
                    "call_later: component '" + c.type_name() + "' on \"" + c.object().path() +
                        "\" has no method '" + std::string(method) + "'");
        return;
    }
    timed_calls_.push_back({Ref<Component>(c), &c, std::string(method),
                            time_.time() + std::max(0.0, seconds), next_call_seq_++,
                            time_.frame_count()});
}

void World::cancel_calls(const Component& c, std::optional<std::string_view> method) {
    auto matches = [&](const TimedCall& t) {
        return t.owner == &c && (!method || t.method == *method);
    };
    std::erase_if(timed_calls_, matches);
    // Calls already taken out for this frame's batch are cancelled too.
    for (auto& t : due_calls_)
        if (matches(t)) t.target.reset();
}

bool World::is_call_pending(const Component& c, std::string_view method) const {
    return std::any_of(timed_calls_.begin(), timed_calls_.end(),
                       [&](const TimedCall& t) { return t.owner == &c && t.method == method; });
}

void World::run_timed_calls() {
    if (timed_calls_.empty()) return;
    const double now = time_.time() + kTimeEpsilon;
    const auto frame = time_.frame_count();
    due_calls_.clear();
    auto is_due = [&](const TimedCall& t) { return t.due <= now && t.frame < frame; };
    for (auto& t : timed_calls_)
        if (is_due(t)) due_calls_.push_back(std::move(t));
    std::erase_if(timed_calls_,
                  [&](const TimedCall& t) { return t.target.get() == nullptr || is_due(t); });
    std::sort(due_calls_.begin(), due_calls_.end(), [](const TimedCall& a, const TimedCall& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (auto& t : due_calls_) {
        Component* c = t.target.get();
        if (!c || c->destroying_) continue;
        const MethodInfo* m = c->type().find_method(t.method);
        guarded(*c, t.method, [&] { m->invoke(*c, {}); });
    }
    due_calls_.clear();
}

// ---------------------------------------------------------------- routines

void start_routine_by_call(Component& owner, Routine routine) {
    owner.start_routine(std::move(routine));
}

RoutineId World::start_routine(Component& c, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!c.owner_->active_in_hierarchy_ || c.destroying_) {
        log().write(log_items::routine_not_started,
                    "routine not started: object \"" + c.object().path() + "\" is inactive");
        h.destroy();
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = ++next_routine_id_;
    entry->owner = &c;
    entry->handle = h;
    RoutineEntry& r = *entry;
    routines_.push_back(std::move(entry));
    ++c.routine_count_;
    resume(r);
    return r.id;
}

void World::resume(RoutineEntry& r) {
    r.running = true;
    r.handle.resume();
    r.running = false;
    auto& promise = r.handle.promise();
    if (promise.error) {
        const std::exception_ptr error = std::exchange(promise.error, nullptr);
        guarded(*r.owner, "routine", [&] { std::rethrow_exception(error); });
        finish_routine(r);
        return;
    }
    if (r.stopped || r.handle.done()) {
        finish_routine(r);
        return;
    }
    begin_wait(r);
}

void World::begin_wait(RoutineEntry& r) {
    const RoutineWait& w = r.handle.promise().wait;
    r.began_frame = time_.frame_count();
    if (w.kind == RoutineWait::Kind::GameSeconds)
        r.target = time_.time() + w.seconds;
    else if (w.kind == RoutineWait::Kind::RealSeconds)
        r.target = time_.real_time() + w.seconds;
}

bool World::wait_over(RoutineEntry& r) {
    if (time_.frame_count() <= r.began_frame) return false;
    RoutineWait& w = r.handle.promise().wait;
    switch (w.kind) {
        case RoutineWait::Kind::NextFrame:
            return true;
        case RoutineWait::Kind::GameSeconds:
            return time_.time() + kTimeEpsilon >= r.target;
        case RoutineWait::Kind::RealSeconds:
            return time_.real_time() + kTimeEpsilon >= r.target;
        case RoutineWait::Kind::Until: {
            bool over = false;
            bool failed = true;
            guarded(*r.owner, "routine condition", [&] {
                over = !w.condition || w.condition();
                failed = false;
            });
            if (failed) {
                finish_routine(r);
                return false;
            }
            return over;
        }
    }
    return false;
}

void World::finish_routine(RoutineEntry& r) {
    if (!r.handle) return;
    if (r.running) {
        r.stopped = true;  // destroyed once it is back from its resume
        return;
    }
    r.handle.destroy();
    r.handle = {};
    r.stopped = true;
    // The owner may already be gone when this runs from its own teardown.
    const_cast<Component*>(r.owner)->routine_count_--;
}

void World::stop_routine(const Component& c, RoutineId id) {
    for (auto& r : routines_)
        if (r->id == id && r->owner == &c) finish_routine(*r);
}

void World::stop_routines(const Component& c) {
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i]->owner == &c) finish_routine(*routines_[i]);
}

void World::run_routines() {
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& r = *routines_[i];
        if (!r.handle || r.stopped || r.running) continue;
        if (wait_over(r) && r.handle && !r.stopped) resume(r);
    }
    std::erase_if(routines_, [](const auto& r) { return !r->handle; });
}

// ---------------------------------------------------------------- the frame

void World::set_physics(std::unique_ptr<PhysicsSystem> physics) {
    physics_ = std::move(physics);
}

void World::tick(double real_seconds) {
    time_.begin_frame(real_seconds);
    frame_started_.emit();
    run_physics_steps();
    run_start_phase();
    run_frame_hooks();
    run_timed_calls();
    run_routines();
    run_destruction();
    scenes_.end_of_frame();
}

void World::run_physics_steps() {
    physics_accumulator_ += time_.delta();
    int steps = 0;
    while (physics_accumulator_ + kTimeEpsilon >= Time::kFixedDelta &&
           steps < kMaxPhysicsStepsPerFrame) {
        physics_accumulator_ -= Time::kFixedDelta;
        ++steps;
        time_.set_in_physics_step(true);
        close_holes(physics_list_);
        const std::size_t count = physics_list_.items.size();
        for (std::size_t i = 0; i < count; ++i) {
            Component* c = physics_list_.items[i];
            if (c && c->live_ && c->started_)
                guarded(*c, "on_physics_step", [&] { c->on_physics_step(); });
        }
        if (physics_) physics_->step(Time::kFixedDelta);
        time_.set_in_physics_step(false);
    }
    if (steps == kMaxPhysicsStepsPerFrame) physics_accumulator_ = 0;
}

void World::run_start_phase() {
    if (start_queue_.empty()) return;
    // Only what was queued before this frame began starts now: whatever this frame makes, in
    // a physics step, a contact, an input listener or a start hook, starts in the next one.
    const std::uint64_t frame = time_.frame_count();
    const std::size_t count = start_queue_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = start_queue_[i].component;
        if (!c || start_queue_[i].frame >= frame) continue;
        leave_start_queue(*c);
        if (c->started_ || !c->live_) continue;  // queued again at its next enable
        c->started_ = true;
        guarded(*c, "on_start", [&] { c->on_start(); });
    }
    std::erase_if(start_queue_, [](const QueuedStart& q) { return q.component == nullptr; });
    for (std::size_t i = 0; i < start_queue_.size(); ++i)
        start_queue_[i].component->start_slot_ = static_cast<std::uint32_t>(i);
}

void World::join_start_queue(Component& c) {
    if (c.start_slot_ != Component::kNoSlot) return;
    c.start_slot_ = static_cast<std::uint32_t>(start_queue_.size());
    start_queue_.push_back({&c, time_.frame_count()});
}

void World::leave_start_queue(Component& c) {
    if (c.start_slot_ == Component::kNoSlot) return;
    start_queue_[c.start_slot_].component = nullptr;
    c.start_slot_ = Component::kNoSlot;
}

void World::run_frame_hooks() {
    close_holes(frame_list_);
    const std::vector<Component*>& list = frame_list_.items;
    const std::size_t count = list.size();
    // Components are scattered on the heap; fetching a few ahead hides most of the miss cost.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) __builtin_prefetch(list[i + kAhead]);
        Component* c = list[i];
        if (c && c->live_ && c->started_) guarded(*c, "on_frame", [&] { c->on_frame(); });
    }
}

// ---------------------------------------------------------------- destruction

void World::run_destruction() {
    // Destroy hooks may destroy more; those go in this same pass.
    while (!pending_destroy_.empty() || !pending_component_destroy_.empty()) {
        std::vector<Ref<Component>> components;
        components.swap(pending_component_destroy_);
        for (auto& ref : components)
            if (Component* c = ref.get()) destroy_component_now(*c);
        std::vector<Ref<Object>> objects;
        objects.swap(pending_destroy_);
        for (auto& ref : objects)
            if (Object* o = ref.get()) {
                destroy_now(*o);
                free_object(*o);
            }
    }
}

void World::destroy_now(Object& object) {
    object.destroying_ = true;
    for (std::size_t i = 0; i < object.children_.size(); ++i) destroy_now(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) tear_down(*object.components_[i]);
    if (physics_) physics_->forget(object);
}

void World::tear_down(Component& c) {
    c.destroying_ = true;
    if (c.live_) {
        c.live_ = false;
        guarded(c, "on_disable", [&] { c.on_disable(); });
    }
    if (c.created_) guarded(c, "on_destroy", [&] { c.on_destroy(); });
    component_gone(c);
}

void World::destroy_component_now(Component& c) {
    tear_down(c);
    auto& list = c.owner_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void World::free_object(Object& object) {
    std::unique_ptr<Object> owned =
        object.parent_ ? object.parent_->detach_child(object) : detach_root(object);
    owned.reset();
}

void World::destroy_all(bool keep_survivors) {
    std::vector<Object*> doomed;
    for (auto& r : roots_)
        if (!keep_survivors || !r->keep_across_scenes_) doomed.push_back(r.get());
    for (Object* o : doomed) destroy_now(*o);
    // One pass over the roots instead of a search per root: a scene switch frees thousands.
    const std::unordered_set<const Object*> gone(doomed.begin(), doomed.end());
    std::vector<std::unique_ptr<Object>> freed;
    std::erase_if(roots_, [&](std::unique_ptr<Object>& r) {
        if (!gone.count(r.get())) return false;
        freed.push_back(std::move(r));
        return true;
    });
    freed.clear();
}

void World::replace_scene(SceneContent content) {
    destroy_all(true);
    adopt(std::move(content.roots));
}

}  // namespace engine
