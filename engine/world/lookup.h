// Finding objects and components among a world's roots: by path, by tag, by component type.
// Part of the World (see engine/world.h); depends on the object header.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/object.h"

namespace engine::world_parts {

using Roots = std::vector<std::unique_ptr<Object>>;

// First active object with the tag, in scene order.
Object* find_with_tag(const Roots& roots, std::string_view tag);
std::vector<Object*> find_all_with_tag(const Roots& roots, std::string_view tag);

// Calls visit(T&) for each T on an active object in scene order, until it returns true.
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

template <class T>
T* find_first(const Roots& roots) {
    T* found = nullptr;
    auto visit = [&](T& t) {
        found = &t;
        return true;
    };
    for (const auto& r : roots)
        if (visit_active<T>(*r, visit)) break;
    return found;
}

template <class T>
std::vector<T*> find_all(const Roots& roots) {
    std::vector<T*> out;
    auto visit = [&](T& t) {
        out.push_back(&t);
        return false;
    };
    for (const auto& r : roots) visit_active<T>(*r, visit);
    return out;
}

}  // namespace engine::world_parts
