#include "app/quarry-author/dressing.h"

#include "app/quarry-author/materials.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <glm/geometric.hpp>
#include <utility>

namespace author {

namespace {

constexpr float kPi = 3.14159265358979f;
// The default set, by how far out from the lot's edge each line stands (metres).
constexpr float kLampOffset = kLotWall + 0.6f;
constexpr float kLampSpacing = 25.0f;
constexpr float kBushOffset = kLotWall + kPavementWidth + 1.6f;
constexpr float kTreeOffset = kLotWall + kPavementWidth + 3.0f;
constexpr float kVergeSpacing = 8.0f;
constexpr float kFenceOffset = kLotWall + kPavementWidth + 6.0f;
constexpr float kBuildingGap = 3.0f;
constexpr float kBuildingSlot = 24.0f;
// The grass round the lot reaches this far beyond its edge, past the buildings.
constexpr float kVergeReach = 32.0f;

// The names of a kind's group and of each piece in it.
struct KindNames {
    const char* group;
    const char* piece;
};
constexpr KindNames kNames[] = {
    {"LampPosts", "LampPost"}, {"Trees", "Tree"},         {"Bushes", "Bush"},
    {"Fences", "Fence"},       {"Buildings", "Building"}, {"Barriers", "Barrier"},
    {"Bollards", "Bollard"},   {"Signs", "Sign"},
};
static_assert(std::size(kNames) == kDressingKinds.size());

// A small, fixed scatter: the same lot is always dressed the same way.
float scatter(std::uint32_t a, std::uint32_t b) {
    std::uint32_t h = a * 0x9e3779b1u ^ (b + 0x7f4a7c15u) * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffffu) / 65535.0f;
}

// One side of the lot: out along `normal` from the edge at `edge`, running along `along` for
// `half` either way from its middle; `inward` is the heading that faces the lot.
struct Side {
    glm::vec2 normal;
    glm::vec2 along;
    float edge;
    float half;
    float inward;
    glm::vec2 at(float out, float t) const { return normal * (edge + out) + along * t; }
};

DressingItem piece(Dressing kind, glm::vec2 at, float heading, float y = 0.0f) {
    DressingItem item;
    item.kind = kind;
    item.at = at;
    item.heading = heading;
    item.y = y;
    item.pointer = "the default dressing";
    return item;
}

float cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float point_to_segment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t =
        len2 > 0 ? std::clamp(((p - a).x * ab.x + (p - a).y * ab.y) / len2, 0.f, 1.f) : 0.0f;
    const glm::vec2 d = p - (a + ab * t);
    return std::hypot(d.x, d.y);
}

bool segments_cross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a);
    const float d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

bool inside(glm::vec2 p, const std::array<glm::vec2, 4>& c) {
    // Corners go round one way: inside is on the same side of every edge.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        const float s = cross(c[(i + 1) % 4] - c[i], p - c[i]);
        pos = pos || s > 0;
        neg = neg || s < 0;
    }
    return !(pos && neg);
}

Json model_renderer(const DressingItem& item, bool snow) {
    const DressingKind& k = dressing_kind(item.kind);
    return component("Renderer", {{"material", "materials/prop.json"},
                                  {"shape", "Model"},
                                  {"size", vec3(item.scale)},
                                  {"model", "models/" + std::string(k.model) +
                                                (snow ? "_snow" : "") + ".json"}});
}

Json surface(const std::string& name, const std::string& model, const char* material) {
    Json o = object(name);
    o["components"] = Json::array(
        {component("Renderer", {{"material", "materials/" + std::string(material) + ".json"},
                                {"shape", "Model"},
                                {"model", model}})});
    return o;
}

