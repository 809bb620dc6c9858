#include "engine/render/canvas_draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_order.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/world.h"

namespace engine::render {

namespace {

using ui::Box;
using ui::TextAlignment;

Color operator*(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// 0, 1, 2 for left, centre, right.
int column_of(TextAlignment a) {
    return static_cast<int>(a) % 3;
}
// 0, 1, 2 for top, middle, bottom.
int row_of(TextAlignment a) {
    return static_cast<int>(a) / 3;
}

LineAlign line_align_of(TextAlignment a) {
    static constexpr LineAlign kByColumn[] = {LineAlign::Left, LineAlign::Centre, LineAlign::Right};
    return kByColumn[column_of(a)];
}

// Where a block of `size` pixels sits in `box` by the alignment, on whole pixels so text
// texels land on screen pixels.
glm::vec2 place(const Box& box, glm::vec2 size, TextAlignment a) {
    const float spare_x = box.w - size.x;
    const float spare_y = box.h - size.y;
    const float x = box.x + spare_x * static_cast<float>(column_of(a)) * 0.5f;
    const float y = box.y + spare_y * (1.0f - static_cast<float>(row_of(a)) * 0.5f);
    return {std::floor(x + 0.5f), std::floor(y + 0.5f)};
}

Box intersect(const Box& a, const Box& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::min(a.max(), b.max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

Color button_tint(const Object& object) {
    const auto* button = object.get_component<ui::Button>();
    if (!button) return {};
    if (!button->interactable || !button->is_active_and_enabled()) return kDisabledTint;
    return button->is_held() ? kPressedTint : Color{};
}

template <class T>
const T* active_component(const Object& object) {
    const T* c = object.get_component<T>();
    return c && c->is_active_and_enabled() ? c : nullptr;
}

}  // namespace

void CanvasDrawList::build(const World& world, glm::ivec2 size,
                           std::span<const std::string> overlay_lines, CanvasTextures& textures) {
    quads_.clear();
    textures_ = &textures;
    screen_ = glm::vec2(size);
    scale_ = ui::canvas_scale(screen_);
    real_time_ = world.time().real_time();
    ui::for_each_root_in_draw_order(world, [&](const Object& root) { visit(root, ui::kCanvas); });
    add_overlay(overlay_lines);
    textures_ = nullptr;
}

void CanvasDrawList::visit(const Object& object, const Box& parent) {
    if (!object.active_in_hierarchy()) return;
    const auto* rect = object.get_component<ui::Rect>();
    // Children of an object without a Rect are laid out on the canvas (as Rect::reference_rect).
    const Box own = rect ? rect->resolve(parent) : ui::kCanvas;
    if (rect) {
        const Box box = ui::canvas_to_screen(own, screen_);
        const ui::InputField* field = active_component<ui::InputField>(object);
        for (const auto& c : object.components()) {
            if (!c->is_active_and_enabled()) continue;
            if (const auto* image = dynamic_cast<const ui::Image*>(c.get())) {
                add_image(object, *image, own, box);
            } else if (const auto* text = dynamic_cast<const ui::Text*>(c.get())) {
                // A field shows its own text in this one's style.
                if (!field)
                    add_text(text->text, text->font_size, text->color, text->alignment, box, true,
                             nullptr);
            } else if (c.get() == field) {
                const ui::Text* style = object.get_component<ui::Text>();
                const bool empty = field->text().empty();
                Color color = style ? style->color : kFieldTextColor;
                if (empty) color.a *= 0.5f;
                add_text(empty ? std::string_view(field->placeholder) : field->text(),
                         style ? style->font_size : kFieldFontSize, color,
                         style ? style->alignment : TextAlignment::Left, box, false,
                         field->is_editing() ? field : nullptr);
            }
        }
    }
    for (const auto& child : object.children()) visit(*child, own);
}

// A simple image that covers the whole reference canvas (a backdrop, a panel's shade) covers the
// whole window, so a window of another shape shows no bare bands beside the canvas. A picture
// keeps the canvas's shape: it is scaled to cover the window and cropped evenly.
void CanvasDrawList::cover_window(CanvasQuad& quad) const {
    quad.box = {0, 0, screen_.x, screen_.y};
    if (screen_.x <= 0 || screen_.y <= 0) return;
    const float canvas_aspect = ui::kCanvasWidth / ui::kCanvasHeight;
    const float window_aspect = screen_.x / screen_.y;
    const glm::vec2 shown = window_aspect > canvas_aspect
                                ? glm::vec2(1, canvas_aspect / window_aspect)
                                : glm::vec2(window_aspect / canvas_aspect, 1);
    quad.uv_top_left = (glm::vec2(1) - shown) * 0.5f;
    quad.uv_bottom_right = quad.uv_top_left + shown;
}

void CanvasDrawList::add_image(const Object& object, const ui::Image& image, const Box& own,
                               const Box& box) {
    CanvasQuad quad;
    quad.box = box;
    if (image.type == ui::ImageType::Simple && own == ui::kCanvas) cover_window(quad);
    quad.color = image.color * button_tint(object);
    // A see-through image (a tap blocker) shows nothing, but would cost a blend per pixel.
    if (quad.color.a <= 0) return;
    quad.texture = image.picture.empty() ? textures_->white() : textures_->picture(image.picture);
    if (image.type == ui::ImageType::Filled) {
        const float f = image.fill_amount();
        if (f <= 0) return;
        const bool from_start = image.fill_origin == ui::FillOrigin::Start;
        switch (image.fill_method) {
            case ui::FillMethod::Horizontal:
                quad.box.w = box.w * f;
                if (from_start) {
                    quad.uv_bottom_right.x = f;
                } else {
                    quad.box.x = box.x + box.w - quad.box.w;
                    quad.uv_top_left.x = 1 - f;
                }
                break;
            case ui::FillMethod::Vertical:
                quad.box.h = box.h * f;
                // Texture rows run top down, against the box's y.
                if (from_start) {
                    quad.uv_top_left.y = 1 - f;
                } else {
                    quad.box.y = box.y + box.h - quad.box.h;
                    quad.uv_bottom_right.y = f;
                }
                break;
            case ui::FillMethod::Radial:
                quad.radial_fill = f;
                quad.radial_clockwise = from_start;
                break;
        }
    }
    quads_.push_back(quad);
}

void CanvasDrawList::add_text(std::string_view text, unsigned font_size, Color color,
                              TextAlignment alignment, const Box& box, bool wrap,
                              const ui::InputField* caret_of) {
    if (text.empty() && !caret_of) return;
    const int pixel_size =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size) * scale_)));
    const int wrap_width = wrap ? std::max(1, static_cast<int>(std::floor(box.w))) : 0;
    const TextImage image =
        textures_->text({text, pixel_size, wrap_width, line_align_of(alignment)});
    const glm::vec2 size(image.metrics.size);
    const glm::vec2 at = place(box, size, alignment);
    if (image.texture != 0 && size.x > 0 && size.y > 0) {
        CanvasQuad quad;
        quad.box = {at.x, at.y, size.x, size.y};
        quad.color = color;
        quad.texture = image.texture;
        add_clipped(quad, box);
    }
    if (!caret_of || std::fmod(real_time_, 1.0) >= 0.5) return;
    // The caret follows the field's own text, not the placeholder.
    const bool empty = caret_of->text().empty();
    const float line = static_cast<float>(image.metrics.line_height);
    const glm::vec2 origin = empty ? place(box, {0, line}, alignment) : at;
    const float caret_x = empty ? 0 : static_cast<float>(image.metrics.caret.x);
    const float caret_top = empty ? line : size.y - static_cast<float>(image.metrics.caret.y);
    CanvasQuad caret;
    caret.box = {origin.x + caret_x, origin.y + caret_top - line,
                 std::max(1.0f, std::round(2 * scale_)), line};
    caret.color = {color.r, color.g, color.b, empty ? color.a * 2 : color.a};
    caret.texture = textures_->white();
    add_clipped(caret, box);
}

