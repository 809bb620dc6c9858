// How the main camera sees: the view and projection matrices of a Camera for a target size, and
// the test that culls what lies outside its frustum. The world is left-handed (x right, y up,
// z forward), GL's eye space right-handed, so the view mirrors z: meshes wound counter-clockwise
// seen from outside come out clockwise on screen.
#pragma once

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace engine::render {

struct View {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 view_projection{1.0f};
    glm::vec3 position{0.0f};
    // How many pixels across one world unit is at one unit's distance (perspective), or at
    // every distance (orthographic).
    float pixels_per_unit = 1.0f;
    bool orthographic = false;
    // Planes as (normal, distance), normals pointing inwards.
    std::array<glm::vec4, 6> planes{};

    static View of(const Camera& camera, glm::ivec2 size);
    // The sphere touches the frustum.
    bool sees(const glm::vec3& centre, float radius) const;
    // Roughly how many pixels the sphere's radius spans on screen.
    float pixels(const glm::vec3& centre, float radius) const;
};

// The object's local-to-world matrix: position, rotation and scale through every parent.
glm::mat4 world_matrix(const Object& object);

}  // namespace engine::render