// A mesh of flat quads in white, its picture coordinates in metres over the material's tile;
// written as a model file, one vertex a line.
class SurfaceMesh {
public:
    explicit SurfaceMesh(float tile) : tile_(tile) {}
    // A rectangle on the ground at height y, from `lo` to `hi` (x, z), facing up.
    void top(glm::vec2 lo, glm::vec2 hi, float y) {
        add({glm::vec3(lo.x, y, hi.y), glm::vec3(hi.x, y, hi.y), glm::vec3(hi.x, y, lo.y),
             glm::vec3(lo.x, y, lo.y)},
            {0, 1, 0}, [](const glm::vec3& p) { return glm::vec2(p.x, -p.z); });
    }
    // An upright face from `a` to `b` on the ground, `height` high, facing `out`.
    void side(glm::vec2 a, glm::vec2 b, float height, glm::vec2 out) {
        add({glm::vec3(a.x, height, a.y), glm::vec3(b.x, height, b.y), glm::vec3(b.x, 0, b.y),
             glm::vec3(a.x, 0, a.y)},
            {out.x, 0, out.y}, [](const glm::vec3& p) { return glm::vec2(p.x + p.z, p.y); });
    }
    std::string text() const {
        std::string out = "{\"vertices\": [\n";
        for (std::size_t i = 0; i < vertices_.size(); i += 5) {
            out += "  ";
            for (std::size_t k = 0; k < 5; ++k) out += number(vertices_[i + k]) + ", ";
            out += i + 5 < vertices_.size() ? "1, 1, 1,\n" : "1, 1, 1\n";
        }
        out += " ],\n \"indices\": [";
        for (std::size_t i = 0; i < indices_.size(); ++i)
            out += (i ? ", " : "") + std::to_string(indices_[i]);
        out += "]\n}\n";
        return out;
    }

private:
    template <class Uv>
    void add(const std::array<glm::vec3, 4>& c, glm::vec3 outward, Uv uv) {
        const auto first = static_cast<std::uint32_t>(vertices_.size() / 5);
        for (const glm::vec3& p : c) {
            const glm::vec2 t = uv(p) / tile_;
            vertices_.insert(vertices_.end(), {p.x, p.y, p.z, t.x, t.y});
        }
        // Wound so that (b - a) x (c - a) points along `outward`.
        const glm::vec3 n = glm::cross(c[1] - c[0], c[2] - c[0]);
        const bool flip = glm::dot(n, outward) < 0;
        const std::array<std::uint32_t, 6> turn =
            flip ? std::array<std::uint32_t, 6>{0, 2, 1, 0, 3, 2}
                 : std::array<std::uint32_t, 6>{0, 1, 2, 0, 2, 3};
        for (std::uint32_t i : turn) indices_.push_back(first + i);
    }
    static std::string number(float v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", rounded(v));
        return text;
    }
    float tile_;
    std::vector<float> vertices_;
    std::vector<std::uint32_t> indices_;
};

std::string lot_name(const char* what, glm::vec2 lot) {
    char name[64];
    std::snprintf(name, sizeof name, "models/%s_%gx%g.json", what, static_cast<double>(lot.x),
                  static_cast<double>(lot.y));
    return name;
}

}  // namespace

DressingFootprint solid_footprint(const DressingItem& item) {
    switch (item.kind) {
        case Dressing::LampPost:
        case Dressing::Bollard:
        case Dressing::Sign:
            return {true, kPostRadius * item.scale.x, {}};
        case Dressing::Tree:
            return {true, kTrunkRadius * item.scale.x, {}};
        case Dressing::Bush:
            return {true, dressing_kind(item.kind).size.x * 0.4f * item.scale.x, {}};
        default:
            break;
    }
    const glm::vec3 s = dressing_kind(item.kind).size * item.scale;
    return {false, 0.0f, {s.x, s.z}};
}

glm::vec2 drawn_footprint(const DressingItem& item) {
    const glm::vec3 s = dressing_kind(item.kind).size * item.scale;
    return {s.x, s.z};
}

std::array<glm::vec2, 4> ground_corners(glm::vec2 at, glm::vec2 size, float heading) {
    const float r = heading * kPi / 180.0f;
    const glm::vec2 along(std::sin(r), std::cos(r));
    const glm::vec2 across(along.y, -along.x);
    const glm::vec2 hx = across * (size.x / 2), hz = along * (size.y / 2);
    return {at + hx + hz, at - hx + hz, at - hx - hz, at + hx - hz};
}

