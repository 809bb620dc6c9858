/*
 * Turns the active UI tree into a flat list of textured quads, where a later quad is drawn over an
 * earlier one. `build` fixes the screen size, canvas scale and clock for one pass, then `visit`
 * descends from the roots, handing down two things: the parent's box in canvas units for layout,
 * and an Effect in screen pixels for drawing. Layout is thus settled before animation or a button
 * press alters anything, and the Effect is applied only as a quad is made. Images go through
 * cropping, nine-slicing or filling, while text and carets are cut to their box. The overlay comes
 * last, so it lies on top.
 */
#include "engine/render/canvas_draw_list.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/media/animator.h"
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

// Channels are not clamped, so a tint above 1 brightens: 0.8 times the lit tint's 1.35 gives 1.08.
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
    // The spare space goes negative when the block is larger than the box. Centred text then
    // sticks out evenly on both sides, and `add_text` has it clipped.
    const float spare_x = box.w - size.x;
    const float spare_y = box.h - size.y;
    const float x = box.x + spare_x * static_cast<float>(column_of(a)) * 0.5f;
    // y grows upwards, so the top row takes all the spare height and the bottom row none: with 60
    // spare, top, middle and bottom add 60, 30 and 0.
    const float y = box.y + spare_y * (1.0f - static_cast<float>(row_of(a)) * 0.5f);
    return {std::floor(x + 0.5f), std::floor(y + 0.5f)};
}

// Boxes that do not meet give a width or height of 0 rather than a negative one, which
// `add_clipped` tests for.
Box intersect(const Box& a, const Box& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::min(a.max(), b.max());
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

template <class T>
const T* active_component(const Object& object) {
    const T* c = object.get_component<T>();
    return c && c->is_active_and_enabled() ? c : nullptr;
}

// Accepts null, so an object without a Button counts as not usable; `image_tint` has to check for
// the button itself before it may call one disabled.
bool usable(const ui::Button* button) {
    return button && button->interactable && button->is_active_and_enabled();
}

// The order sets the priority: a button that is disabled or inactive outranks a lit image, and lit
// outranks held. The button is fetched whatever its state, since a switched-off one must still
// grey its image.
Color image_tint(const Object& object, const ui::Image& image) {
    const auto* button = object.get_component<ui::Button>();
    if (button && !usable(button)) return kDisabledTint;
    if (image.lit()) return kLitTint;
    return button && button->is_held() ? kPressedTint : Color{};
}

bool pressed(const Object& object) {
    const auto* button = object.get_component<ui::Button>();
    if (!usable(button)) return false;
    if (button->is_held()) return true;
    const ui::Image* image = active_component<ui::Image>(object);
    return image && image->lit();
}

}  // namespace

void CanvasDrawList::build(const World& world, glm::ivec2 size,
                           std::span<const std::string> overlay_lines, CanvasTextures& textures) {
    quads_.clear();
    // Held only for the length of this call; the add functions use it unchecked, so they may run
    // only between here and the reset at the end.
    textures_ = &textures;
    screen_ = glm::vec2(size);
    scale_ = ui::canvas_scale(screen_);
    real_time_ = world.time().real_time();
    ui::for_each_root_in_draw_order(world,
                                    [&](const Object& root) { visit(root, ui::kCanvas, {}); });
    add_overlay(overlay_lines);
    textures_ = nullptr;
}

CanvasDrawList::Effect CanvasDrawList::effect_of(const Object& object, const Box& box,
                                                 const Effect& outer) const {
    // The press shrink and the animator's scale multiply, so a pressed button that is also
    // animated shows both.
    float scale = pressed(object) ? kPressedScale : 1.0f;
    float rise = 0;
    float alpha = 1;
    if (const Animator* animator = active_component<Animator>(object)) {
        const AnimatorLook look = animator->look();
        scale *= look.scale;
        // The look's rise is in canvas units, while an Effect's offset is in screen pixels.
        rise = look.rise * scale_;
        alpha = look.alpha;
    }
    if (scale == 1 && rise == 0 && alpha == 1) return outer;
    // Round the box's centre, then moved up by the rise, then as the ancestors draw it.
    const glm::vec2 local_offset = box.centre() * (1 - scale) + glm::vec2(0, rise);
    // This is outer(local(p)) multiplied out: the local offset has to be scaled by the ancestors
    // too, or a child's slide would keep its full length inside a shrunken parent.
    return {scale * outer.scale, local_offset * outer.scale + outer.offset, alpha * outer.alpha};
}

