// A generated low-poly model: a triangle mesh in metres, each vertex with its picture
// coordinates and a colour (the part's tone and its baked shading), read from JSON under
// assets/models/ and shared like every asset. A Renderer of shape Model draws it, with the
// vertex colours multiplied by its material's colour. Depends on the asset store.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/asset_store.h"

namespace engine {

class Model {
public:
    // x y z, u v, r g b per vertex.
    static constexpr int kFloatsPerVertex = 8;
    // Bounds on what a file may hold, so a damaged one cannot make the game allocate without end.
    static constexpr std::size_t kMaxVertices = 65536;
    static constexpr std::size_t kMaxIndices = 3 * 65536;

    // {"vertices": [x, y, z, u, v, r, g, b, ...], "indices": [a, b, c, ...]}: whole triangles,
    // wound so that (b - a) x (c - a) points out of the model; every index names a vertex;
    // colours from 0 to 1. An optional "coarse": {"vertices": ..., "indices": ...} is the same
    // thing in far fewer triangles, drawn where the model is small on screen and into shadows.
    // Anything else is a ContentError naming `file` and the place.
    static std::shared_ptr<Model> from_json(const nlohmann::json& j, const std::string& file,
                                            std::string name);

    const std::string& name() const { return name_; }
    const std::vector<float>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t vertex_count() const { return vertices_.size() / kFloatsPerVertex; }
    // The box the vertices span.
    const glm::vec3& low() const { return low_; }
    const glm::vec3& high() const { return high_; }
    // The cut drawn when far away; nullptr when the file has none.
    const Model* coarse() const { return coarse_.get(); }
    // Different for every model made in this process, so a renderer's cache of uploaded meshes
    // never mistakes a reloaded model for one it had before.
    std::uint64_t serial() const { return serial_; }

private:
    explicit Model(std::string name);
    static std::shared_ptr<Model> read(const nlohmann::json& j, const std::string& file,
                                       const std::string& at, std::string name, bool nested);

    std::string name_;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
    glm::vec3 low_{0.0f}, high_{0.0f};
    std::uint64_t serial_;
    std::shared_ptr<const Model> coarse_;
};

template <>
struct AssetLoader<Model> {
    static std::shared_ptr<Model> load(const std::filesystem::path& file, const std::string& name);
};

}  // namespace engine
