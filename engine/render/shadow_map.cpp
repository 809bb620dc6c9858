#include "engine/render/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>

#include "engine/render/scene_shaders.h"

namespace engine::render {

namespace {
// The box's sides grow in these steps, so a turning camera changes the texel size rarely.
constexpr float kSizeStep = 4.0f;
// Rays through the screen that find the ground the camera sees.
constexpr int kRayColumns = 5;
constexpr int kRayRows = 17;

// Keeps the part of the segment a..b inside lo <= y <= hi; false when none is.
bool clip_to_slab(glm::vec3& a, glm::vec3& b, float lo, float hi) {
    float t0 = 0, t1 = 1;
    const float dy = b.y - a.y;
    if (std::abs(dy) < 1e-6f) {
        if (a.y < lo || a.y > hi) return false;
    } else {
        float enter = (lo - a.y) / dy, leave = (hi - a.y) / dy;
        if (enter > leave) std::swap(enter, leave);
        t0 = std::max(t0, enter);
        t1 = std::min(t1, leave);
        if (t0 > t1) return false;
    }
    const glm::vec3 d = b - a;
    b = a + d * t1;
    a = a + d * t0;
    return true;
}
}  // namespace

SunShadowFit fit_sun_shadow(const View& view, const glm::vec3& sun_direction,
                            const WorldBounds& scene, int map_size) {
    SunShadowFit fit;
    if (scene.empty() || map_size <= 0 || glm::length(sun_direction) < 1e-6f) return fit;
    // The light's axes: along the sunlight, and two across it, fixed in the world so that only
    // the camera's movement (snapped below) moves the map.
    const glm::vec3 forward = glm::normalize(sun_direction);
    const glm::vec3 up_hint = std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::vec3 right = glm::normalize(glm::cross(up_hint, forward));
    const glm::vec3 up = glm::cross(forward, right);

    const glm::mat4 inverse = glm::inverse(view.view_projection);
    auto unproject = [&](float x, float y, float z) {
        const glm::vec4 p = inverse * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    const float ground = scene.min.y;
    const float top = std::min(scene.max.y, ground + kShadowReceiverHeight);
    glm::vec3 lo(1e30f), hi(-1e30f);
    bool any = false;
    auto add = [&](glm::vec3 p) {
        p = glm::clamp(p, scene.min, scene.max);
        const glm::vec3 l{glm::dot(right, p), glm::dot(up, p), 0.0f};
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
        any = true;
    };
    for (int row = 0; row < kRayRows; ++row)
        for (int column = 0; column < kRayColumns; ++column) {
            const float x = -1.0f + 2.0f * static_cast<float>(column) / (kRayColumns - 1);
            const float y = -1.0f + 2.0f * static_cast<float>(row) / (kRayRows - 1);
            glm::vec3 a = unproject(x, y, -1.0f), b = unproject(x, y, 1.0f);
            const float length = glm::length(b - a);
            if (length > kShadowDistance) b = a + (b - a) * (kShadowDistance / length);
            if (!clip_to_slab(a, b, ground, top)) continue;
            add(a);
            add(b);
        }
    if (!any) return fit;

    // Every caster of the scene lies between these depths along the light.
    float near_depth = 1e30f, far_depth = -1e30f;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p{corner & 1 ? scene.max.x : scene.min.x,
                          corner & 2 ? scene.max.y : scene.min.y,
                          corner & 4 ? scene.max.z : scene.min.z};
        const float d = glm::dot(forward, p);
        near_depth = std::min(near_depth, d);
        far_depth = std::max(far_depth, d);
    }

    const float n = static_cast<float>(map_size);
    const float width = std::max(kSizeStep, std::ceil((hi.x - lo.x) / kSizeStep) * kSizeStep);
    const float height = std::max(kSizeStep, std::ceil((hi.y - lo.y) / kSizeStep) * kSizeStep);
    fit.texel_x = width / n;
    fit.texel_y = height / n;
    // Centred on the ground seen, then moved to the texel grid.
    const float left =
        std::floor(((lo.x + hi.x) * 0.5f - width * 0.5f) / fit.texel_x) * fit.texel_x;
    const float bottom =
        std::floor(((lo.y + hi.y) * 0.5f - height * 0.5f) / fit.texel_y) * fit.texel_y;

    // As View does: world to an eye space looking down -z, so meshes keep their winding.
    glm::mat4 axes(1.0f);
    axes[0] = glm::vec4(right.x, up.x, -forward.x, 0);
    axes[1] = glm::vec4(right.y, up.y, -forward.y, 0);
    axes[2] = glm::vec4(right.z, up.z, -forward.z, 0);
    const glm::mat4 projection = glm::ortho(left, left + width, bottom, bottom + height,
                                            near_depth - 1.0f, far_depth + 1.0f);
    fit.view_projection = projection * axes;
    fit.valid = true;
    return fit;
}

ShadowMap::ShadowMap(int size) : size_(size) {
    program_ =
        std::make_unique<GlProgram>(shaders::kShadowVertex, shaders::kShadowFragment, "sun shadow");
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    // Linear filtering with the compare mode: every lookup is a 2x2 percentage-closer filter.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The target drawn to may be a framebuffer of its own (the offscreen context's).
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &framebuffer_);
        glDeleteTextures(1, &depth_);
        throw std::runtime_error("sun shadow: the depth target is incomplete (status " +
                                 std::to_string(status) + ")");
    }
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &depth_);
}

void ShadowMap::begin(const glm::mat4& view_projection) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDisable(GL_BLEND);
    // The far sides of closed shapes are what the map keeps, so lit faces never shade
    // themselves; the slope-scaled offset keeps the rest of the acne off.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // see view.h
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    program_->use();
    glUniformMatrix4fv(program_->uniform("u_view_projection"), 1, GL_FALSE,
                       glm::value_ptr(view_projection));
}

void ShadowMap::end(glm::ivec2 viewport) const {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_));
    glViewport(0, 0, viewport.x, viewport.y);
}

}  // namespace engine::render
