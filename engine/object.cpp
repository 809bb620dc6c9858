/*
 * Implements the object tree and the transforms that follow it. A parent owns its children and a
 * world owns its roots, while links upwards are plain pointers; changes that concern the world are
 * passed on through WorldLinks. Transforms store local values and cache the world pose, which is
 * derived from the parent's on demand and forgotten down the subtree when a local value changes.
 */
#include "engine/object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/world.h"
#include "engine/world/world_links.h"

namespace engine {

// Only the changed transform's version goes up; descendants lose their cached pose but keep their
// version.
void Transform::touched() {
    ++version_;
    forget_world_pose();
}

void Transform::forget_world_pose() const {
    world_known_ = false;
    // Stops at children whose pose is already unknown. This relies on no known pose lying below
    // such a child, so a derived pose must always be built on its parent's.
    for (const auto& child : owner_->children())
        if (child->transform().world_known_) child->transform().forget_world_pose();
}

// Needs a parent. Only the parent's own scale stretches the offset: with an unrotated parent at x
// = 10 and scale 2, a local x of 1 lands at 12. A grandparent's scale acts on the parent's
// position, not directly on this offset.
void Transform::derive_world_pose() const {
    const Transform& pt = owner_->parent()->transform();
    const glm::quat parent_rotation = pt.rotation();
    world_position_ = pt.position() + parent_rotation * (pt.scale_ * position_);
    world_rotation_ = parent_rotation * rotation_;
    world_known_ = true;
    ++derivations_;
}

void Transform::set_local_position(const glm::vec3& p) {
    position_ = p;
    touched();
}

void Transform::set_local_rotation(const glm::quat& r) {
    // Kept at unit length so that products of rotations down the tree do not bring in scaling.
    rotation_ = glm::normalize(r);
    touched();
}

void Transform::set_local_scale(const glm::vec3& s) {
    scale_ = s;
    touched();
}

glm::vec3 Transform::transform_point(const glm::vec3& local) const {
    return position() + rotation() * (scale_ * local);
}

void Transform::set_position(const glm::vec3& world_position) {
    const Object* parent = owner_->parent();
    if (!parent) {
        set_local_position(world_position);
        return;
    }
    const Transform& pt = parent->transform();
    const glm::vec3 s = pt.local_scale();
    // Undoes derive_world_pose step by step: for a world x of 12 under an unrotated parent at 10
    // with scale 2, the offset is 2 and the local x becomes 1.
    const glm::vec3 local = glm::inverse(pt.rotation()) * (world_position - pt.position());
    // A zero scale cannot be undone; keep the unscaled offset then.
    set_local_position(glm::vec3(s.x != 0 ? local.x / s.x : local.x,
                                 s.y != 0 ? local.y / s.y : local.y,
                                 s.z != 0 ? local.z / s.z : local.z));
}

void Transform::set_rotation(const glm::quat& world_rotation) {
    const Object* parent = owner_->parent();
    set_local_rotation(parent ? glm::inverse(parent->transform().rotation()) * world_rotation
                              : world_rotation);
}

void Transform::set_pose(const glm::vec3& world_position, const glm::quat& world_rotation) {
    set_position(world_position);
    set_rotation(world_rotation);
}

Object::Object(std::string name) : name_(std::move(name)) {}

Object::~Object() {
    // Components go before children, last added first, so none outlives what it points into.
    while (!components_.empty()) components_.pop_back();
    while (!children_.empty()) children_.pop_back();
}

void Object::set_active(bool active) {
    if (active_self_ == active) return;
    active_self_ = active;
    if (world_) WorldLinks::object_activity_changed(*world_, *this);
}

void Object::set_parent(Object* parent, bool keep_world_pose) {
    if (parent == parent_) return;
    // A cycle would leave objects owning each other and make path() recurse without end. The
    // refusals here all come before the object is detached, so they leave the tree as it was.
    if (parent == this || (parent && is_ancestor_of(*parent)))
        throw std::invalid_argument("cannot parent \"" + path() + "\" under itself");
    if (parent && parent->world_ != world_)
        throw std::invalid_argument("cannot parent \"" + path() +
                                    "\" under an object of another world");
    // Read before detaching, because the world pose depends on the old parent.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();

    // Owns the object between the two places; without an owner here, detaching would destroy it.
    std::unique_ptr<Object> self;
    if (parent_)
        self = parent_->detach_child(*this);
    else if (world_)
        self = WorldLinks::detach_root(*world_, *this);
    else
        throw std::logic_error("a root object outside any world is owned by its holder");

    link_parent(parent);
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        WorldLinks::attach_root(*world_, std::move(self));

    // Must follow the relinking, since set_pose converts through the new parent. Without
    // keep_world_pose the local values stay and the object moves to wherever the new parent puts
    // them.
    if (keep_world_pose) transform_.set_pose(position, rotation);
    // Whether an object is active also depends on its ancestors, so a new parent can change it
    // while active_self_ stays the same.
    if (world_) WorldLinks::object_activity_changed(*world_, *this);
}

std::unique_ptr<Object> Object::detach_child(Object& child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) throw std::logic_error("not a child");
    // Ownership is moved out before the erase, which would otherwise delete the child. The
    // remaining children keep their order.
    std::unique_ptr<Object> out = std::move(*it);
    children_.erase(it);
    out->link_parent(nullptr);
    return out;
}

Object* Object::find_child(std::string_view name) const {
    // Among children of the same name, the first in order is found.
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        // Empty parts are skipped, so "a//b" and "/a/b/" mean the same as "a/b", and an empty path
        // gives this object itself.
        if (!part.empty()) {
            at = at->find_child(part);
            if (!at) return nullptr;
        }
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Object*>(at);
}

Object* find_in_roots(const std::vector<std::unique_ptr<Object>>& roots, std::string_view path) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // The first root with a matching name decides: if the rest of the path is not found under it,
    // later roots of that name are not tried.
    for (const auto& r : roots)
        if (r->name() == first)
            return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
    return nullptr;
}

std::string Object::path() const {
    // Gives paths such as "/Car/Wheel", a form find_in_roots accepts. A name that itself contains
    // a slash cannot be found again this way.
    return parent_ ? parent_->path() + "/" + name_ : "/" + name_;
}

bool Object::is_ancestor_of(const Object& other) const {
    // Starts at the parent, so an object is not its own ancestor; set_parent tests that case
    // separately.
    for (const Object* o = other.parent_; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

Component& Object::add_component(const TypeInfo& type) {
    std::unique_ptr<Component> c = type.create();
    // The type and, in attach, the owner are set before the world hears of the component.
    c->type_ = &type;
    Component& added = attach(std::move(c));
    if (world_) WorldLinks::component_added(*world_, added);
    return added;
}

Component& Object::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    components_.push_back(std::move(component));
    ++component_set_epoch_;
    return *components_.back();
}

Component* Object::find_component(std::string_view type_name) const {
    for (const auto& c : components_)
        if (c->type_name() == type_name) return c.get();
    return nullptr;
}

void Object::set_world_recursive(World* world) {
    world_ = world;
    for (auto& c : children_) c->set_world_recursive(world);
}

void Object::update_hierarchy_flags(bool parent_active) {
    // Outside a world nothing is active. The result is handed down, so an object with active_self_
    // set is still inactive below an inactive parent. world_ must be up to date before this runs.
    active_in_hierarchy_ = world_ && parent_active && active_self_;
    for (auto& c : children_) c->update_hierarchy_flags(active_in_hierarchy_);
}

}  // namespace engine
