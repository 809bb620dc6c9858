// A stretch of ground of its own under the cars: ice, cleared road, a snowdrift. A trigger
// volume (a collider on the same object) with the surface a car drives on while its body
// overlaps it. Depends on the engine core and the ground surface.
#pragma once

#include "engine/component.h"
#include "engine/scene_data_check.h"
#include "platform/drive/surface.h"

namespace drive {

class SurfaceArea : public engine::Component {
public:
    Surface surface;

    template <class V>
    void describe(V& v) {
        v.field("grip", surface.grip);
        v.field("snow", surface.snow);
        v.check("grip", [this] { return Surface::grip_problem(surface.grip); });
    }
    // Catches an area without a trigger volume, which no car would ever notice.
    static void check_scene_data(const SurfaceArea& area, engine::SceneDataCheck& check);
};

}  // namespace drive
