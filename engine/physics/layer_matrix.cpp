/*
 * Keeps the switched-off layer pairs as sorted 64-bit keys, searched by bisection.
 */
#include "engine/physics/layer_matrix.h"

#include <algorithm>
#include <utility>

namespace engine::physics {

std::uint64_t LayerMatrix::key(int a, int b) {
    // Ordering the pair makes it symmetric: (3, 1) and (1, 3) both give 1 in the high half and 3
    // in the low.
    if (a > b) std::swap(a, b);
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

bool LayerMatrix::is_blocked(std::uint64_t k) const {
    return std::binary_search(blocked_.begin(), blocked_.end(), k);
}

void LayerMatrix::set(int a, int b, bool collide) {
    const std::uint64_t k = key(a, b);
    // Inserting at the lower bound keeps the list sorted, which is_blocked needs.
    auto it = std::lower_bound(blocked_.begin(), blocked_.end(), k);
    const bool present = it != blocked_.end() && *it == k;
    if (collide && present) blocked_.erase(it);
    if (!collide && !present) blocked_.insert(it, k);
}

}  // namespace engine::physics
