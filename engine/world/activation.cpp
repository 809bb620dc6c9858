// Every change of a component's stage, and its doomed mark, is made here (the table is in
// component_record.h).
#include "engine/world/activation.h"

#include "engine/object.h"
#include "engine/type_registry.h"
#include "engine/world/hook_guard.h"

namespace engine::world_parts {

namespace {
bool should_be_live(const Component& c) {
    return c.enabled() && c.object().active_in_hierarchy() && !record(c).doomed;
}
}  // namespace

void Activation::component_added(Component& c) {
    if (c.type().has_on_frame) frame_list_.add(c);
    if (c.type().has_on_physics_step) physics_list_.add(c);
    if (!record(c).created() && c.object().active_in_hierarchy()) activate(c);
}

void Activation::component_changed(Component& c) {
    if (c.object().active_in_hierarchy() && c.enabled())
        activate(c);
    else
        deactivate(c);
}

void Activation::object_changed(Object& object) {
    const bool parent_active = object.parent() ? object.parent()->active_in_hierarchy() : true;
    object.update_hierarchy_flags(parent_active);
    follow_activity(object);
}

// It reads the flags afresh at each component, so hooks that switch objects on or off midway
// are obeyed.
void Activation::follow_activity(Object& object) {
    const auto& components = object.components();
    if (!object.active_in_hierarchy()) {
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component& c = *components[i];
            deactivate(c);
            // Routines belong to the active object; hiding it ends them for good.
            routines_.stop_all(c);
        }
    } else {
        for (std::size_t i = 0; i < components.size(); ++i) activate(*components[i]);
    }
    const auto& children = object.children();
    for (std::size_t i = 0; i < children.size(); ++i) follow_activity(*children[i]);
}

void Activation::activate(Component& c) {
    ComponentRecord& r = record(c);
    if (!c.object().active_in_hierarchy() || r.doomed || closed_) return;
    if (r.stage == Stage::Fresh) {
        r.stage = Stage::Idle;
        guarded(c, "on_create", [&] { c.on_create(); });
    }
    // on_create may have switched it or its object off.
    if (!should_be_live(c)) return;
    if (r.stage == Stage::Idle) {
        r.stage = Stage::Waiting;
        start_queue_.join(c, time_.frame_count());
    } else if (r.stage == Stage::Stopped) {
        r.stage = Stage::Running;
    } else {
        return;
    }
    guarded(c, "on_enable", [&] { c.on_enable(); });
}

void Activation::deactivate(Component& c) {
    ComponentRecord& r = record(c);
    if (!r.live() || should_be_live(c)) return;
    // A Waiting component stays queued; the start phase drops it unless it is back by then.
    r.stage = r.stage == Stage::Running ? Stage::Stopped : Stage::Idle;
    guarded(c, "on_disable", [&] { c.on_disable(); });
}

void Activation::run_start_phase() {
    if (start_queue_.empty()) return;
    // Only what was queued before this frame began: whatever this frame makes, in a physics
    // step, a contact, an input listener or a start hook, starts in the next one.
    start_queue_.take_due(time_.frame_count(), [](Component& c) {
        ComponentRecord& r = record(c);
        if (r.stage != Stage::Waiting) return;  // disabled since: queued again at its enable
        r.stage = Stage::Running;
        guarded(c, "on_start", [&] { c.on_start(); });
    });
}

bool Activation::doom(Component& c) {
    ComponentRecord& r = record(c);
    if (r.doomed) return false;
    r.doomed = true;
    return true;
}

void Activation::tear_down(Component& c) {
    ComponentRecord& r = record(c);
    r.doomed = true;
    const bool was_live = r.live();
    const bool was_created = r.created();
    r.stage = Stage::Gone;
    if (was_live) guarded(c, "on_disable", [&] { c.on_disable(); });
    if (was_created) guarded(c, "on_destroy", [&] { c.on_destroy(); });
    forget(c);
}

void Activation::forget(Component& c) {
    start_queue_.leave(c);
    frame_list_.remove(c);
    physics_list_.remove(c);
    calls_.drop(c);
    routines_.stop_all(c);
}

}  // namespace engine::world_parts
