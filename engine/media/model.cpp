/*
 * Turns a model's JSON into flat vertex and index arrays, with a bounding box and an optional
 * coarser version. read() does the work for both versions: keys first, then array sizes, then each
 * number, so the loops can rely on whole vertices and triangles. Indices are checked against the
 * vertex count, so the vertices must be read before them. Bad content throws with its place in the
 * file, and no half-built model gets out.
 */
#include "engine/media/model.h"

#include <atomic>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/field_io.h"
#include "engine/scene_format.h"

namespace engine {

namespace {
// Starts at 1, so no model is given serial 0 at the start; atomic, so models made on different
// threads still get different numbers.
std::atomic<std::uint64_t> next_serial{1};

// The result refers into `j`, which must outlive it.
const Json& required_array(const Json& j, const char* key, const LoadContext& ctx,
                           const std::string& at) {
    const auto it = j.find(key);
    if (it == j.end())
        throw ContentError(ctx.file, at, std::string("a model needs \"") + key + "\"");
    if (!it->is_array()) throw_expected(ctx, join_pointer(at, key), "an array of numbers", *it);
    return *it;
}
}  // namespace

Model::Model(std::string name) : name_(std::move(name)), serial_(next_serial++) {}

std::shared_ptr<Model> Model::from_json(const Json& j, const std::string& file, std::string name) {
    return read(j, file, "", std::move(name), false);
}

std::shared_ptr<Model> Model::read(const Json& j, const std::string& file, const std::string& at,
                                   std::string name, bool nested) {
    const LoadContext ctx{file, {}};
    if (!j.is_object()) throw_expected(ctx, at, "a model object", j);
    // Only the outer model may have a coarse version; inside one, the key is reported as unknown.
    for (const auto& [key, value] : j.items())
        if (key != "vertices" && key != "indices" && (nested || key != "coarse"))
            throw ContentError(file, join_pointer(at, key),
                               "unknown model key '" + key + "' (expected vertices, indices" +
                                   (nested ? ")" : " or coarse)"));
    const Json& vertices = required_array(j, "vertices", ctx, at);
    const Json& indices = required_array(j, "indices", ctx, at);
    if (vertices.size() % kFloatsPerVertex != 0 || vertices.empty())
        throw ContentError(file, at + "/vertices",
                           "expected whole vertices of 8 numbers (x y z u v r g b), found " +
                               std::to_string(vertices.size()) + " numbers");
    if (vertices.size() / kFloatsPerVertex > kMaxVertices)
        throw ContentError(file, at + "/vertices",
                           "more than " + std::to_string(kMaxVertices) + " vertices");
    if (indices.size() % 3 != 0 || indices.empty())
        throw ContentError(file, at + "/indices",
                           "expected whole triangles of 3 indices, found " +
                               std::to_string(indices.size()) + " indices");
    if (indices.size() > kMaxIndices)
        throw ContentError(file, at + "/indices",
                           "more than " + std::to_string(kMaxIndices) + " indices");

    std::shared_ptr<Model> m(new Model(std::move(name)));
    m->vertices_.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const std::string place = at + "/vertices/" + std::to_string(i);
        const float v = read_number(vertices[i], ctx, place);
        const std::size_t part = i % kFloatsPerVertex;
        // Parts 5 to 7 of each vertex are its colour: number 14 is part 6 of the second vertex,
        // its g. The range test is negated so that NaN fails too.
        if (part >= 5 && !(v >= 0.0f && v <= 1.0f))
            throw ContentError(file, place, "a colour part from 0 to 1, found " + vertices[i].dump());
        m->vertices_.push_back(v);
    }
    const std::size_t count = m->vertex_count();
    m->indices_.reserve(indices.size());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const Json& index = indices[i];
        // Negative and fractional numbers are not unsigned, so they fail here. The range is tested
        // at 64 bits before narrowing; otherwise 4294967296 would wrap to 0 and pass.
        if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= count)
            throw ContentError(file, at + "/indices/" + std::to_string(i),
                               "expected a vertex number below " + std::to_string(count) +
                                   ", found " + index.dump());
        m->indices_.push_back(static_cast<std::uint32_t>(index.get<std::uint64_t>()));
    }
    // The box starts at the first vertex, not at zero: with x from 2 to 5 it must give 2 to 5, not
    // 0 to 5.
    m->low_ = m->high_ = {m->vertices_[0], m->vertices_[1], m->vertices_[2]};
    for (std::size_t v = 0; v < count; ++v) {
        const glm::vec3 p(m->vertices_[v * kFloatsPerVertex],
                          m->vertices_[v * kFloatsPerVertex + 1],
                          m->vertices_[v * kFloatsPerVertex + 2]);
        m->low_ = glm::min(m->low_, p);
        m->high_ = glm::max(m->high_, p);
    }
    // An error in the coarse version fails the whole model.
    if (const auto coarse = j.find("coarse"); !nested && coarse != j.end())
        m->coarse_ = read(*coarse, file, "/coarse", m->name_ + " (coarse)", true);
    return m;
}

std::shared_ptr<Model> AssetLoader<Model>::load(const std::filesystem::path& file,
                                                const std::string& name) {
    return Model::from_json(read_json_file(file), file.string(), name);
}

}  // namespace engine