void CanvasDrawList::visit(const Object& object, const Box& parent, const Effect& outer) {
    if (!object.active_in_hierarchy()) return;
    const auto* rect = object.get_component<ui::Rect>();
    // Children of an object without a Rect are laid out on the canvas (as Rect::reference_rect).
    const Box own = rect ? rect->resolve(parent) : ui::kCanvas;
    const Box box = ui::canvas_to_screen(own, screen_);
    const Effect effect = effect_of(object, box, outer);
    // Opacities multiply on the way down, so nothing below could show either.
    if (effect.alpha <= 0) return;
    if (rect) {
        const ui::InputField* field = active_component<ui::InputField>(object);
        for (const auto& c : object.components()) {
            if (!c->is_active_and_enabled()) continue;
            if (const auto* image = dynamic_cast<const ui::Image*>(c.get())) {
                add_image(object, *image, own, box, effect);
            } else if (const auto* text = dynamic_cast<const ui::Text*>(c.get())) {
                // A field shows its own text in this one's style.
                if (!field)
                    add_text(text->text, text->font_size, text->color, text->alignment, box, true,
                             nullptr, effect);
            } else if (c.get() == field) {
                // Fetched without the active check, so a disabled Text still lends its style to
                // the field.
                const ui::Text* style = object.get_component<ui::Text>();
                const bool empty = field->text().empty();
                Color color = style ? style->color : kFieldTextColor;
                // `add_text` doubles this again for the caret of an empty field; the two factors
                // must change together.
                if (empty) color.a *= 0.5f;
                add_text(empty ? std::string_view(field->placeholder) : field->text(),
                         style ? style->font_size : kFieldFontSize, color,
                         style ? style->alignment : TextAlignment::Left, box, false,
                         field->is_editing() ? field : nullptr, effect);
            }
        }
    }
    // Children come after the object's own components and so are drawn over them. They get `own`
    // without the effect, because the effect travels separately and would otherwise count twice.
    for (const auto& child : object.children()) visit(*child, own, effect);
}

// A simple image that covers the whole reference canvas (a backdrop, a panel's shade) covers the
// whole window, so a window of another shape shows no bare bands beside the canvas. A picture
// keeps the canvas's shape: it is scaled to cover the window and cropped evenly.
void CanvasDrawList::cover_window(CanvasQuad& quad) const {
    quad.box = {0, 0, screen_.x, screen_.y};
    // A window without area has no aspect ratio; returning here avoids dividing by zero.
    if (screen_.x <= 0 || screen_.y <= 0) return;
    const float canvas_aspect = ui::kCanvasWidth / ui::kCanvasHeight;
    const float window_aspect = screen_.x / screen_.y;
    // The shown part of the picture is full along one axis and cut along the other. For a window
    // of twice the canvas's aspect it is (1, 0.5), so v runs from 0.25 to 0.75.
    const glm::vec2 shown = window_aspect > canvas_aspect
                                ? glm::vec2(1, canvas_aspect / window_aspect)
                                : glm::vec2(window_aspect / canvas_aspect, 1);
    quad.uv_top_left = (glm::vec2(1) - shown) * 0.5f;
    quad.uv_bottom_right = quad.uv_top_left + shown;
}

