// Recolouring faces by the way they turn, for variants of a model (snow on the tops).
#include <glm/geometric.hpp>
#include <vector>

#include "app/model-kit/model_builder.h"

namespace model_kit {

void ModelBuilder::recolour_facing(const glm::vec3& direction, float min_cos,
                                   const Colour& colour) {
    if (glm::dot(direction, direction) <= 0.0f) return;
    const glm::vec3 towards = glm::normalize(direction);
    // A face's corners are its own vertices, so marking the vertices of the triangles that
    // turn the right way recolours whole faces and leaves their neighbours alone.
    std::vector<bool> marked(vertex_count(), false);
    for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const glm::vec3 a = position(indices_[i]), b = position(indices_[i + 1]),
                        c = position(indices_[i + 2]);
        const glm::vec3 n = glm::cross(b - a, c - a);
        const float length = glm::length(n);
        if (length <= 0.0f || glm::dot(n, towards) < min_cos * length) continue;
        for (std::size_t k = 0; k < 3; ++k) marked[indices_[i + k]] = true;
    }
    const Colour c = glm::clamp(colour, glm::vec3(0.0f), glm::vec3(1.0f));
    for (std::size_t v = 0; v < marked.size(); ++v)
        if (marked[v])
            for (int k = 0; k < 3; ++k) vertices_[v * 8 + 5 + k] = c[k];
}

}  // namespace model_kit
