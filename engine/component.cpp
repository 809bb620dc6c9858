/*
 * Forwards a component's requests to the world that holds its object, where timed calls and
 * routines are kept and reached through WorldLinks. Requests that create something go through
 * world() and throw MissingReference outside a world; cancelling, stopping and asking do nothing
 * there, or answer false. Calls by name take another path, through the reflected type.
 */
#include "engine/component.h"

#include "engine/component_pool.h"
#include "engine/object.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "engine/world/world_links.h"

namespace engine {

Component::~Component() {
    if (owner_ && owner_->world() && record_.listed())
        WorldLinks::component_freed(*owner_->world(), *this);
}

void* Component::operator new(std::size_t size) {
    return component_pool::allocate(size);
}

// Component's destructor is virtual, so `size` is that of the most derived type, which release()
// needs to find the block's size class.
void Component::operator delete(void* block, std::size_t size) noexcept {
    component_pool::release(block, size);
}

Transform& Component::transform() const {
    return owner_->transform();
}

const std::string& Component::type_name() const {
    return type_->name;
}

void Component::set_enabled(bool enabled) {
    // Setting the same value again sends no notification.
    if (enabled_ == enabled) return;
    // Stored before the world is told, so the notification finds the new value in enabled().
    enabled_ = enabled;
    if (owner_ && owner_->world()) WorldLinks::component_enabled_changed(*owner_->world(), *this);
}

World& Component::world() const {
    if (!owner_ || !owner_->world())
        throw MissingReference("component '" + type_name() + "' is not in a world");
    return *owner_->world();
}

void Component::call_later(std::string_view method, double seconds) {
    WorldLinks::timed_calls(world()).add(*this, method, seconds);
}

void Component::cancel_calls() {
    // Without a method name, the cancel covers this component's calls to every method.
    if (owner_ && owner_->world())
        WorldLinks::timed_calls(*owner_->world()).cancel(*this, std::nullopt);
}

void Component::cancel_calls(std::string_view method) {
    if (owner_ && owner_->world()) WorldLinks::timed_calls(*owner_->world()).cancel(*this, method);
}

bool Component::is_call_pending(std::string_view method) const {
    return owner_ && owner_->world() &&
           WorldLinks::timed_calls(*owner_->world()).is_pending(*this, method);
}

RoutineId Component::start_routine(Routine routine) {
    return WorldLinks::routines(world()).start(*this, std::move(routine));
}

void Component::stop_routine(RoutineId id) {
    if (owner_ && owner_->world()) WorldLinks::routines(*owner_->world()).stop(*this, id);
}

void Component::stop_routines() {
    if (owner_ && owner_->world()) WorldLinks::routines(*owner_->world()).stop_all(*this);
}

bool Component::call(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = type_->find_method(method);
    if (!m) return false;
    m->invoke(*this, arg);
    return true;
}

}  // namespace engine
