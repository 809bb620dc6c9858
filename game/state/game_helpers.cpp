/*
 * Short forms of calls on the engine's settings, world and log, plus a tag search that also
 * reaches inactive objects. Nothing is cached here: each call asks the engine afresh, so a stored
 * key or a found object is current when returned. Pointers handed back are borrowed from the world
 * and can be null when nothing matches.
 */
#include "game/state/game_helpers.h"

#include "engine/log.h"
#include "engine/physics/rigid_body.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "game/state/game_log_items.h"

namespace game {

void set_all_shown(const std::vector<engine::Ref<engine::Object>>& objects, bool shown) {
    // Empty slots in the list are skipped, so one unset reference does not stop the rest.
    for (const auto& o : objects) set_shown_if_present(o, shown);
}

int stored_int(const char* key) {
    return engine::settings().get_int(key);
}
void store_int(const char* key, int value) {
    engine::settings().set_int(key, value);
}
float stored_float(const char* key) {
    return engine::settings().get_float(key);
}

void set_time_scale(float scale) {
    engine::world().time().set_time_scale(scale);
}

engine::Object* find_tagged(std::string_view tag) {
    return engine::world().find_with_tag(tag);
}

namespace {
// Depth first, the object before its children: a tagged parent wins over a tagged descendant, and
// an earlier sibling's whole subtree is searched before the next sibling.
engine::Object* find_in(engine::Object& o, std::string_view tag) {
    if (o.compare_tag(tag)) return &o;
    for (const auto& child : o.children())
        if (engine::Object* found = find_in(*child, tag)) return found;
    return nullptr;
}
}  // namespace

engine::Object* find_tagged_including_hidden(std::string_view tag) {
    for (const auto& root : engine::world().roots())
        if (engine::Object* found = find_in(*root, tag)) return found;
    return nullptr;
}

engine::RigidBody* rigid_body_of(engine::Object& object) {
    return object.get_component_in_parent<engine::RigidBody>();
}

void set_held(engine::Object& object, bool held) {
    if (auto* body = rigid_body_of(object)) body->set_kinematic(held);
}

void report_missing_element(std::string_view what, int index, std::size_t size) {
    engine::log().write(game::log_items::scene_data_missing,
                        std::string(what) + " has no entry " + std::to_string(index) +
                            " (it holds " + std::to_string(size) + ")");
}

}  // namespace game
