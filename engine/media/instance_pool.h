// A fixed set of drawn pieces for an effect (particles, marks): plain objects with a Renderer of
// one shape and material, under a holder at the world's root, so they stay where they were put
// while the effect's own object moves on. Made once; reused piece by piece, never grown, so an
// effect allocates nothing after it is made. Depends on the component core and Renderer.
#pragma once

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/media/renderer.h"
#include "engine/ref.h"

namespace engine {

class Object;
class World;

class InstancePool {
public:
    InstancePool() = default;
    InstancePool(const InstancePool&) = delete;
    InstancePool& operator=(const InstancePool&) = delete;
    ~InstancePool() { destroy(); }

    // Makes `count` hidden pieces of `shape` (size 1: a piece is sized by its scale) in `world`,
    // under a root named `name`. Does nothing when it has its pieces already.
    void make(World& world, const std::string& name, std::size_t count, Shape shape,
              const Asset<Material>& material);
    // The pieces are there: made, and their holder not destroyed (a scene switch takes it).
    bool ready() const;
    std::size_t size() const { return ready() ? pieces_.size() : 0; }
    Renderer& piece(std::size_t i) const { return *pieces_[i]; }
    // Shows a piece at a pose and scale.
    void place(std::size_t i, const glm::vec3& position, const glm::quat& rotation,
               const glm::vec3& scale) const;
    void hide(std::size_t i) const { pieces_[i]->visible = false; }
    void hide_all() const;
    void destroy();

private:
    Ref<Object> holder_;
    World* world_ = nullptr;
    std::vector<Renderer*> pieces_;
};

}  // namespace engine
