/*
 * Trees enter the world in a fixed order: their components are registered, the root gets its
 * owner, the activity flags are refreshed, and follow_activity then brings every component in
 * line. Both adopt overloads start with register_tree. copy_tree builds a tree outside any world,
 * which has to go through adopt before its components are listed or hooked. detach_root and
 * attach_root only move ownership out of and into roots_, without calling on activation.
 */
#include "engine/world/adoption.h"

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/object.h"
#include "engine/type_registry.h"
#include "engine/world/activation.h"

namespace engine::world_parts {

void Adoption::register_tree(Object& object) {
    object.world_ = &world_;
    for (auto& c : object.components_) activation_.component_added(*c);
    for (auto& child : object.children_) register_tree(*child);
}

void Adoption::adopt(std::vector<std::unique_ptr<Object>> roots) {
    // Raw pointers, since a hook may adopt more roots and make roots_ reallocate; the objects
    // themselves do not move.
    std::vector<Object*> added;
    for (auto& r : roots) {
        if (!r) continue;
        register_tree(*r);
        added.push_back(r.get());
        roots_.push_back(std::move(r));
    }
    // All flags come first: with trees A and B both switched on, a hook in A that looks B up
    // already finds it active, which a single loop would not give.
    for (Object* o : added) o->update_hierarchy_flags(true);
    for (Object* o : added) activation_.follow_activity(*o);
}

Object& Adoption::adopt(std::unique_ptr<Object> root, Object* parent) {
    if (parent && parent->world_ != &world_)
        throw std::invalid_argument("the parent is not in this world");
    // Taken before the move below empties root.
    Object& o = *root;
    register_tree(o);
    o.link_parent(parent);
    if (parent)
        parent->children_.push_back(std::move(root));
    else
        roots_.push_back(std::move(root));
    o.update_hierarchy_flags(parent ? parent->active_in_hierarchy_ : true);
    activation_.follow_activity(o);
    return o;
}

std::unique_ptr<Object> Adoption::detach_root(Object& root) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &root; });
    if (it == roots_.end()) throw std::logic_error("not a root of this world");
    std::unique_ptr<Object> out = std::move(*it);
    roots_.erase(it);
    return out;
}

void Adoption::attach_root(std::unique_ptr<Object> root) {
    root->link_parent(nullptr);
    roots_.push_back(std::move(root));
}

std::unique_ptr<Object> Adoption::copy_tree(const Object& original) {
    // Filled while building and used afterwards: a field on the root may point at a child whose
    // copy does not exist yet when copy_fields runs.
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
            // A newly made component starts at Fresh, so the copy gets its own on_create even when
            // the original is Running.
            std::unique_ptr<Component> made = type.create();
            made->type_ = &type;
            made->enabled_ = c->enabled_;
            if (type.copy_fields) type.copy_fields(*c, *made);
            map[c.get()] = made.get();
            copies.emplace_back(c.get(), &to->attach(std::move(made)));
        }
        for (const auto& child : from.children_) {
            auto made = copy(*child);
            made->link_parent(to.get());
            to->children_.push_back(std::move(made));
        }
        return to;
    };
    std::unique_ptr<Object> root = copy(original);
    for (auto& [from, to] : copies)
        if (to->type().remap) to->type().remap(*to, map);
    return root;
}

}  // namespace engine::world_parts
