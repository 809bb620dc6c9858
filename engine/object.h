// Scene objects: name, tag, layer, active flag, transform with parent and ordered children, and
// an ordered list of components. Objects own their children and components; the World owns the
// root objects. Depends on glm and the reference and component headers.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {

class World;
class Object;
struct TypeInfo;
namespace world_parts {
class Activation;
class Adoption;
class Destruction;
}  // namespace world_parts

// Position, rotation and scale relative to the parent; world values are derived on demand and
// kept until this transform or one above it changes, as scripts and the physics world read a
// child's world pose many times a step.
class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    const glm::vec3& local_position() const { return position_; }
    const glm::quat& local_rotation() const { return rotation_; }
    const glm::vec3& local_scale() const { return scale_; }
    void set_local_position(const glm::vec3& p);
    void set_local_rotation(const glm::quat& r);
    void set_local_scale(const glm::vec3& s);

    glm::vec3 position() const;
    glm::quat rotation() const;
    void set_position(const glm::vec3& world_position);
    void set_rotation(const glm::quat& world_rotation);
    void set_pose(const glm::vec3& world_position, const glm::quat& world_rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    // Maps a point from this transform's local space to world space.
    glm::vec3 transform_point(const glm::vec3& local) const;

    // Raised by every write, so systems that mirror the pose (physics) can tell a script move.
    std::uint64_t version() const { return version_; }
    // Under a parent: 0 while the world pose is not kept, else a number that changes each time
    // it is worked out again. While it and version() hold, nothing above has moved either.
    std::uint64_t world_pose_stamp() const { return world_known_ ? derivations_ : 0; }

    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

private:
    friend class Object;

    void touched();
    // The kept world pose of this transform and everything below it no longer holds (its
    // pose or its parent changed). A kept pose below one not kept cannot be, so the walk stops
    // at those.
    void forget_world_pose() const;
    void derive_world_pose() const;

    Object* owner_;
    glm::vec3 position_{0.0f};
    glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale_{1.0f};
    std::uint64_t version_ = 0;
    // Under a parent only; a root's world pose is its local one.
    mutable glm::vec3 world_position_{0.0f};
    mutable glm::quat world_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool world_known_ = false;
    mutable std::uint64_t derivations_ = 0;
};

class Object : public Referenceable {
public:
    explicit Object(std::string name = "Object");
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer) { layer_ = layer; }

    bool active_self() const { return active_self_; }
    // It and all its parents are active, and it is in a world.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Runs enable/disable hooks of the whole subtree as its activity changes.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    Object* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    Object& child(std::size_t i) const { return *children_[i]; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    // Moves this object under `parent` (nullptr: to the world's roots), keeping its world pose
    // when asked. Both must be in the same world.
    void set_parent(Object* parent, bool keep_world_pose = true);
    // Direct child with this name (inactive ones too).
    Object* find_child(std::string_view name) const;
    // Descendant by a relative path "a/b/c" (inactive ones too).
    Object* find(std::string_view path) const;
    // "/Root/a/b": the path from the root, as references in content files are written.
    std::string path() const;
    bool is_ancestor_of(const Object& other) const;

    // Adds a registered component type; its hooks run at once when the object is active.
    template <class T>
    T& add_component();
    Component& add_component(const TypeInfo& type);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // On this object or the nearest parent that has one.
    template <class T>
    T* get_component_in_parent() const;
    // On this object or its descendants, depth first; inactive descendants only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    Component* find_component(std::string_view type_name) const;

    World* world() const { return world_; }
    bool is_destroying() const { return destroying_; }
    // Set on a root by World::keep_across_scenes.
    bool kept_across_scenes() const { return keep_across_scenes_; }

    // Changes whenever any object gains or loses a component, so a cache of what an object's
    // components can hear (the physics world keeps one per collider) knows when to look again.
    static std::uint64_t component_set_epoch() { return component_set_epoch_; }

private:
    friend class World;
    friend class TreeBuilder;
    friend class world_parts::Activation;
    friend class world_parts::Adoption;
    friend class world_parts::Destruction;

    Component& attach(std::unique_ptr<Component> component);
    // Every change of parent goes through here, so kept world poses below follow it.
    void link_parent(Object* parent) {
        parent_ = parent;
        transform_.forget_world_pose();
    }
    std::unique_ptr<Object> detach_child(Object& child);
    void set_world_recursive(World* world);
    void update_hierarchy_flags(bool parent_active);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool destroying_ = false;
    bool keep_across_scenes_ = false;
    Transform transform_{*this};
    Object* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    static inline std::uint64_t component_set_epoch_ = 1;
};

// Inline, as they are read many times a step and mostly find the pose kept.
inline glm::vec3 Transform::position() const {
    if (!owner_->parent()) return position_;
    if (!world_known_) derive_world_pose();
    return world_position_;
}

inline glm::quat Transform::rotation() const {
    if (!owner_->parent()) return rotation_;
    if (!world_known_) derive_world_pose();
    return world_rotation_;
}

// The object at "/Root/child" (or "Root/child") among these roots, active or not; nullptr when
// the path leads to none.
Object* find_in_roots(const std::vector<std::unique_ptr<Object>>& roots, std::string_view path);

template <class T>
T* Object::get_component() const {
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::get_component_in_parent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
}

template <class T>
T* Object::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_ && world_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (const auto& child : children_)
        if (T* t = child->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_in_hierarchy_ && world_) return out;
    for (T* t : get_components<T>()) out.push_back(t);
    for (const auto& child : children_)
        for (T* t : child->get_components_in_children<T>(include_inactive)) out.push_back(t);
    return out;
}

}  // namespace engine

#include "engine/type_registry.h"

template <class T>
T& engine::Object::add_component() {
    return static_cast<T&>(add_component(TypeRegistry::instance().require<T>()));
}
