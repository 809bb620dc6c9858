// A frame's draws, prepared on the CPU: every visible renderer the view sees, as one model
// matrix per instance, sorted into batches that share a mesh and a material — so draw calls grow
// with distinct materials and shapes, not with objects. Storage is kept from frame to frame.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "engine/render/mesh_library.h"
#include "engine/render/view.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace engine::render {

struct Batch {
    std::uint32_t mesh;
    const Material* material;
    // Into instances().
    std::uint32_t first;
    std::uint32_t count;
    // Drawn blended, after every opaque batch.
    bool transparent;
};

class DrawList {
public:
    void build(std::span<Renderer* const> renderers, const View& view, MeshLibrary& meshes);
    std::span<const glm::mat4> instances() const { return sorted_; }
    // Opaque batches first.
    std::span<const Batch> batches() const { return batches_; }
    // The material drawn for a renderer without one.
    static const Material& fallback_material();

private:
    struct Item {
        bool transparent;
        std::uint32_t mesh;
        const Material* material;
        std::uint32_t instance;
    };
    std::vector<Item> items_;
    std::vector<glm::mat4> unsorted_;
    std::vector<glm::mat4> sorted_;
    std::vector<Batch> batches_;
};

}  // namespace engine::render
