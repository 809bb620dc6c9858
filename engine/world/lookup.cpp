/*
 * Both tag searches share one depth-first walk, parent before children, and differ in what their
 * visitor returns: true ends the walk, false carries it on.
 */
#include "engine/world/lookup.h"

namespace engine::world_parts {

namespace {
template <class Visit>
bool walk_active(const Object& o, Visit& visit) {
    // An inactive object ends the descent, so nothing below it is tested.
    if (!o.active_in_hierarchy()) return false;
    if (visit(o)) return true;
    for (const auto& child : o.children())
        if (walk_active(*child, visit)) return true;
    return false;
}
}  // namespace

// Null when no active object matches.
Object* find_with_tag(const Roots& roots, std::string_view tag) {
    const Object* found = nullptr;
    auto visit = [&](const Object& o) {
        if (o.tag() != tag) return false;
        found = &o;
        return true;
    };
    for (const auto& r : roots)
        if (walk_active(*r, visit)) break;
    return const_cast<Object*>(found);
}

std::vector<Object*> find_all_with_tag(const Roots& roots, std::string_view tag) {
    std::vector<Object*> out;
    auto visit = [&](const Object& o) {
        if (o.tag() == tag) out.push_back(const_cast<Object*>(&o));
        return false;
    };
    for (const auto& r : roots) walk_active(*r, visit);
    return out;
}

}  // namespace engine::world_parts
