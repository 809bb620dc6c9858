// Screen layout of UI objects: a rectangle placed by anchors, pivot, offset and size inside its
// parent's rectangle (or the reference canvas), and that rectangle in screen pixels. Depends on
// the component core and the input module's screen size.
#pragma once

#include <glm/vec2.hpp>

#include "engine/component.h"

namespace engine::ui {

// The canvas UI is authored against. It is scaled uniformly to fit the screen and centred:
// scale = min(screen width / 1280, screen height / 720), the spare margin split evenly.
inline constexpr float kCanvasWidth = 1280;
inline constexpr float kCanvasHeight = 720;

// An axis-aligned rectangle, origin at the bottom left.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;

    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + w, y + h}; }
    glm::vec2 centre() const { return {x + w / 2, y + h / 2}; }
    // Half-open, so boxes that share an edge never both hold a point.
    bool contains(glm::vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    friend bool operator==(const Box&, const Box&) = default;
};

// The whole canvas in canvas units.
inline constexpr Box kCanvas{0, 0, kCanvasWidth, kCanvasHeight};

// Canvas units to screen pixels for a screen of the given size.
float canvas_scale(glm::vec2 screen_size);
Box canvas_to_screen(const Box& canvas_box, glm::vec2 screen_size);

// The anchors are fractions of the parent rectangle; where they meet, `size` is the plain size,
// where they spread apart, `size` is added to the spread. The pivot (a fraction of this
// rectangle) sits at the anchor point plus `anchored_position`. The parent rectangle is the
// parent object's Rect, or the canvas for a root or a parent without one.
class Rect : public Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("anchor_min", anchor_min_);
        v.field("anchor_max", anchor_max_);
        v.field("pivot", pivot_);
        v.field("anchored_position", anchored_position_);
        v.field("size", size_);
    }

    glm::vec2 anchor_min() const { return anchor_min_; }
    glm::vec2 anchor_max() const { return anchor_max_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchored_position() const { return anchored_position_; }
    glm::vec2 size() const { return size_; }
    void set_anchors(glm::vec2 min, glm::vec2 max) {
        anchor_min_ = min;
        anchor_max_ = max;
    }
    void set_pivot(glm::vec2 pivot) { pivot_ = pivot; }
    void set_anchored_position(glm::vec2 position) { anchored_position_ = position; }
    void set_size(glm::vec2 size) { size_ = size; }

    // Resolved in canvas units; recomputed on each call, so moves of any ancestor show at once.
    Box reference_rect() const;
    // In pixels of the current screen (engine::input().screen_size()).
    Box screen_rect() const;

    // The layout rule alone, for a given parent rectangle.
    Box resolve(const Box& parent) const;

private:
    glm::vec2 anchor_min_{0.5f};
    glm::vec2 anchor_max_{0.5f};
    glm::vec2 pivot_{0.5f};
    glm::vec2 anchored_position_{0.0f};
    glm::vec2 size_{100.0f};
};

}  // namespace engine::ui
