// A frame's draws, prepared on the CPU: every visible renderer the view sees, as one model
// matrix per instance, grouped into batches that share a mesh and a material — so draw calls
// grow with distinct materials and shapes, not with objects. Grouping is a counting sort over a
// small table of batch keys, and all storage is kept from frame to frame.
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

// What goes first: solid shapes, then the flat ones that usually lie under them (the ground,
// so most of it is hidden by the depth test before it is shaded), then the see-through ones.
enum class DrawOrder : std::uint8_t { Solid, Flat, Transparent };

// Where an instance lies in the world: the centre and half extents of its box.
struct InstanceBounds {
    glm::vec3 centre;
    glm::vec3 half;
};

struct Batch {
    DrawOrder order;
    std::uint32_t mesh;
    const Material* material;
    // Into instances().
    std::uint32_t first;
    std::uint32_t count;
};

class DrawList {
public:
    void build(std::span<Renderer* const> renderers, const View& view, MeshLibrary& meshes);
    std::span<const glm::mat4> instances() const { return sorted_; }
    // Per instance, in the order of instances().
    std::span<const InstanceBounds> bounds() const { return sorted_bounds_; }
    // In draw order: by order, then mesh, then material, except that the solid ones go
    // nearest first (by their nearest instance). Within a batch the instances go nearest first,
    // the see-through ones farthest first.
    std::span<const Batch> batches() const { return batches_; }
    // The material drawn for a renderer without one.
    static const Material& fallback_material();

private:
    // The batch of a key this frame, found by open addressing; kEmpty marks a free entry.
    std::uint32_t batch_of(DrawOrder order, std::uint32_t mesh, const Material* material);
    void grow_table();

    static constexpr std::uint32_t kEmpty = ~0u;
    std::vector<std::uint32_t> table_;
    // This frame's batches in the order they were met, which table_ indexes.
    std::vector<Batch> keys_;
    std::vector<Batch> batches_;
    // Per visible renderer, in collection order: its batch and its matrix.
    std::vector<std::uint32_t> item_batch_;
    std::vector<glm::mat4> unsorted_;
    std::vector<glm::mat4> sorted_;
    std::vector<InstanceBounds> unsorted_bounds_;
    std::vector<InstanceBounds> sorted_bounds_;
    // Indices into the unsorted items, nearest the camera first.
    std::vector<std::uint32_t> by_distance_;
    // Per batch in collection order: where its next instance goes.
    std::vector<std::uint32_t> next_;
};

}  // namespace engine::render
