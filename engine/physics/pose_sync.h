// What the physics world last saw of an object's place, so a move made by a script can be told
// from the physics world's own writes. Depends on the engine's objects.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Object;
}

namespace engine::physics {

// The world pose of an object. A root object is compared by its transform's version alone; a
// child by its world pose, since its parents may move it without touching its own transform,
// unless its kept world pose shows that nothing above it has moved.
struct PoseSync {
    std::uint64_t version = 0;
    std::uint64_t world_stamp = 0;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    const Object* parent = nullptr;

    void record(const Object& object);
    bool changed(const Object& object) const;
};

// The local pose of an object under an ancestor: the versions of the transforms between them,
// which only grow, so their sum changes whenever one of them is written.
struct ChainSync {
    std::uint64_t versions = 0;
    const Object* parent = nullptr;

    void record(const Object& object, const Object& ancestor);
    bool changed(const Object& object, const Object& ancestor) const;
};

}  // namespace engine::physics
