// The materials generated content is drawn with, written to assets/materials/<name>.json; a
// description's props name them. Depends on nothing.
#pragma once

#include <string_view>
#include <utility>

namespace author {

struct MaterialColour {
    const char* name;
    const char* colour;
    // How much it glows (the material float "_Emission"), 0 for lit surfaces.
    float emission = 0;
};

inline constexpr MaterialColour kMaterials[] = {
    {"asphalt", "#3a3d42"},
    {"concrete", "#8c8c88"},
    {"kerb", "#c9c7bd"},
    {"bay_paint", "#f2d21b"},
    {"end_zone", "#c8302c"},
    {"extra_time", "#2fa84f"},
    {"cone", "#ff7a1a"},
    {"traffic", "#2f6fd6"},
    {"parked_red", "#a8322d"},
    {"parked_blue", "#2d4fa8"},
    {"parked_white", "#d8d8d4"},
    {"parked_black", "#22252a"},
    {"grass", "#4f8a3a"},
    {"tree", "#2e6b2a"},
    {"building", "#9a8f80"},
    {"player_car", "#e8b020"},
    {"glass", "#1c2733"},
    {"sky", "#8fc3ea"},
    {"marker", "#ffe14d", 1},
    {"marker_tip", "#ff8a1f", 1},
    {"bay_line", "#f6f6f0"},
    {"police_red", "#ff2a2a", 1},
    {"police_blue", "#2a6bff", 1},
    // The dressing's models carry their own colours; white shows them as they are.
    {"prop", "#ffffff"},
};

inline bool known_material(std::string_view name) {
    for (const auto& m : kMaterials)
        if (name == m.name) return true;
    return false;
}

}  // namespace author
