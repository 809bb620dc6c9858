#include "app/quarry-author/level_paint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/quarry-author/flat_mesh.h"
#include "app/quarry-author/materials.h"
#include "app/quarry-media/decal_atlas.h"

namespace author {

namespace {

// Above the ground and below anything standing on it; the paint is drawn without writing depth,
// so its own quads never fight and later ones lie over earlier ones.
constexpr float kPaintLift = 0.02f;
// Bays are the target, so their lines are bolder than a real lot's 0.12 m: they have to read from
// the far end of a lot.
constexpr float kLineWidth = 0.2f;
constexpr float kStopLineWidth = 0.3f;
constexpr float kStripDepth = 0.4f;
constexpr float kStripInset = 0.3f;
// A bay's number at its open end, upright for the driver coming in, then the arrow at the stop
// line.
constexpr glm::vec2 kDigitSize{0.5f, 0.85f};
constexpr float kDigitGap = 0.08f;
constexpr float kNumberInset = 0.3f;
constexpr glm::vec2 kBayArrowSize{0.8f, 1.8f};
constexpr float kBayArrowGap = 0.25f;
// A lane arrow, and the stripes of a zebra crossing.
constexpr glm::vec2 kLaneArrowSize{1.0f, 3.0f};
constexpr float kZebraStripe = 0.5f;
// End zones tile the hatch picture every this many metres; their border is a bold red line.
constexpr float kHatchTile = 1.6f;
constexpr float kZoneBorder = 0.2f;
constexpr float kStopBorder = 0.15f;

using Colour = glm::vec3;
constexpr Colour kWhite{1.0f, 1.0f, 1.0f};
constexpr Colour kYellow{1.0f, 0.82f, 0.1f};
constexpr Colour kRed{0.86f, 0.16f, 0.13f};
constexpr Colour kGreen{0.25f, 0.8f, 0.36f};

std::string file_name(const char* kind, int level, const char* set = "level") {
    char name[48];
    std::snprintf(name, sizeof name, "models/%s_%s_%02d.json", kind, set, level);
    return name;
}

// A rectangle of paint, `size` across and along `heading` (degrees), showing `uv` with its top
// (v0) towards the far end; lifted clear of the ground unless told otherwise.
void paint(FlatMesh& m, glm::vec2 at, float heading, glm::vec2 size, decal_atlas::Rect uv,
           Colour colour, float y = kPaintLift) {
    m.rect(at, heading, size, uv, colour, y);
}

// A point of an area's own frame (x across, z along) on the ground.
glm::vec2 in_frame(const Placed& p, glm::vec2 local) {
    const float r = p.heading * 3.14159265358979f / 180.0f;
    const glm::vec2 along(std::sin(r), std::cos(r)), right(along.y, -along.x);
    return p.at + right * local.x + along * local.y;
}

decal_atlas::Rect cell(int c) {
    return decal_atlas::cell_rect(c);
}

void line(FlatMesh& m, const Placed& frame, glm::vec2 at, glm::vec2 size, Colour colour) {
    paint(m, in_frame(frame, at), frame.heading, size, cell(decal_atlas::kLine), colour);
}

// The four sides of an area, `width` wide, inside its edge.
void border(FlatMesh& m, const Area& a, float width, Colour colour) {
    const glm::vec2 h = a.size / 2.0f;
    line(m, a, {-h.x + width / 2, 0}, {width, a.size.y}, colour);
    line(m, a, {h.x - width / 2, 0}, {width, a.size.y}, colour);
    line(m, a, {0, h.y - width / 2}, {a.size.x - 2 * width, width}, colour);
    line(m, a, {0, -h.y + width / 2}, {a.size.x - 2 * width, width}, colour);
}

// The seamless hatch in square tiles from the area's corner; tiles cut by the far edges show
// the matching part of the cell, so the stripes run on unbroken.
void hatch(FlatMesh& m, const Area& a) {
    const decal_atlas::Rect c = cell(decal_atlas::kHatch);
    const glm::vec2 h = a.size / 2.0f;
    for (float x = -h.x; x < h.x - 1e-3f; x += kHatchTile)
        for (float z = -h.y; z < h.y - 1e-3f; z += kHatchTile) {
            const float w = std::min(kHatchTile, h.x - x), d = std::min(kHatchTile, h.y - z);
            const float du = (c.u1 - c.u0) * w / kHatchTile, dv = (c.v1 - c.v0) * d / kHatchTile;
            paint(m, in_frame(a, {x + w / 2, z + d / 2}), a.heading, {w, d},
                  {c.u0, c.v1 - dv, c.u0 + du, c.v1}, kWhite);
        }
}

void bay(FlatMesh& m, const Area& a, int number) {
    const glm::vec2 h = a.size / 2.0f;
    paint(m, a.at, a.heading, a.size, cell(decal_atlas::kTint), kYellow);
    // The sides and the far end; the open end is where the car comes in.
    line(m, a, {-h.x + kLineWidth / 2, 0}, {kLineWidth, a.size.y}, kYellow);
    line(m, a, {h.x - kLineWidth / 2, 0}, {kLineWidth, a.size.y}, kYellow);
    line(m, a, {0, h.y - kLineWidth / 2}, {a.size.x - 2 * kLineWidth, kLineWidth}, kYellow);
    const BayStrip strip = bay_strip(a);
    line(m, a, {0, strip.z}, {strip.size.x, kStopLineWidth}, kWhite);

    const std::string digits = std::to_string(number);
    const float width = static_cast<float>(digits.size()) * (kDigitSize.x + kDigitGap) - kDigitGap;
    const float number_z = -h.y + kNumberInset + kDigitSize.y / 2;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        const float x =
            -width / 2 + kDigitSize.x / 2 + static_cast<float>(i) * (kDigitSize.x + kDigitGap);
        paint(m, in_frame(a, {x, number_z}), a.heading, kDigitSize,
              cell(decal_atlas::kDigit0 + (digits[i] - '0')), kWhite);
    }
    paint(m, in_frame(a, {0, bay_arrow_z(a)}), a.heading, kBayArrowSize, cell(decal_atlas::kArrow),
          kWhite);
}

}  // namespace

