/*
 * Lays out rectangles in canvas units, working down from the nearest ancestor without a parent
 * Rect, then maps the result to screen pixels.
 */
#include "engine/ui/rect.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/object.h"

namespace engine::ui {

float canvas_scale(glm::vec2 screen_size) {
    return std::min(screen_size.x / kCanvasWidth, screen_size.y / kCanvasHeight);
}

Box canvas_to_screen(const Box& b, glm::vec2 screen_size) {
    const float s = canvas_scale(screen_size);
    // On a 1920 x 1200 screen the scale is min(1.5, 1.67) = 1.5, so the canvas covers 1920 x 1080
    // and the margin is (0, 60).
    const glm::vec2 margin = (screen_size - glm::vec2(kCanvasWidth, kCanvasHeight) * s) * 0.5f;
    return {margin.x + b.x * s, margin.y + b.y * s, b.w * s, b.h * s};
}

Box Rect::resolve(const Box& parent) const {
    const glm::vec2 origin = parent.min();
    const glm::vec2 extent{parent.w, parent.h};
    const glm::vec2 lo = origin + anchor_min_ * extent;
    const glm::vec2 hi = origin + anchor_max_ * extent;
    // Anchors at 0 and 1 with a size of -20 on the canvas give 1260 x 700; with a centred pivot
    // the corner lands at (10, 10).
    const glm::vec2 size = hi - lo + size_;
    const glm::vec2 pivot_at = lo + (hi - lo) * pivot_ + anchored_position_;
    const glm::vec2 corner = pivot_at - pivot_ * size;
    return {corner.x, corner.y, size.x, size.y};
}

Box Rect::reference_rect() const {
    const Object* parent = object().parent();
    const Rect* parent_rect = parent ? parent->get_component<Rect>() : nullptr;
    // A parent without a Rect ends the climb, even when an object above it has one.
    return resolve(parent_rect ? parent_rect->reference_rect() : kCanvas);
}

Box Rect::screen_rect() const {
    return canvas_to_screen(reference_rect(), input().screen_size());
}

}  // namespace engine::ui
