// Builds the game's low-poly models from code: bevelled boxes, tapered blocks, cylinders and
// single faces, each in a flat colour, placed through a transform, written as the model files
// the game reads (engine/media/model.h). The same calls give the same bytes on every run.
// Depends on glm only, so every tool can use it.
#pragma once

#include <array>
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace model_kit {

using Colour = glm::vec3;

// "#rrggbb" as a colour from 0 to 1; anything else is std::invalid_argument.
Colour colour_from_hex(std::string_view hex);

class ModelBuilder {
public:
    // Every part added from now on is moved by `transform` (object space to model space) until
    // it is set again; identity at the start.
    void set_transform(const glm::mat4& transform) { transform_ = transform; }
    const glm::mat4& transform() const { return transform_; }

    // A box of `size` centred on `centre`, its edges chamfered by `bevel` metres (0: sharp),
    // at most a third of the smallest side.
    void box(const glm::vec3& centre, const glm::vec3& size, const Colour& colour,
             float bevel = 0.0f);
    // A convex block from its eight corners: the bottom four then the top four, each four
    // going round the same way (x-, z-; x+, z-; x+, z+; x-, z+ for an upright block). Good
    // for cabins narrower at the roof, wedges, roofs.
    void block(const std::array<glm::vec3, 8>& corners, const Colour& colour);
    // A cylinder along `axis` (0 x, 1 y, 2 z), capped at both ends.
    void cylinder(const glm::vec3& centre, int axis, float radius, float length, int sides,
                  const Colour& colour);
    // A cone or a frustum upright along y: from `bottom` with radius r0 up `height` to r1.
    void cone(const glm::vec3& bottom, float r0, float r1, float height, int sides,
              const Colour& colour);
    // One flat convex face (3 or more corners, in order round the face), facing `outward`.
    void face(const std::vector<glm::vec3>& corners, const glm::vec3& outward,
              const Colour& colour);
    // A convex outline in the y-z plane (points as (z, y), in order round it) pushed out along
    // x from -width/2 to +width/2, its edges round both ends chamfered by `bevel` metres: car
    // bodies from their side view, kerbs, ramps, benches.
    void prism(const std::vector<glm::vec2>& outline, float width, const Colour& colour,
               float bevel = 0.0f);

    // Recolours every face of the parts added so far that turns towards `direction` (need not
    // be normalised) by at least `min_cos` (1: straight at it, 0: anywhere on that side): a
    // snow cap on every top, a rim lit by a lamp. Call it before the baked shading.
    void recolour_facing(const glm::vec3& direction, float min_cos, const Colour& colour);

    // Gentle ambient occlusion baked into the colours: vertices near the ground (y = `ground`
    // in model space) are darkened towards `floor_shade` (1 leaves them), fading out by
    // `height` metres up.
    void shade_by_height(float floor_shade, float height, float ground = 0.0f);

    std::size_t vertex_count() const { return vertices_.size() / 8; }
    std::size_t triangle_count() const { return indices_.size() / 3; }
    // The model file: {"vertices": [...], "indices": [...]}, one vertex per line, numbers
    // rounded to 1/10000 (colours to 1/1000) so the text is stable; with `coarse`, that
    // builder's model as the file's coarse cut.
    std::string to_text(const ModelBuilder* coarse = nullptr) const;

private:
    // The vertices and indices arrays, each line indented by `indent`.
    std::string arrays_text(const std::string& indent) const;
    std::uint32_t vertex(const glm::vec3& p, float u, float v, const Colour& colour);
    // Adds a triangle wound so that (b - a) x (c - a) points along `outward`.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& outward);
    glm::vec3 position(std::uint32_t index) const;

    glm::mat4 transform_{1.0f};
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace model_kit