float bay_arrow_z(const Area& bay) {
    return -bay.size.y / 2 + kNumberInset + kDigitSize.y + kBayArrowGap + kBayArrowSize.y / 2;
}

std::string ground_model_name(int level) {
    return file_name("ground", level);
}

std::string paint_model_name(int level) {
    return file_name("paint", level);
}

std::string ground_model_name(const LevelDescription& d) {
    return file_name("ground", d.level, is_night(d) ? "night" : is_snow(d) ? "snow" : "level");
}

std::string paint_model_name(const LevelDescription& d) {
    return file_name("paint", d.level, is_night(d) ? "night" : is_snow(d) ? "snow" : "level");
}

bool has_paint(const LevelDescription& d) {
    return !d.bays.empty() || !d.crossings.empty() || !d.arrows.empty() || !d.end_zones.empty() ||
           !d.extra_time.empty();
}

BayStrip bay_strip(const Area& bay) {
    return {{bay.size.x - 2 * kStripInset, kStripDepth},
            bay.size.y / 2 - kStripInset - kStripDepth / 2};
}

std::string ground_model(const LevelDescription& d) {
    // Under the walls round the lot too, so no gap shows at their feet.
    const glm::vec2 size = d.lot + 2.0f * kLotWall;
    const float tile = material_tile(d.ground);
    FlatMesh m;
    const glm::vec2 h = size / 2.0f;
    // Picture coordinates in metres over the tile, v down the picture as z goes up.
    paint(m, {0, 0}, 0, size, {-h.x / tile, -h.y / tile, h.x / tile, h.y / tile}, kWhite, 0.0f);
    return m.text();
}

std::string paint_model(const LevelDescription& d) {
    FlatMesh m;
    for (const Area& c : d.crossings) {
        const int stripes =
            std::max(1, static_cast<int>(std::floor(c.size.x / (2 * kZebraStripe))));
        const float first = -static_cast<float>(stripes - 1) * kZebraStripe;
        for (int i = 0; i < stripes; ++i)
            line(m, c, {first + static_cast<float>(i) * 2 * kZebraStripe, 0},
                 {kZebraStripe, c.size.y}, kWhite);
    }
    for (const Placed& a : d.arrows)
        paint(m, a.at, a.heading, kLaneArrowSize, cell(decal_atlas::kArrow), kWhite);
    for (const Area& z : d.end_zones) {
        hatch(m, z);
        border(m, z, kZoneBorder, kRed);
    }
    for (const Area& s : d.extra_time) {
        paint(m, s.at, s.heading, s.size, cell(decal_atlas::kTint), kGreen);
        border(m, s, kStopBorder, kGreen);
    }
    for (std::size_t i = 0; i < d.bays.size(); ++i) bay(m, d.bays[i], static_cast<int>(i) + 1);
    return m.text();
}

}  // namespace author
