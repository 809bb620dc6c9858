// A level's ground and the paint on it as generated models (assets/models/...): the ground one
// face with its picture repeating by the metre, the paint every mark of the level — bay outlines,
// the stop line over each bay's win volume, bay numbers, arrows, zebra crossings, hatched end
// zones and extra-time stops — as quads of one mesh mapped to the paint atlas's cells, so the
// whole of it is one draw. Depends on the description and the atlas layout.
#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "app/quarry-author/level_description.h"

namespace author {

// "models/ground_level_07.json" and "models/paint_level_07.json" ("ground_night_07", …
// for a night level).
std::string ground_model_name(int level);
std::string paint_model_name(int level);
std::string ground_model_name(const LevelDescription& level);
std::string paint_model_name(const LevelDescription& level);
// The material the paint is drawn with; see-through, so it blends over the ground. A night
// level's paint glows more, so its lines read in the dark.
inline constexpr const char* kPaintMaterial = "paint";
inline constexpr const char* kNightPaintMaterial = "paint_night";

// Where a bay is won, in the bay's own frame: the strip just inside its far end (the bay's
// heading points from the open end to the far one), so the car touches it only once it is in the
// bay from end to end. The template's trigger and the painted stop line both come from here.
struct BayStrip {
    glm::vec2 size;  // across, along
    float z;         // its centre's distance along the bay from the bay's centre
};
BayStrip bay_strip(const Area& bay);
// The centre of the arrow painted in a bay, along it from its centre: in the open half, short of
// the stop line.
float bay_arrow_z(const Area& bay);

// Whether the level has any mark to paint (a snow level may have none: no paint model then).
bool has_paint(const LevelDescription& level);
// The model files' text.
std::string ground_model(const LevelDescription& level);
std::string paint_model(const LevelDescription& level);

}  // namespace author
