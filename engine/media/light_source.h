// Lights that components cast for the renderer: a component that owns a LightSource attaches it
// to its world and fills in its spot lights when asked, once a frame. The engine core keeps
// the list; the desktop renderer reads it (draw_registry.h). Depends on glm and Color.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/color.h"

namespace engine {

class World;

// A cone of light, in world space.
struct SpotLight {
    glm::vec3 position{0.0f};
    // Where the cone points; need not be normalised.
    glm::vec3 direction{0, 0, 1};
    Color color{1, 1, 1, 1};
    float intensity = 1.0f;
    // World units; the light fades out towards it.
    float range = 20.0f;
    // The cone's full opening, in degrees.
    float angle = 40.0f;
};

class LightSource {
public:
    LightSource() = default;
    // Detaches itself, so a source never outlives its place in the list.
    virtual ~LightSource();
    LightSource(const LightSource&) = delete;
    LightSource& operator=(const LightSource&) = delete;

    // Appends the lights it casts this frame (none while its owner is inactive).
    virtual void add_spot_lights(std::vector<SpotLight>& out) const = 0;

    // Listed in the world until detached; attaching again moves it.
    void attach(World& world);
    void detach();
    const World* attached_to() const { return world_; }

private:
    friend class DrawRegistry;
    World* world_ = nullptr;
};

}  // namespace engine
