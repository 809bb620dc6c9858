/*
 * Derives matrices, clip planes and a pixel scale from a camera, then uses them to cull spheres
 * and estimate their size on screen. View::of() fills all the fields together, and sees() and
 * pixels() read that snapshot, so a new one is needed when the camera or target size changes.
 * Object matrices are computed separately, by climbing the parents.
 */
#include "engine/render/view.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/media/camera.h"
#include "engine/object.h"

namespace engine::render {

glm::mat4 world_matrix(const Object& object) {
    const Transform& t = object.transform();
    // Rotation, then scale per column, then the position: T * R * S without the products.
    glm::mat4 local = glm::mat4_cast(t.local_rotation());
    // Scaling the columns equals multiplying by S on the right, so scale applies before rotation.
    local[0] *= t.local_scale().x;
    local[1] *= t.local_scale().y;
    local[2] *= t.local_scale().z;
    local[3] = glm::vec4(t.local_position(), 1.0f);
    return object.parent() ? world_matrix(*object.parent()) * local : local;
}

View View::of(const Camera& camera, glm::ivec2 size) {
    View v;
    const Transform& t = camera.object().transform();
    v.position = t.position();
    // The camera's scale is left out, so it cannot distort the view.
    const glm::mat4 pose =
        glm::translate(glm::mat4(1.0f), v.position) * glm::mat4_cast(t.rotation());
    // Eye space looks down -z.
    v.view = glm::scale(glm::mat4(1.0f), {1, 1, -1}) * glm::inverse(pose);
    const float aspect =
        size.y > 0 ? static_cast<float>(size.x) / static_cast<float>(size.y) : 1.0f;
    // Keeps near above zero and far beyond near, as the projections divide by their difference:
    // near 0.1 with far 0 gives far 0.1001.
    const float near_clip = std::max(camera.near_clip, 1e-4f);
    const float far_clip = std::max(camera.far_clip, near_clip * 1.001f);
    const float half_height = static_cast<float>(std::max(size.y, 1)) * 0.5f;
    v.orthographic = camera.orthographic;
    if (camera.orthographic) {
        const float h = std::max(camera.orthographic_size, 1e-4f);
        v.projection = glm::ortho(-h * aspect, h * aspect, -h, h, near_clip, far_clip);
        // A target 720 high with an orthographic_size of 5 gives 360 / 5 = 72 pixels per unit.
        v.pixels_per_unit = half_height / h;
    } else {
        const float fov = std::clamp(camera.field_of_view, 1.0f, 179.0f);
        v.projection = glm::perspective(glm::radians(fov), aspect, near_clip, far_clip);
        // For 720 rows and a 90 degree field of view, tan(45°) is 1, giving 360 pixels per unit at
        // distance 1.
        v.pixels_per_unit = half_height / std::tan(glm::radians(fov) * 0.5f);
    }
    v.view_projection = v.projection * v.view;
    // Rows of the combined matrix give the clip planes (Gribb and Hartmann).
    const glm::mat4 m = glm::transpose(v.view_projection);
    // After the transpose m[i] is row i. The order is left, right, bottom, top, near, far, from -w
    // <= x, y, z <= w in GL clip space.
    v.planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
    // With unit normals the plane equation gives a distance in world units, which sees() compares
    // with the radius.
    for (glm::vec4& p : v.planes) p /= glm::length(glm::vec3(p));
    return v;
}

float View::pixels(const glm::vec3& centre, float radius) const {
    if (orthographic) return radius * pixels_per_unit;
    const float distance = glm::length(centre - position);
    // Inside the sphere the answer is simply huge, which also avoids dividing by zero. Otherwise
    // radius 0.5 at distance 10 and 360 pixels per unit gives 18.
    return distance <= radius ? 1e9f : radius * pixels_per_unit / distance;
}

// Rejects a sphere only when it lies wholly behind one plane, so one just outside a corner may
// still pass.
bool View::sees(const glm::vec3& centre, float radius) const {
    for (const glm::vec4& p : planes)
        if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
    return true;
}

}  // namespace engine::render