bool reaches_lot(glm::vec2 at, glm::vec2 size, float heading, glm::vec2 lot) {
    const auto a = ground_corners(at, size, heading);
    const auto b = ground_corners({0, 0}, lot, 0);
    // Separating axes: the boxes overlap unless one of their edge directions parts them.
    for (const auto* poly : {&a, &b})
        for (int e = 0; e < 2; ++e) {
            const glm::vec2 edge = (*poly)[e + 1] - (*poly)[e];
            const glm::vec2 axis(-edge.y, edge.x);
            auto span = [&](const std::array<glm::vec2, 4>& c) {
                float lo = 1e30f, hi = -1e30f;
                for (glm::vec2 p : c) {
                    lo = std::min(lo, axis.x * p.x + axis.y * p.y);
                    hi = std::max(hi, axis.x * p.x + axis.y * p.y);
                }
                return std::pair{lo, hi};
            };
            const auto [alo, ahi] = span(a);
            const auto [blo, bhi] = span(b);
            if (ahi <= blo || bhi <= alo) return false;
        }
    return true;
}

float distance_to_line(glm::vec2 at, glm::vec2 size, float heading,
                       const std::vector<glm::vec2>& line) {
    const auto c = ground_corners(at, size, heading);
    float best = 1e30f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const glm::vec2 a = line[i], b = line[std::min(i + 1, line.size() - 1)];
        if (inside(a, c)) return 0.0f;
        for (int e = 0; e < 4; ++e) {
            const glm::vec2 p = c[e], q = c[(e + 1) % 4];
            if (segments_cross(a, b, p, q)) return 0.0f;
            best = std::min({best, point_to_segment(p, a, b), point_to_segment(a, p, q),
                             point_to_segment(b, p, q)});
        }
    }
    return best;
}

