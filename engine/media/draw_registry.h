// Per world, what the desktop renderer draws: the Renderers and Cameras enabled on active
// objects and the attached light sources. Kept by the components themselves as they are enabled,
// disabled, destroyed or freed, so reading them costs nothing per object each frame.
#pragma once

#include <span>

namespace engine {

class Camera;
class LightSource;
class Renderer;
class World;

// In no particular order; valid until a renderer is enabled, disabled or freed.
std::span<Renderer* const> listed_renderers(const World& world);
std::span<Camera* const> listed_cameras(const World& world);
std::span<const LightSource* const> listed_light_sources(const World& world);

// What the components call.
class DrawRegistry {
public:
    static void add(Renderer& renderer, World& world);
    static void remove(Renderer& renderer);
    static void add(Camera& camera, World& world);
    static void remove(Camera& camera);

    // A world's lists, in its slot (World::slot): they go with the world, and whatever is still
    // listed then (a light source outliving its world) is let go.
    struct Lists;

private:
    template <class T>
    static void add_listed(T& item, World& world);
    template <class T>
    static void remove_listed(T& item);
    static void release(Lists& lists);
};

}  // namespace engine
