// A camera: what the world is seen through, and which camera is the main one. It looks along
// its object's forward axis (local +z), with the object's up as the screen's up. Depends on the
// component core.
#pragma once

#include <cstddef>
#include <string>

#include "engine/component.h"

namespace engine {

class World;

class Camera : public Component {
public:
    // Marked as the main camera.
    bool main = false;
    // Vertical, in degrees.
    float field_of_view = 60.0f;
    // Drawn orthographically (top-down maps) instead of in perspective.
    bool orthographic = false;
    // Half the view's height in world units when drawn orthographically.
    float orthographic_size = 5.0f;
    // Nothing nearer or further than these, in world units along the view, is drawn.
    float near_clip = 0.3f;
    float far_clip = 1000.0f;
    // Cameras draw in increasing depth order.
    float depth = 0.0f;

    template <class V>
    void describe(V& v) {
        v.field("main", main);
        v.field("field_of_view", field_of_view);
        v.field("orthographic", orthographic);
        v.field("orthographic_size", orthographic_size);
        v.field("near_clip", near_clip);
        v.field("far_clip", far_clip);
        v.field("depth", depth);
        v.check("near_clip", [this] {
            return near_clip > 0 ? std::string()
                                 : "a distance above 0, found " + std::to_string(near_clip);
        });
        v.check("far_clip", [this] {
            return far_clip > near_clip
                       ? std::string()
                       : "a distance beyond near_clip (" + std::to_string(near_clip) + "), found " +
                             std::to_string(far_clip);
        });
    }

    // The first camera marked main, enabled and on an object active in hierarchy, in scene
    // order of the current world; nullptr when there is none.
    static Camera* main_camera();
    static Camera* main_camera(const World& world);

    Camera() = default;
    ~Camera() override;
    // Cameras enabled on active objects are listed per world (draw_registry.h), so the renderer
    // finds the main one without walking the tree when only one is marked.
    void on_enable() override;
    void on_disable() override;

private:
    friend class DrawRegistry;
    World* listed_in_ = nullptr;
    std::size_t list_index_ = 0;
};

}  // namespace engine
