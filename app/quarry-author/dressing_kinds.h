// The kinds of dressing a level is decorated with, shared by the media tool (which builds each
// kind's model, assets/models/<model>.json, and its snow-capped twin <model>_snow.json) and the
// level tool (which places them). Sizes are the models' own, in metres: every model stands on
// y = 0 around its origin, facing +z (a lamp's arm, a sign's face). Depends on glm only.
#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace author {

enum class Dressing { LampPost, Tree, Bush, Fence, Building, Barrier, Bollard, Sign };

struct DressingKind {
    Dressing kind;
    // The description block's key and the name of the thing in errors.
    const char* block;
    const char* what;
    const char* model;
    // The footprint on the ground (x across, z along its heading) and the height.
    glm::vec3 size;
};

inline constexpr std::array<DressingKind, 8> kDressingKinds{{
    {Dressing::LampPost, "lamp_posts", "a lamp post", "lamp_post", {0.5f, 7.0f, 0.5f}},
    {Dressing::Tree, "trees", "a tree", "tree", {3.6f, 6.1f, 3.6f}},
    {Dressing::Bush, "bushes", "a bush", "bush", {1.7f, 1.1f, 1.5f}},
    {Dressing::Fence, "fences", "a fence", "fence", {6.0f, 1.2f, 0.12f}},
    {Dressing::Building, "buildings", "a building", "building", {12.0f, 9.6f, 10.0f}},
    {Dressing::Barrier, "barriers", "a barrier", "barrier", {2.0f, 1.0f, 0.5f}},
    {Dressing::Bollard, "bollards", "a bollard", "bollard", {0.24f, 0.9f, 0.24f}},
    {Dressing::Sign, "signs", "a sign", "sign", {0.8f, 2.8f, 0.12f}},
}};

inline const DressingKind& dressing_kind(Dressing kind) {
    return kDressingKinds[static_cast<std::size_t>(kind)];
}

// A lamp post's arm reaches forward to its head, where the light leaves it.
inline constexpr glm::vec3 kLampHead{0.0f, 6.8f, 1.6f};
// What the solid kinds stop a car with, when placed where one can reach them: a tree its trunk,
// a lamp post, bollard or sign its post, the others their footprint.
inline constexpr float kTrunkRadius = 0.2f;
inline constexpr float kPostRadius = 0.15f;

}  // namespace author
