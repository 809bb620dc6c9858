// Groups the canvas's quads into as few draw calls as the picture allows: a quad joins an
// earlier group of its texture when nothing drawn in between overlaps it, since only
// overlapping quads need their drawing order. Plain data, no GL.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/canvas_draw_list.h"

namespace engine::render {

struct QuadBatch {
    unsigned texture = 0;
    // A range of QuadBatcher::order().
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    // Holds every quad of the batch.
    ui::Box bounds;
};

class QuadBatcher {
public:
    // How many groups back a quad may move; bounds the work per quad.
    static constexpr std::size_t kLookBack = 8;

    void batch(std::span<const CanvasQuad> quads);
    // In drawing order.
    const std::vector<QuadBatch>& batches() const { return batches_; }
    // Indices of the quads, batch after batch, each batch in the quads' own order.
    const std::vector<std::uint32_t>& order() const { return order_; }

private:
    bool batch_overlaps(std::span<const CanvasQuad> quads, std::size_t batch, std::size_t before,
                        const ui::Box& box) const;

    std::vector<QuadBatch> batches_;
    std::vector<std::uint32_t> batch_of_;
    std::vector<std::uint32_t> order_;
};

}  // namespace engine::render
