#include "engine/component.h"

#include "engine/component_pool.h"
#include "engine/object.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace engine {

Component::~Component() {
    if (owner_ && owner_->world() &&
        (frame_slot_ != kNoSlot || physics_slot_ != kNoSlot || start_slot_ != kNoSlot ||
         routine_count_ > 0))
        owner_->world()->component_gone(*this);
}

void* Component::operator new(std::size_t size) {
    return component_pool::allocate(size);
}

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
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && owner_->world()) owner_->world()->refresh_component(*this);
}

World& Component::world() const {
    if (!owner_ || !owner_->world())
        throw MissingReference("component '" + type_name() + "' is not in a world");
    return *owner_->world();
}

void Component::call_later(std::string_view method, double seconds) {
    world().call_later(*this, method, seconds);
}

void Component::cancel_calls() {
    if (owner_ && owner_->world()) owner_->world()->cancel_calls(*this, std::nullopt);
}

void Component::cancel_calls(std::string_view method) {
    if (owner_ && owner_->world()) owner_->world()->cancel_calls(*this, method);
}

bool Component::is_call_pending(std::string_view method) const {
    return owner_ && owner_->world() && owner_->world()->is_call_pending(*this, method);
}

RoutineId Component::start_routine(Routine routine) {
    return world().start_routine(*this, std::move(routine));
}

void Component::stop_routine(RoutineId id) {
    if (owner_ && owner_->world()) owner_->world()->stop_routine(*this, id);
}

void Component::stop_routines() {
    if (owner_ && owner_->world()) owner_->world()->stop_routines(*this);
}

bool Component::call(std::string_view method, const MethodArg& arg) {
    const MethodInfo* m = type_->find_method(method);
    if (!m) return false;
    m->invoke(*this, arg);
    return true;
}

}  // namespace engine
