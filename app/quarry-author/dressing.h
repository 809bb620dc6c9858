// A level's dressing: the default set round every lot (a pavement with lamp posts, a verge with
// trees and bushes, a fence, a few large buildings beyond), worked out from the lot's size and
// kept outside its walls, and the template objects for every piece, each kind one model in the
// one "prop" material so all of a kind are drawn together. Depends on the level description
// and the JSON writer.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/quarry-author/json_out.h"
#include "app/quarry-author/level_description.h"

namespace author {

// The default dressing starts outside the lot's walls (kLotWall thick on its edge).
inline constexpr float kPavementWidth = 2.0f;
inline constexpr float kPavementHeight = 0.15f;
// How far a solid piece the car can reach keeps from the computer driver's line: half a car's
// width and room for the corners it cuts.
inline constexpr float kLegClearance = 2.0f;

// What stops the car when a piece is solid: a circle (radius, posts and trunks) or a box
// (the scaled footprint); both in the piece's frame on the ground.
struct DressingFootprint {
    bool round = false;
    float radius = 0.0f;
    glm::vec2 size{0.0f};  // x across, z along its heading
};
DressingFootprint solid_footprint(const DressingItem& item);
// The ground the piece covers as drawn (a tree's crown, a lamp's base), scaled, as a box.
glm::vec2 drawn_footprint(const DressingItem& item);
// The corners of a box of `size` at `at` turned by `heading`, on the ground.
std::array<glm::vec2, 4> ground_corners(glm::vec2 at, glm::vec2 size, float heading);
// Whether a box of `size` at `at`, turned by `heading`, reaches into the lot (centred on the
// origin, `lot` wide and deep).
bool reaches_lot(glm::vec2 at, glm::vec2 size, float heading, glm::vec2 lot);
// The shortest distance from a box on the ground to a polyline.
float distance_to_line(glm::vec2 at, glm::vec2 size, float heading,
                       const std::vector<glm::vec2>& line);

// The chase camera starts this far behind the car; nothing tall of the default set stands
// within `kCameraClearance` of the line from the start back to there, so the first view of
// the level is not through a tree or a lamp post.
inline constexpr float kCameraReach = 14.0f;
inline constexpr float kCameraClearance = 3.0f;
// The line from the start back to where the camera first looks from.
std::vector<glm::vec2> camera_line(const Placed& start);
// Whether a piece of this kind would block the view when it stands in the camera's way.
bool blocks_view(Dressing kind);

// The default dressing of a lot `lot` wide (x) and deep (z) whose car starts at `start`.
std::vector<DressingItem> default_dressing(glm::vec2 lot, const Placed& start);
// Every piece the level shows: the default set (when on) and the described ones.
std::vector<DressingItem> level_dressing(const LevelDescription& level);

// The ground round a dressed lot as generated models, their pictures repeating by the metre:
// the pavement round the walls (its top and outer kerb face) in concrete, the grass verge
// beyond it in grass. Named by the lot's size ("models/verge_60x64.json"), so lots of one
// size share them.
std::string verge_model_name(glm::vec2 lot, bool snow);
std::string pavement_model_name(glm::vec2 lot);
std::string verge_model(glm::vec2 lot, bool snow);
std::string pavement_model(glm::vec2 lot);

// The "Dressing" object of the level template, or null when the level has none.
Json build_dressing(const LevelDescription& level);

}  // namespace author
