// The shapes a Renderer can be, as triangle meshes, built on first use and kept: one mesh per
// shape, scaled per instance, except where scaling would warp it (a capsule's ends, a rounded
// box's edges), which get a mesh per proportion. Pure CPU work: the scene pass uploads them.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/media/renderer.h"

namespace engine::render {

// Interleaved position (xyz), picture coordinates (uv) and colour (rgb, white on the simple
// shapes; a model's own tones), wound counter-clockwise seen from outside. Pictures are stored top
// row first (v = 0 at the top), and every face shows its picture upright and unmirrored as seen
// from outside — on the sides of round shapes, with up being +y; on faces that look up or down,
// with +z at the top.
struct MeshData {
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    static constexpr int kFloatsPerVertex = 8;
};

class MeshLibrary {
public:
    struct Placement {
        std::uint32_t mesh;
        // Scales the mesh to the renderer's size.
        glm::vec3 scale;
    };
    // Round shapes have a coarser cut for what is small on screen; the scale is the same.
    enum class Detail { Full, Low };
    // The mesh of a shape at a size and how to scale it there.
    Placement place(Shape shape, const glm::vec3& size, Detail detail = Detail::Full);
    // A model's mesh, copied in the first time it is drawn; the scale is the renderer's size.
    // Low detail takes the model's coarse cut where it has one.
    Placement place(const Model& model, const glm::vec3& size, Detail detail = Detail::Full);
    // The mesh to draw into the sun's shadow map for a mesh: a model's coarse cut (its
    // outline is all a shadow shows), else the mesh itself.
    std::uint32_t shadow_mesh(std::uint32_t id) const { return shadow_of_[id]; }
    const MeshData& mesh(std::uint32_t id) const { return meshes_[id]; }
    std::size_t size() const { return meshes_.size(); }

private:
    // Proportions are kept in steps of 1/kSteps, so a size animated frame by frame reuses a
    // handful of meshes instead of making one each frame.
    static constexpr float kSteps = 20.0f;
    // Shape, detail, then the proportions where they matter.
    using Key = std::tuple<int, int, int, int, int>;
    std::uint32_t find_or_build(const Key& key, const glm::vec3& proportions);
    // The one mesh of each shape that is only scaled, looked up without the map.
    std::uint32_t unit(Shape shape, Detail detail);

    static constexpr std::uint32_t kNone = ~0u;
    std::uint32_t units_[2][7] = {{kNone, kNone, kNone, kNone, kNone, kNone, kNone},
                                  {kNone, kNone, kNone, kNone, kNone, kNone, kNone}};
    std::map<Key, std::uint32_t> ids_;
    // By Model::serial().
    std::map<std::uint64_t, std::uint32_t> models_;
    std::vector<MeshData> meshes_;
    std::vector<std::uint32_t> shadow_of_;
};

}  // namespace engine::render
