/*
 * Assigns quads to batches in one pass and lays out their indices in a second. The first pass
 * searches back from the newest batch for one with the same texture, and stops at a batch the quad
 * must cover. The second turns batch sizes into ranges and fills the order. The vectors are reused
 * between calls.
 */
#include "engine/render/canvas_batches.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine::render {

namespace {

// Boxes that only share an edge do not overlap.
bool overlaps(const ui::Box& a, const ui::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

ui::Box merged(const ui::Box& a, const ui::Box& b) {
    const glm::vec2 lo = glm::min(a.min(), b.min());
    const glm::vec2 hi = glm::max(a.max(), b.max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

bool QuadBatcher::batch_overlaps(std::span<const CanvasQuad> quads, std::size_t batch,
                                 std::size_t before, const ui::Box& box) const {
    if (!overlaps(batches_[batch].bounds, box)) return false;
    // The merged bounds may span empty space, so a hit there is confirmed against the batch's own
    // quads.
    for (std::size_t i = 0; i < before; ++i)
        if (batch_of_[i] == batch && overlaps(quads[i].box, box)) return true;
    return false;
}

void QuadBatcher::batch(std::span<const CanvasQuad> quads) {
    batches_.clear();
    batch_of_.clear();
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const CanvasQuad& q = quads[i];
        std::size_t target = batches_.size();
        // With 10 batches the search reaches back to batch 2; with 8 or fewer, to batch 0.
        const std::size_t oldest = batches_.size() > kLookBack ? batches_.size() - kLookBack : 0;
        for (std::size_t b = batches_.size(); b-- > oldest;) {
            if (batches_[b].texture == q.texture) {
                target = b;
                break;
            }
            // It would be drawn under this batch, which it must cover.
            if (batch_overlaps(quads, b, i, q.box)) break;
        }
        if (target == batches_.size()) {
            batches_.push_back({q.texture, 0, 0, q.box});
        } else {
            batches_[target].bounds = merged(batches_[target].bounds, q.box);
        }
        ++batches_[target].count;
        batch_of_.push_back(static_cast<std::uint32_t>(target));
    }
    std::uint32_t first = 0;
    for (QuadBatch& b : batches_) {
        b.first = first;
        first += b.count;
        // The count restarts as a write cursor and ends at its old value. Sizes 2 and 1 give
        // firsts 0 and 2.
        b.count = 0;
    }
    order_.resize(quads.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        QuadBatch& b = batches_[batch_of_[i]];
        order_[b.first + b.count++] = static_cast<std::uint32_t>(i);
    }
}

}  // namespace engine::render
