#include "engine/render/draw_list.h"

#include <algorithm>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <numeric>

#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/object.h"

namespace engine::render {

namespace {
// Round shapes whose bounding radius spans fewer pixels than this get the coarse cut: their
// facets are smaller than the eye can follow, and every triangle costs a software renderer.
constexpr float kCoarseBelowPixels = 40.0f;

std::size_t hash(DrawOrder order, std::uint32_t mesh, const Material* material) {
    auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(material));
    h ^= (static_cast<std::uint64_t>(mesh) << 40) ^ (static_cast<std::uint64_t>(order) << 60);
    h *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32);
}

bool before(const Batch& a, const Batch& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return std::less<const Material*>()(a.material, b.material);
}
}  // namespace

const Material& DrawList::fallback_material() {
    static const Material grey = [] {
        Material m("no material");
        m.set_color({0.8f, 0.8f, 0.8f, 1.0f});
        return m;
    }();
    return grey;
}

void DrawList::grow_table() {
    table_.assign(std::max<std::size_t>(64, table_.size() * 2), kEmpty);
    const std::size_t mask = table_.size() - 1;
    for (std::uint32_t i = 0; i < keys_.size(); ++i) {
        const Batch& b = keys_[i];
        std::size_t at = hash(b.order, b.mesh, b.material) & mask;
        while (table_[at] != kEmpty) at = (at + 1) & mask;
        table_[at] = i;
    }
}

std::uint32_t DrawList::batch_of(DrawOrder order, std::uint32_t mesh, const Material* material) {
    // Kept at most half full, so probes stay short.
    if ((keys_.size() + 1) * 2 > table_.size()) grow_table();
    const std::size_t mask = table_.size() - 1;
    std::size_t at = hash(order, mesh, material) & mask;
    for (;; at = (at + 1) & mask) {
        const std::uint32_t i = table_[at];
        if (i == kEmpty) break;
        const Batch& b = keys_[i];
        if (b.mesh == mesh && b.material == material && b.order == order) return i;
    }
    const auto i = static_cast<std::uint32_t>(keys_.size());
    table_[at] = i;
    keys_.push_back({order, mesh, material, 0, 0});
    return i;
}

void DrawList::build(std::span<Renderer* const> renderers, const View& view, MeshLibrary& meshes) {
    // A few hundred entries at most: clearing them all is cheaper than tracking which.
    std::fill(table_.begin(), table_.end(), kEmpty);
    keys_.clear();
    item_batch_.clear();
    unsorted_.clear();
    unsorted_bounds_.clear();
    for (const Renderer* r : renderers) {
        if (!r->visible) continue;
        const Model* shape_model = r->shape == Shape::Model ? r->model() : nullptr;
        if (r->shape == Shape::Model && !shape_model) continue;
        MeshLibrary::Placement placed =
            shape_model ? meshes.place(*shape_model, r->size) : meshes.place(r->shape, r->size);
        const glm::mat4 model = glm::scale(world_matrix(r->object()), placed.scale);
        // The unit shapes fill the cube of side 1 round the origin; a model its own box.
        const glm::vec3 low = shape_model ? shape_model->low() : glm::vec3(-0.5f);
        const glm::vec3 high = shape_model ? shape_model->high() : glm::vec3(0.5f);
        const glm::vec3 extent = high - low;
        // Half the sum of the edge lengths bounds the box however it is skewed.
        const float radius = 0.5f * (glm::length(glm::vec3(model[0])) * extent.x +
                                     glm::length(glm::vec3(model[1])) * extent.y +
                                     glm::length(glm::vec3(model[2])) * extent.z);
        const glm::vec3 centre(model * glm::vec4(0.5f * (low + high), 1.0f));
        if (!view.sees(centre, radius)) continue;
        // The coarse cut scales the same, so the matrix stands.
        if (!shape_model && r->shape != Shape::Box && r->shape != Shape::Plane &&
            view.pixels(centre, radius) < kCoarseBelowPixels)
            placed = meshes.place(r->shape, r->size, MeshLibrary::Detail::Low);
        const Material* material = r->material() ? r->material() : &fallback_material();
        const DrawOrder order = material->color().a < 1.0f ? DrawOrder::Transparent
                                : r->shape == Shape::Plane || r->shape == Shape::Circle
                                    ? DrawOrder::Flat
                                    : DrawOrder::Solid;
        const std::uint32_t batch = batch_of(order, placed.mesh, material);
        ++keys_[batch].count;
        item_batch_.push_back(batch);
        unsorted_.push_back(model);
        unsorted_bounds_.push_back({centre, 0.5f * (glm::abs(glm::vec3(model[0])) * extent.x +
                                                    glm::abs(glm::vec3(model[1])) * extent.y +
                                                    glm::abs(glm::vec3(model[2])) * extent.z)});
    }
    // Batches in draw order, each given its run of instances; then every matrix to its run.
    batches_.assign(keys_.begin(), keys_.end());
    std::sort(batches_.begin(), batches_.end(), before);
    next_.resize(keys_.size());
    std::uint32_t first = 0;
    for (Batch& b : batches_) {
        b.first = first;
        first += b.count;
        next_[batch_of(b.order, b.mesh, b.material)] = b.first;
    }
    // Nearest first into each batch's run, so the depth test spares the shading of what the
    // near ones hide; see-through ones farthest first, so they blend over what is behind them.
    const glm::vec3 eye = view.position;
    const auto distance = [&](const InstanceBounds& b) {
        const glm::vec3 d = b.centre - eye;
        return glm::dot(d, d);
    };
    by_distance_.resize(unsorted_.size());
    std::iota(by_distance_.begin(), by_distance_.end(), 0u);
    std::sort(by_distance_.begin(), by_distance_.end(), [&](std::uint32_t a, std::uint32_t b) {
        return distance(unsorted_bounds_[a]) < distance(unsorted_bounds_[b]);
    });
    sorted_.resize(unsorted_.size());
    sorted_bounds_.resize(unsorted_.size());
    const auto place = [&](std::uint32_t i) {
        const std::uint32_t at = next_[item_batch_[i]]++;
        sorted_[at] = unsorted_[i];
        sorted_bounds_[at] = unsorted_bounds_[i];
    };
    for (const std::uint32_t i : by_distance_)
        if (keys_[item_batch_[i]].order != DrawOrder::Transparent) place(i);
    for (auto i = by_distance_.rbegin(); i != by_distance_.rend(); ++i)
        if (keys_[item_batch_[*i]].order == DrawOrder::Transparent) place(*i);
    // The solid batches nearest first too, by each one's nearest instance.
    const auto solid_end = std::find_if(batches_.begin(), batches_.end(),
                                        [](const Batch& b) { return b.order != DrawOrder::Solid; });
    std::sort(batches_.begin(), solid_end, [&](const Batch& a, const Batch& b) {
        return distance(sorted_bounds_[a.first]) < distance(sorted_bounds_[b.first]);
    });
}

}  // namespace engine::render