namespace {

// The default set before the camera's way is cleared.
std::vector<DressingItem> default_dressing_everywhere(glm::vec2 lot) {
    const glm::vec2 h = lot / 2.0f;
    const Side sides[] = {
        {{0, 1}, {1, 0}, h.y, h.x, 180},  // north
        {{0, -1}, {1, 0}, h.y, h.x, 0},   // south
        {{1, 0}, {0, 1}, h.x, h.y, 270},  // east
        {{-1, 0}, {0, 1}, h.x, h.y, 90},  // west
    };
    std::vector<DressingItem> out;
    for (std::uint32_t s = 0; s < 4; ++s) {
        const Side& side = sides[s];
        const float length = 2 * side.half;
        // Lamp posts on the pavement, their arms over the wall, 20 to 30 m apart.
        const int lamps = std::max(1, static_cast<int>(std::lround(length / kLampSpacing)));
        for (int i = 0; i < lamps; ++i) {
            const float t =
                -side.half + length * (static_cast<float>(i) + 0.5f) / static_cast<float>(lamps);
            out.push_back(
                piece(Dressing::LampPost, side.at(kLampOffset, t), side.inward, kPavementHeight));
        }
        // Trees and bushes by turns along the verge, a little scattered.
        const float verge = length + 2.0f;
        const int plants = static_cast<int>(verge / kVergeSpacing) + 1;
        for (int i = 0; i < plants; ++i) {
            const auto u = static_cast<std::uint32_t>(i);
            const bool is_tree = i % 2 == 0;
            const float t = -verge / 2 +
                            verge * static_cast<float>(i) / static_cast<float>(plants - 1) +
                            (scatter(s, u) - 0.5f) * 1.6f;
            const float out_by = (is_tree ? kTreeOffset : kBushOffset) + scatter(u, s) * 0.8f;
            DressingItem p = piece(is_tree ? Dressing::Tree : Dressing::Bush, side.at(out_by, t),
                                   std::floor(scatter(s + 7, u) * 360.0f));
            p.scale = glm::vec3(0.85f + 0.3f * scatter(u + 11, s));
            out.push_back(p);
        }
        // A fence all the way round: each side's line runs to the corners of the next.
        const float fence_half = side.half + kFenceOffset;
        const int panels = static_cast<int>(
            std::ceil(2 * fence_half / dressing_kind(Dressing::Fence).size.x - 1e-4f));
        const float panel = 2 * fence_half / static_cast<float>(panels);
        for (int i = 0; i < panels; ++i) {
            DressingItem p =
                piece(Dressing::Fence,
                      side.at(kFenceOffset, -fence_half + panel * (static_cast<float>(i) + 0.5f)),
                      side.inward);
            p.scale.x = panel / dressing_kind(Dressing::Fence).size.x;
            out.push_back(p);
        }
        // A few large buildings beyond the fence, facing the lot.
        const glm::vec3 model = dressing_kind(Dressing::Building).size;
        const int blocks = std::max(1, static_cast<int>(std::lround(length / kBuildingSlot)));
        const float slot = length / static_cast<float>(blocks);
        for (int i = 0; i < blocks; ++i) {
            const auto u = static_cast<std::uint32_t>(i);
            const glm::vec3 size{std::min(slot * 0.8f, 20.0f) * (0.85f + 0.15f * scatter(s, u)),
                                 model.y * (0.85f + 0.7f * scatter(u, s + 3)),
                                 model.z * (1.0f + 0.3f * scatter(s + 5, u))};
            const float t = -side.half + slot * (static_cast<float>(i) + 0.5f);
            DressingItem p =
                piece(Dressing::Building, side.at(kFenceOffset + kBuildingGap + size.z / 2, t),
                      side.inward);
            p.scale = size / model;
            out.push_back(p);
        }
    }
    // A bollard at each corner of the pavement, and the parking sign at the south side.
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            out.push_back(piece(Dressing::Bollard,
                                {sx * (h.x + kLotWall + 1.2f), sz * (h.y + kLotWall + 1.2f)}, 0,
                                kPavementHeight));
    // Two places for it: the second is taken when the first is in the camera's way.
    for (float sx : {-0.5f, 0.5f})
        out.push_back(
            piece(Dressing::Sign, {sx * h.x, -(h.y + kLotWall + 1.6f)}, 0, kPavementHeight));
    return out;
}

}  // namespace

std::vector<glm::vec2> camera_line(const Placed& start) {
    const float r = start.heading * kPi / 180.0f;
    return {start.at, start.at - glm::vec2(std::sin(r), std::cos(r)) * kCameraReach};
}

bool blocks_view(Dressing kind) {
    return kind != Dressing::Fence && kind != Dressing::Building && kind != Dressing::Barrier;
}

std::vector<DressingItem> default_dressing(glm::vec2 lot, const Placed& start) {
    std::vector<DressingItem> all = default_dressing_everywhere(lot);
    const std::vector<glm::vec2> camera = camera_line(start);
    bool signed_already = false;
    std::erase_if(all, [&](const DressingItem& item) {
        if (blocks_view(item.kind) && distance_to_line(item.at, drawn_footprint(item), item.heading,
                                                       camera) < kCameraClearance)
            return true;
        if (item.kind != Dressing::Sign) return false;
        return std::exchange(signed_already, true);
    });
    return all;
}

std::vector<DressingItem> level_dressing(const LevelDescription& level) {
    std::vector<DressingItem> out;
    if (level.dressing.around_lot) out = default_dressing(level.lot, level.start);
    out.insert(out.end(), level.dressing.items.begin(), level.dressing.items.end());
    return out;
}

// A snowy scene's verge lies under snow; its picture repeats at another size, so it is a model
// of its own.
std::string verge_model_name(glm::vec2 lot, bool snow) {
    return lot_name(snow ? "verge_snow" : "verge", lot);
}

std::string pavement_model_name(glm::vec2 lot) {
    return lot_name("pavement", lot);
}

