// The UI canvas as a list of textured quads in screen pixels, in drawing order: what the canvas
// pass hands to GL. Walks the world's active UI objects (engine/ui) and needs no GL itself.
#pragma once

#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/color.h"
#include "engine/render/canvas_textures.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace engine {
class Object;
class World;
namespace ui {
class Image;
class InputField;
}  // namespace ui
}  // namespace engine

namespace engine::render {

struct CanvasQuad {
    // Screen pixels, origin at the bottom left (as ui::Rect::screen_rect).
    ui::Box box;
    Color color;
    unsigned texture = 0;
    // Texture coordinates at the box's top-left and bottom-right corners (row 0 is the top).
    glm::vec2 uv_top_left{0, 0};
    glm::vec2 uv_bottom_right{1, 1};
    // Below 1, only this share of a sweep round the box's centre is drawn, starting at the top.
    float radial_fill = 1;
    bool radial_clockwise = true;
};

// How a button tints its own object's image; a lit image (a control the keyboard works) is
// brightened and made nearly opaque instead.
inline constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
inline constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};
inline constexpr Color kLitTint{1.35f, 1.35f, 1.35f, 1.2f};
// The size a pressed button (held by a finger, or its image lit) is drawn at, round its centre.
inline constexpr float kPressedScale = 0.95f;

// What the canvas draws for the UI:
// - objects in the order of engine/ui/draw_order.h; an inactive object hides its subtree, an
//   object without a Rect draws nothing itself but its children do;
// - on each object its Image, Text and InputField components in their order, when active and
//   enabled;
// - an Image fills its Rect with its colour (times its picture); a Button on the same object
//   tints it when pressed (held) or not interactable, a lit image is brightened; a Filled
//   image shows its fill amount; a simple picture with a border is nine quads of one texture,
//   its corners at their picture size (times the canvas scale), edges and middle stretched;
// - an enabled Animator's look (its state's fade, slide or scale) and a pressed button's
//   smaller size apply to the object and its whole subtree, the opacities multiplied, the
//   moves and sizes composed; a subtree faded out to nothing is skipped. Layout and taps are
//   not moved: only the drawing is;
// - nothing for an image or text whose colour is wholly see-through;
// - a Text at its font size times the canvas scale, wrapped within its Rect's width, placed by
//   its alignment and cut off at the Rect's edges;
// - an InputField shows its text (or, while that is empty, its placeholder at half opacity) in
//   the style of a Text on its object (whose own text is then not drawn) or dark grey at 32
//   canvas units, left aligned; while editing, a caret blinks after the text (0.5 s on, 0.5 s
//   off, real time);
// - last, the overlay lines top-left in 16 px text on a dark translucent box.
class CanvasDrawList {
public:
    static constexpr int kOverlayPixelSize = 16;
    static constexpr float kOverlayPadding = 6;
    static constexpr Color kOverlayBox{0, 0, 0, 0.6f};
    static constexpr Color kFieldTextColor{0.2f, 0.2f, 0.2f, 1};
    static constexpr unsigned kFieldFontSize = 32;

    // Replaces the list with the canvas of `world` on a screen of `size` pixels.
    void build(const World& world, glm::ivec2 size, std::span<const std::string> overlay_lines,
               CanvasTextures& textures);

    const std::vector<CanvasQuad>& quads() const { return quads_; }

private:
    // Where the Animators and pressed buttons above an object draw it, in screen pixels: a
    // point p is drawn at p * scale + offset, colours at `alpha` times their opacity.
    struct Effect {
        float scale = 1;
        glm::vec2 offset{0};
        float alpha = 1;
        ui::Box apply(const ui::Box& b) const {
            return {b.x * scale + offset.x, b.y * scale + offset.y, b.w * scale, b.h * scale};
        }
    };

    void visit(const Object& object, const ui::Box& parent, const Effect& outer);
    // The object's own effect (round its screen box) inside the one of its ancestors.
    Effect effect_of(const Object& object, const ui::Box& box, const Effect& outer) const;
    // `own` is the image's box on the reference canvas, `box` the same in screen pixels.
    void add_image(const Object& object, const ui::Image& image, const ui::Box& own,
                   const ui::Box& box, const Effect& effect);
    void add_nine_slice(const CanvasQuad& whole, glm::vec4 border, glm::ivec2 picture,
                        float pixels_per_unit);
    void cover_window(CanvasQuad& quad) const;
    void add_text(std::string_view text, unsigned font_size, Color color,
                  ui::TextAlignment alignment, const ui::Box& box, bool wrap,
                  const ui::InputField* caret_of, const Effect& effect);
    void add_overlay(std::span<const std::string> lines);
    // Adds the part of the quad inside `clip`, its texture coordinates cut to match.
    void add_clipped(CanvasQuad quad, const ui::Box& clip);

    std::vector<CanvasQuad> quads_;
    CanvasTextures* textures_ = nullptr;
    glm::vec2 screen_{0};
    float scale_ = 1;
    double real_time_ = 0;
};

}  // namespace engine::render
