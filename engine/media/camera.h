// A camera: what the world is seen through, and which camera is the main one. Depends on the
// component core.
#pragma once

#include "engine/component.h"

namespace engine {

class World;

class Camera : public Component {
public:
    // Marked as the main camera.
    bool main = false;
    // Vertical, in degrees.
    float field_of_view = 60.0f;
    // Half the view's height in world units when drawn orthographically (top-down).
    float orthographic_size = 5.0f;
    // Cameras draw in increasing depth order.
    float depth = 0.0f;

    template <class V>
    void describe(V& v) {
        v.field("main", main);
        v.field("field_of_view", field_of_view);
        v.field("orthographic_size", orthographic_size);
        v.field("depth", depth);
    }

    // The first camera marked main, enabled and on an object active in hierarchy, in scene
    // order of the current world; nullptr when there is none.
    static Camera* main_camera();
    static Camera* main_camera(const World& world);
};

}  // namespace engine