std::string verge_model(glm::vec2 lot, bool snow) {
    // A ring round the pavement, so nothing is drawn twice under the lot.
    const glm::vec2 in = lot / 2.0f + kLotWall + kPavementWidth;
    const glm::vec2 out = lot / 2.0f + kVergeReach;
    SurfaceMesh m(material_tile(snow ? "snow" : "grass"));
    m.top({-out.x, in.y}, {out.x, out.y}, 0);
    m.top({-out.x, -out.y}, {out.x, -in.y}, 0);
    m.top({in.x, -in.y}, {out.x, in.y}, 0);
    m.top({-out.x, -in.y}, {-in.x, in.y}, 0);
    return m.text();
}

std::string pavement_model(glm::vec2 lot) {
    const glm::vec2 in = lot / 2.0f + kLotWall;
    const glm::vec2 out = in + kPavementWidth;
    SurfaceMesh m(material_tile("concrete"));
    m.top({-out.x, in.y}, {out.x, out.y}, kPavementHeight);
    m.top({-out.x, -out.y}, {out.x, -in.y}, kPavementHeight);
    m.top({in.x, -in.y}, {out.x, in.y}, kPavementHeight);
    m.top({-out.x, -in.y}, {-in.x, in.y}, kPavementHeight);
    // The kerb's outer face, down to the verge.
    m.side({-out.x, out.y}, {out.x, out.y}, kPavementHeight, {0, 1});
    m.side({-out.x, -out.y}, {out.x, -out.y}, kPavementHeight, {0, -1});
    m.side({out.x, -out.y}, {out.x, out.y}, kPavementHeight, {1, 0});
    m.side({-out.x, -out.y}, {-out.x, out.y}, kPavementHeight, {-1, 0});
    return m.text();
}

Json build_dressing(const LevelDescription& level) {
    const std::vector<DressingItem> items = level_dressing(level);
    if (items.empty()) return nullptr;
    Json children = Json::array();
    if (level.dressing.around_lot) {
        // The pavement round the walls and the grass (or snow) verge beyond it.
        children.push_back(surface("Pavement", pavement_model_name(level.lot), "concrete"));
        children.push_back(surface("Verge", verge_model_name(level.lot, level.dressing.snow),
                                   level.dressing.snow ? "snow" : "grass"));
    }
    for (std::size_t k = 0; k < kDressingKinds.size(); ++k) {
        Json group = Json::array();
        int n = 0;
        for (const DressingItem& item : items) {
            if (static_cast<std::size_t>(item.kind) != k) continue;
            Json o = object(kNames[k].piece + std::to_string(n++));
            o["transform"] = {{"position", ground(item.at, item.y)},
                              {"rotation", yaw(item.heading)}};
            Json components = Json::array({model_renderer(item, level.dressing.snow)});
            if (item.kind == Dressing::LampPost)
                components.push_back(component("StreetLamp", {{"lit", level.dressing.lit},
                                                              {"head", vec3(kLampHead)},
                                                              {"aim", vec3({0, -1, 0.15f})}}));
            if (item.solid) {
                const DressingFootprint f = solid_footprint(item);
                const float height = dressing_kind(item.kind).size.y * item.scale.y;
                Json collider =
                    f.round
                        ? component("CircleCollider", {{"radius", rounded(f.radius)}})
                        : component("BoxCollider", {{"size", vec3({f.size.x, height, f.size.y})}});
                // The collider's box is centred on the object, which stands on the ground.
                if (!f.round) collider["fields"]["center"] = vec3({0, height / 2, 0});
                components.push_back(std::move(collider));
            }
            o["components"] = std::move(components);
            group.push_back(std::move(o));
        }
        if (group.empty()) continue;
        Json g = object(kNames[k].group);
        g["children"] = std::move(group);
        children.push_back(std::move(g));
    }
    Json dressing = object("Dressing");
    dressing["children"] = std::move(children);
    return dressing;
}

}  // namespace author