void CanvasDrawList::add_image(const Object& object, const ui::Image& image, const Box& own,
                               const Box& box, const Effect& effect) {
    CanvasQuad quad;
    quad.box = box;
    const bool covers = image.type == ui::ImageType::Simple && own == ui::kCanvas;
    if (covers) cover_window(quad);
    // Applied after covering, so a backdrop's fade or scale acts on the window-sized box.
    quad.box = effect.apply(quad.box);
    quad.color = image.color * image_tint(object, image);
    quad.color.a *= effect.alpha;
    // A see-through image (a tap blocker) shows nothing, but would cost a blend per pixel.
    if (quad.color.a <= 0) return;
    quad.texture = image.picture.empty() ? textures_->white() : textures_->picture(image.picture);
    // Filled and window-covering images stay whole, and so does a picture whose size is reported
    // as 0, since the slices divide by that size.
    if (image.type == ui::ImageType::Simple && !covers && !image.picture.empty() &&
        image.border != glm::vec4(0)) {
        const glm::ivec2 picture = textures_->picture_size(image.picture);
        if (picture.x > 0 && picture.y > 0) {
            add_nine_slice(quad, image.border, picture, scale_ * effect.scale);
            return;
        }
    }
    const Box drawn = quad.box;
    if (image.type == ui::ImageType::Filled) {
        // Box and texture coordinates are cut by the same share, so the picture is uncovered
        // rather than squeezed. At f = 0.25 and a width of 200, filling from the start keeps 50
        // pixels with u from 0 to 0.25; from the end the box moves right by 150 and u starts at
        // 0.75. This relies on the coordinates still being the full 0 to 1, as only Simple images
        // are cropped beforehand.
        const float f = image.fill_amount();
        if (f <= 0) return;
        const bool from_start = image.fill_origin == ui::FillOrigin::Start;
        switch (image.fill_method) {
            case ui::FillMethod::Horizontal:
                quad.box.w = drawn.w * f;
                if (from_start) {
                    quad.uv_bottom_right.x = f;
                } else {
                    quad.box.x = drawn.x + drawn.w - quad.box.w;
                    quad.uv_top_left.x = 1 - f;
                }
                break;
            case ui::FillMethod::Vertical:
                quad.box.h = drawn.h * f;
                // Texture rows run top down, against the box's y.
                if (from_start) {
                    quad.uv_top_left.y = 1 - f;
                } else {
                    quad.box.y = drawn.y + drawn.h - quad.box.h;
                    quad.uv_bottom_right.y = f;
                }
                break;
            case ui::FillMethod::Radial:
                // The box stays whole here; the share is passed on with the quad for the drawing
                // side to apply.
                quad.radial_fill = f;
                quad.radial_clockwise = from_start;
                break;
        }
    }
    quads_.push_back(quad);
}

// The corner bands keep their picture size; where the Rect is too small for two opposite bands
// they shrink together. Cells without area (a band of 0) are left out.
void CanvasDrawList::add_nine_slice(const CanvasQuad& whole, glm::vec4 border, glm::ivec2 picture,
                                    float pixels_per_unit) {
    const Box& b = whole.box;
    // `border` holds left, bottom, right, top in picture pixels. The factor includes the effect's
    // scale because `whole.box` already has it applied.
    float left = border.x * pixels_per_unit, bottom = border.y * pixels_per_unit;
    float right = border.z * pixels_per_unit, top = border.w * pixels_per_unit;
    if (left + right > b.w) {
        // Bands of 30 and 10 in a width of 20 become 15 and 5. The texture coordinates below keep
        // the full border, so the corner art is squeezed, not cut.
        const float fit = b.w / (left + right);
        left *= fit;
        right *= fit;
    }
    if (bottom + top > b.h) {
        const float fit = b.h / (bottom + top);
        bottom *= fit;
        top *= fit;
    }
    const glm::vec2 size(picture);
    const float xs[] = {b.x, b.x + left, b.x + b.w - right, b.x + b.w};
    // Top down, as the texture's rows.
    const float ys[] = {b.y + b.h, b.y + b.h - top, b.y + bottom, b.y};
    const float us[] = {0, border.x / size.x, 1 - border.z / size.x, 1};
    const float vs[] = {0, border.w / size.y, 1 - border.y / size.y, 1};
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            CanvasQuad cell = whole;
            cell.box = {xs[column], ys[row + 1], xs[column + 1] - xs[column],
                        ys[row] - ys[row + 1]};
            if (cell.box.w <= 0 || cell.box.h <= 0) continue;
            cell.uv_top_left = {us[column], vs[row]};
            cell.uv_bottom_right = {us[column + 1], vs[row + 1]};
            quads_.push_back(cell);
        }
}

