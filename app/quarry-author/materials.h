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
    // The picture it shows (assets/pictures/<name>.png), if any; a ground's repeats every
    // `tile` metres.
    const char* picture = nullptr;
    float tile = 0;
};

inline constexpr MaterialColour kMaterials[] = {
    // The ground's pictures carry their own tones.
    {"asphalt", "#ffffff", 0, "ground_asphalt", 8},
    {"concrete", "#ffffff", 0, "ground_concrete", 4},
    {"grass", "#ffffff", 0, "ground_grass", 4},
    {"snow", "#ffffff", 0, "ground_snow", 6},
    // The paint atlas, see-through so the marks blend over the ground, a little bright so they
    // read even in shade.
    {"paint", "#fffffffe", 0.4f, "decals"},
    {"paint_night", "#fffffffe", 0.85f, "decals"},
    // A night route's markers and the glow over its current point, lit in the dark.
    {"marker_pickup", "#4de07a", 1},
    {"marker_drop", "#4dc3ff", 1},
    {"point_glow", "#ffe14d50", 1},
    {"passenger", "#e0a878"},
    {"passenger_coat", "#7e57c2"},
    {"kerb", "#c9c7bd"},
    {"cone", "#ff7a1a"},
    {"traffic", "#2f6fd6"},
    {"parked_red", "#a8322d"},
    {"parked_blue", "#2d4fa8"},
    {"parked_white", "#d8d8d4"},
    {"parked_black", "#22252a"},
    {"tree", "#2e6b2a"},
    {"building", "#9a8f80"},
    {"player_car", "#e8b020"},
    {"glass", "#1c2733"},
    {"sky", "#8fc3ea"},
    {"sky_night", "#0c1734"},
    // A pale, overcast winter sky.
    {"sky_snow", "#d3dfe8"},
    // A snow level's patches: glossy blue-white ice with a faint sheen, a cleared road's dark
    // wet asphalt and the grey slush pushed to its edges.
    {"ice", "#9fcbea", 0.15f},
    {"cleared_road", "#4a5159"},
    {"slush", "#a9b2b9"},
    // The bags a bag level's passenger carries.
    {"bag_brown", "#7a4a24"},
    {"bag_red", "#b3262d"},
    {"marker", "#ffe14d", 1},
    {"marker_tip", "#ff8a1f", 1},
    {"police_red", "#ff2a2a", 1},
    {"police_blue", "#2a6bff", 1},
    // Generated car models carry their colours in their vertices.
    {"standing_car", "#ffffff"},
    {"bay_flash", "#fff6c0a0", 1},
    {"confetti_gold", "#ffc928", 1},
    {"confetti_white", "#f2f6ff"},
    // The dressing's models carry their own colours; white shows them as they are.
    {"prop", "#ffffff"},
};

inline bool known_material(std::string_view name) {
    for (const auto& m : kMaterials)
        if (name == m.name) return true;
    return false;
}

// Metres per repeat of a ground material's picture; 1 for a material without one.
inline float material_tile(std::string_view name) {
    for (const auto& m : kMaterials)
        if (name == m.name && m.tile > 0) return m.tile;
    return 1.0f;
}

}  // namespace author
