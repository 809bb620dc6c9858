// The paint atlas (pictures/decals.png): one picture holding every mark painted on the ground,
// so all of a level's paint is one mesh with one material and one draw. quarry-media draws the
// cells, quarry-author maps each painted quad to its cell. Header only, depends on nothing.
#pragma once

namespace decal_atlas {

inline constexpr int kPixels = 512;
inline constexpr int kGrid = 4;  // cells across and down
inline constexpr int kCellPixels = kPixels / kGrid;
// Each cell's mark lies inside a margin of this many pixels, so the smaller mipmaps blend no
// neighbour in; painted quads map to the cell without its margin.
inline constexpr int kMargin = 8;

// Cells, row by row from the top left. White marks the paint's vertex colour tints, except the
// hatch, which is red and white of its own. Marks point up (towards v = 0), which the painter
// lays towards the far end of a bay or along a lane.
enum Cell : int {
    kLine = 0,    // solid paint with worn edges, stretched over any straight line
    kArrow = 1,   // a straight arrow
    kHatch = 2,   // red and white diagonal stripes, seamless across the cell's inner part
    kTint = 3,    // a thin wash of paint, the fill of a bay or a stop
    kDigit0 = 4,  // digits 0 to 9 in cells 4 to 13
};

// The cell's inner part in picture coordinates (0 to 1, v down): u0, v0, u1, v1.
struct Rect {
    float u0, v0, u1, v1;
};
constexpr Rect cell_rect(int cell) {
    const float step = 1.0f / kGrid, margin = static_cast<float>(kMargin) / kPixels;
    const float u = static_cast<float>(cell % kGrid) * step;
    const float v = static_cast<float>(cell / kGrid) * step;
    return {u + margin, v + margin, u + step - margin, v + step - margin};
}

}  // namespace decal_atlas