void CanvasDrawList::add_clipped(CanvasQuad quad, const Box& clip) {
    const Box kept = intersect(quad.box, clip);
    if (kept.w <= 0 || kept.h <= 0 || quad.color.a <= 0) return;
    const glm::vec2 span = quad.uv_bottom_right - quad.uv_top_left;
    const glm::vec2 top_left_px{kept.x - quad.box.x, quad.box.max().y - kept.max().y};
    const glm::vec2 size_px{kept.w, kept.h};
    const glm::vec2 full{quad.box.w, quad.box.h};
    const glm::vec2 uv0 = quad.uv_top_left + span * top_left_px / full;
    quad.uv_bottom_right = uv0 + span * size_px / full;
    quad.uv_top_left = uv0;
    quad.box = kept;
    quads_.push_back(quad);
}

void CanvasDrawList::add_overlay(std::span<const std::string> lines) {
    if (lines.empty()) return;
    // The box goes under the lines, but its size is known only once they are measured.
    const std::size_t box_index = quads_.size();
    quads_.push_back({});
    float top = screen_.y - kOverlayPadding;
    float widest = 0;
    for (const std::string& line : lines) {
        const TextImage image = textures_->text({line, kOverlayPixelSize, 0, LineAlign::Left});
        const glm::vec2 size(image.metrics.size);
        if (image.texture != 0 && size.x > 0) {
            CanvasQuad quad;
            quad.box = {kOverlayPadding, top - size.y, size.x, size.y};
            quad.texture = image.texture;
            quads_.push_back(quad);
        }
        widest = std::max(widest, size.x);
        top -= size.y;
    }
    CanvasQuad& box = quads_[box_index];
    box.box = {0, top - kOverlayPadding, widest + 2 * kOverlayPadding,
               screen_.y - top + kOverlayPadding};
    box.color = kOverlayBox;
    box.texture = textures_->white();
}

}  // namespace engine::render
