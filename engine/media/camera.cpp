/*
 * Finds the main camera by walking the world's object tree depth first and taking the first match;
 * without a given world it searches the current one.
 */
#include "engine/media/camera.h"

#include "engine/world.h"

namespace engine {

namespace {
Camera* first_main(const Object& o) {
    // An inactive object ends the search of its whole branch. Otherwise its own components come
    // before its children.
    if (!o.active_in_hierarchy()) return nullptr;
    for (const auto& c : o.components())
        if (auto* camera = dynamic_cast<Camera*>(c.get());
            camera && camera->main && camera->enabled())
            return camera;
    for (const auto& child : o.children())
        if (Camera* found = first_main(*child)) return found;
    return nullptr;
}
}  // namespace

Camera* Camera::main_camera(const World& w) {
    for (const auto& root : w.roots())
        if (Camera* found = first_main(*root)) return found;
    return nullptr;
}

Camera* Camera::main_camera() {
    const World* w = World::current();
    return w ? main_camera(*w) : nullptr;
}

}  // namespace engine
