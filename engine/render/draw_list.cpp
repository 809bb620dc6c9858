#include "engine/render/draw_list.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/object.h"

namespace engine::render {

const Material& DrawList::fallback_material() {
    static const Material grey = [] {
        Material m("no material");
        m.set_color({0.8f, 0.8f, 0.8f, 1.0f});
        return m;
    }();
    return grey;
}

void DrawList::build(std::span<Renderer* const> renderers, const View& view, MeshLibrary& meshes) {
    items_.clear();
    unsorted_.clear();
    for (const Renderer* r : renderers) {
        if (!r->visible) continue;
        const MeshLibrary::Placement placed = meshes.place(r->shape, r->size);
        const glm::mat4 model = glm::scale(world_matrix(r->object()), placed.scale);
        // Half the sum of the edge lengths bounds the unit mesh however it is skewed.
        const float radius =
            0.5f * (glm::length(glm::vec3(model[0])) + glm::length(glm::vec3(model[1])) +
                    glm::length(glm::vec3(model[2])));
        if (!view.sees(glm::vec3(model[3]), radius)) continue;
        const Material* material = r->material() ? r->material() : &fallback_material();
        items_.push_back({material->color().a < 1.0f, placed.mesh, material,
                          static_cast<std::uint32_t>(unsorted_.size())});
        unsorted_.push_back(model);
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return b.transparent;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        return std::less<const Material*>()(a.material, b.material);
    });
    sorted_.resize(items_.size());
    batches_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        sorted_[i] = unsorted_[item.instance];
        if (batches_.empty() || batches_.back().mesh != item.mesh ||
            batches_.back().material != item.material ||
            batches_.back().transparent != item.transparent)
            batches_.push_back(
                {item.mesh, item.material, static_cast<std::uint32_t>(i), 0, item.transparent});
        ++batches_.back().count;
    }
}

}  // namespace engine::render