void CanvasDrawList::add_text(std::string_view text, unsigned font_size, Color color,
                              TextAlignment alignment, const Box& box, bool wrap,
                              const ui::InputField* caret_of, const Effect& effect) {
    color.a *= effect.alpha;
    const Box clip = effect.apply(box);
    if (text.empty() && !caret_of) return;
    // Size and wrap width come from the layout, without the effect's scale, so an animation
    // stretches the finished text instead of changing its line breaks.
    const int pixel_size =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(font_size) * scale_)));
    // 0 stands for no wrapping, so a very narrow box is held at 1 to keep it wrapped.
    const int wrap_width = wrap ? std::max(1, static_cast<int>(std::floor(box.w))) : 0;
    const TextImage image =
        textures_->text({text, pixel_size, wrap_width, line_align_of(alignment)});
    const glm::vec2 size(image.metrics.size);
    const glm::vec2 at = place(box, size, alignment);
    if (image.texture != 0 && size.x > 0 && size.y > 0) {
        CanvasQuad quad;
        quad.box = effect.apply({at.x, at.y, size.x, size.y});
        quad.color = color;
        quad.texture = image.texture;
        add_clipped(quad, clip);
    }
    if (!caret_of || std::fmod(real_time_, 1.0) >= 0.5) return;
    // The caret follows the field's own text, not the placeholder.
    const bool empty = caret_of->text().empty();
    const float line = static_cast<float>(image.metrics.line_height);
    // With an empty field the image measures the placeholder, so a block of no width and one
    // line's height is aligned instead; in a centred field the caret then stands in the middle.
    const glm::vec2 origin = empty ? place(box, {0, line}, alignment) : at;
    const float caret_x = empty ? 0 : static_cast<float>(image.metrics.caret.x);
    // The metrics count y down from the image's top, the screen counts up, hence the subtraction
    // from the height.
    const float caret_top = empty ? line : size.y - static_cast<float>(image.metrics.caret.y);
    CanvasQuad caret;
    caret.box = effect.apply({origin.x + caret_x, origin.y + caret_top - line,
                              std::max(1.0f, std::round(2 * scale_)), line});
    caret.color = {color.r, color.g, color.b, empty ? color.a * 2 : color.a};
    caret.texture = textures_->white();
    add_clipped(caret, clip);
}

void CanvasDrawList::add_clipped(CanvasQuad quad, const Box& clip) {
    const Box kept = intersect(quad.box, clip);
    // Leaving here when nothing remains also guarantees that `full` below has no zero to divide
    // by.
    if (kept.w <= 0 || kept.h <= 0 || quad.color.a <= 0) return;
    const glm::vec2 span = quad.uv_bottom_right - quad.uv_top_left;
    // Measured from the top left, as the texture is. A quad 100 wide, clipped to its pixels 25 to
    // 75, ends up with u from 0.25 to 0.75.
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
        // Moves down even for a line that produced no quad, by whatever height was measured for
        // it.
        top -= size.y;
    }
    CanvasQuad& box = quads_[box_index];
    // With a 600 pixel screen, padding 6 and two lines of 20, `top` ends at 554, so the box starts
    // at 548 and is 52 high, reaching the screen's top edge.
    box.box = {0, top - kOverlayPadding, widest + 2 * kOverlayPadding,
               screen_.y - top + kOverlayPadding};
    box.color = kOverlayBox;
    box.texture = textures_->white();
}

}  // namespace engine::render
