// The sun's shadow map: one depth picture of the scene seen along the sunlight, fitted to the
// part of the lot the camera sees and snapped to whole texels, so shadow edges stay put while
// the camera moves. The fit is pure arithmetic (fit_sun_shadow); ShadowMap owns the GL depth
// texture and the depth-only program the scene pass draws its solid batches with.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/view.h"

namespace engine::render {

// An axis-aligned box in world space; empty while min > max.
struct WorldBounds {
    glm::vec3 min{1e30f};
    glm::vec3 max{-1e30f};
    bool empty() const { return min.x > max.x; }
    void add(const glm::vec3& centre, const glm::vec3& half) {
        min = glm::min(min, centre - half);
        max = glm::max(max, centre + half);
    }
};

struct SunShadowFit {
    // World to the shadow map's clip space; nothing to shade when `valid` is false (the camera
    // sees no ground, or the scene is empty).
    glm::mat4 view_projection{1.0f};
    bool valid = false;
    // The world size of one texel across and up the map.
    float texel_x = 0, texel_y = 0;
};

// How far from the camera the ground still gets shadows; fog and distance hide them beyond.
inline constexpr float kShadowDistance = 55.0f;
// What rises above the ground and still receives shadows (car roofs, kerbs, posts).
inline constexpr float kShadowReceiverHeight = 3.5f;

// The light's box around the ground the camera sees (up to kShadowDistance, clipped to the
// scene's bounds), looking along `sun_direction`. The box's sides are rounded up to whole metres
// and its corner snapped to whole texels of a `map_size` map, so a moving camera moves the box
// by whole texels only and edges do not crawl.
SunShadowFit fit_sun_shadow(const View& view, const glm::vec3& sun_direction,
                            const WorldBounds& scene, int map_size);

class ShadowMap {
public:
    // Needs a current GL context; throws std::runtime_error when the program fails.
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    int size() const { return size_; }
    GLuint texture() const { return depth_; }
    // Binds the map as the target, clears it and sets the depth-only state and program with
    // `view_projection`; the caller draws its casters, then calls end().
    void begin(const glm::mat4& view_projection);
    // Back to the target bound before begin(), at `viewport`.
    void end(glm::ivec2 viewport) const;

private:
    int size_;
    GLuint depth_ = 0;
    GLuint framebuffer_ = 0;
    GLint target_ = 0;
    std::unique_ptr<GlProgram> program_;
};

}  // namespace engine::render
