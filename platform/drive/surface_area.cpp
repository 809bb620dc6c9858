/*
 * Passes an area once any one collider on its object is a trigger, and reports a problem when none
 * is.
 */
#include "platform/drive/surface_area.h"

#include "engine/object.h"
#include "engine/physics/collider.h"

namespace drive {

void SurfaceArea::check_scene_data(const SurfaceArea& area, engine::SceneDataCheck& check) {
    for (const engine::Collider* c : area.object().get_components<engine::Collider>())
        if (c->is_trigger()) return;
    check.report("", "expected a trigger collider on the surface area's object");
}

}  // namespace drive
