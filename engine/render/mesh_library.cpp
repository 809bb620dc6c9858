#include "engine/render/mesh_library.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

namespace engine::render {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

class Builder {
public:
    explicit Builder(MeshData& out) : out_(out) {}
    std::uint32_t vertex(const glm::vec3& p, float u, float v) {
        out_.vertices.insert(out_.vertices.end(), {p.x, p.y, p.z, u, v, 1.0f, 1.0f, 1.0f});
        return static_cast<std::uint32_t>(out_.vertices.size() / MeshData::kFloatsPerVertex - 1);
    }
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        out_.indices.insert(out_.indices.end(), {a, b, c});
    }
    // a b c d counter-clockwise seen from outside.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }

private:
    MeshData& out_;
};

// A grid over one face of a box, from the face's `values` along its two axes, each point
// passed through `shape` so the same code makes plain and rounded boxes. The picture is laid
// upright as the face is seen from outside: `right` and `up` are its axes there.
template <class Shape>
void box_face(Builder& b, const glm::vec3& normal, const glm::vec3& u_axis, const glm::vec3& v_axis,
              const glm::vec3& right, const glm::vec3& up, const glm::vec3& half,
              const std::vector<float>& u_values, const std::vector<float>& v_values,
              Shape&& shape) {
    const auto nu = u_values.size();
    const auto nv = v_values.size();
    const float half_normal = glm::dot(glm::abs(normal), half);
    const float half_right = glm::dot(glm::abs(right), half);
    const float half_up = glm::dot(glm::abs(up), half);
    std::vector<std::uint32_t> ids(nu * nv);
    for (std::size_t j = 0; j < nv; ++j)
        for (std::size_t i = 0; i < nu; ++i) {
            const glm::vec3 p = normal * half_normal + u_axis * u_values[i] + v_axis * v_values[j];
            ids[j * nu + i] = b.vertex(shape(p), 0.5f + 0.5f * glm::dot(p, right) / half_right,
                                       0.5f - 0.5f * glm::dot(p, up) / half_up);
        }
    // u × v = normal keeps the quads counter-clockwise seen from outside.
    for (std::size_t j = 0; j + 1 < nv; ++j)
        for (std::size_t i = 0; i + 1 < nu; ++i)
            b.quad(ids[j * nu + i], ids[j * nu + i + 1], ids[(j + 1) * nu + i + 1],
                   ids[(j + 1) * nu + i]);
}

// Six faces of a box of half extents `half`; `values(axis)` lists the grid along an axis.
// In this left-handed world the viewer's right on a face is the opposite of its u axis.
template <class Values, class Shape>
void box(MeshData& m, const glm::vec3& half, Values&& values, Shape&& shape) {
    Builder b(m);
    const glm::vec3 x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
    box_face(b, x, -z, y, z, y, half, values(2), values(1), shape);
    box_face(b, -x, z, y, -z, y, half, values(2), values(1), shape);
    box_face(b, y, z, x, x, z, half, values(2), values(0), shape);
    box_face(b, -y, x, z, x, -z, half, values(0), values(2), shape);
    box_face(b, z, x, y, -x, y, half, values(0), values(1), shape);
    box_face(b, -z, -x, y, x, y, half, values(0), values(1), shape);
}

MeshData make_box() {
    MeshData m;
    box(
        m, glm::vec3(0.5f),
        [](int) {
            return std::vector<float>{-0.5f, 0.5f};
        },
        [](const glm::vec3& p) { return p; });
    return m;
}

// Edges bevelled (one facet each way, the low-poly rounding) by a fifth of the smallest extent;
// `extent` at most 1 along each axis.
MeshData make_rounded_box(const glm::vec3& extent) {
    const glm::vec3 half = extent * 0.5f;
    const float radius = 0.2f * std::min({extent.x, extent.y, extent.z});
    const glm::vec3 inner = half - glm::vec3(radius);
    MeshData m;
    auto values = [&](int axis) {
        const float h = inner[axis], o = half[axis];
        return std::vector<float>{-o, -h, h, o};
    };
    auto shape = [&](const glm::vec3& p) {
        const glm::vec3 core = glm::clamp(p, -inner, inner);
        const glm::vec3 out = p - core;
        const float length = glm::length(out);
        return length > 0 ? core + out * (radius / length) : p;
    };
    box(m, half, values, shape);
    return m;
}

MeshData make_plane() {
    MeshData m;
    Builder b(m);
    b.quad(b.vertex({-0.5f, 0, -0.5f}, 0, 1), b.vertex({-0.5f, 0, 0.5f}, 0, 0),
           b.vertex({0.5f, 0, 0.5f}, 1, 0), b.vertex({0.5f, 0, -0.5f}, 1, 1));
    return m;
}

// How finely round shapes are cut: few sides for the low-poly look and for a software renderer
// to transform, fewer still for what is small on screen. Sides are a multiple of 4, so the
// shapes reach their size along x and z exactly; rings are even, so a capsule has an equator
// to split at.
struct Cut {
    int sides;
    int rings;
};
constexpr Cut kCuts[] = {{12, 6}, {8, 4}};

glm::vec3 ring(int i, int sides, float radius, float y) {
    const float a = 2 * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

// Round the shape the viewer's right runs against the angle (left-handed world).
float round_u(int i, int sides) {
    return 1.0f - static_cast<float>(i) / static_cast<float>(sides);
}

// A disc facing up (+y) or down at height y.
void disc(Builder& b, const Cut& cut, float y, bool up) {
    const std::uint32_t centre = b.vertex({0, y, 0}, 0.5f, 0.5f);
    std::uint32_t previous = 0;
    for (int i = 0; i <= cut.sides; ++i) {
        const glm::vec3 p = ring(i, cut.sides, 0.5f, y);
        const std::uint32_t id = b.vertex(p, 0.5f + p.x, 0.5f - p.z);
        if (i > 0) {
            if (up)
                b.triangle(centre, previous, id);
            else
                b.triangle(centre, id, previous);
        }
        previous = id;
    }
}

MeshData make_circle(const Cut& cut) {
    MeshData m;
    Builder b(m);
    disc(b, cut, 0, true);
    return m;
}

MeshData make_cylinder(const Cut& cut) {
    MeshData m;
    Builder b(m);
    for (int i = 0; i < cut.sides; ++i) {
        const float u0 = round_u(i, cut.sides), u1 = round_u(i + 1, cut.sides);
        b.quad(b.vertex(ring(i, cut.sides, 0.5f, -0.5f), u0, 1),
               b.vertex(ring(i + 1, cut.sides, 0.5f, -0.5f), u1, 1),
               b.vertex(ring(i + 1, cut.sides, 0.5f, 0.5f), u1, 0),
               b.vertex(ring(i, cut.sides, 0.5f, 0.5f), u0, 0));
    }
    disc(b, cut, 0.5f, true);
    disc(b, cut, -0.5f, false);
    return m;
}

// A sphere of diameter 1 whose upper half is raised by `stretch` (a capsule when above 0).
MeshData make_sphere(const Cut& cut, float stretch) {
    MeshData m;
    Builder b(m);
    const int columns = cut.sides + 1;
    std::vector<std::uint32_t> ids;
    // Rows from the top pole to the bottom one; the equator is doubled when stretched so both
    // halves have one to end on.
    for (int r = 0; r <= cut.rings; ++r) {
        const float polar = kPi * static_cast<float>(r) / static_cast<float>(cut.rings);
        const float y = 0.5f * std::cos(polar);
        const bool equator = r == cut.rings / 2;
        for (int copy = 0; copy < (equator && stretch > 0 ? 2 : 1); ++copy) {
            const bool upper = r < cut.rings / 2 || (equator && copy == 0);
            const float lift = (upper ? 0.5f : -0.5f) * stretch;
            for (int i = 0; i < columns; ++i)
                ids.push_back(b.vertex(ring(i, cut.sides, 0.5f * std::sin(polar), y + lift),
                                       round_u(i, cut.sides),
                                       static_cast<float>(r) / static_cast<float>(cut.rings)));
        }
    }
    const int rows = static_cast<int>(ids.size()) / columns;
    const auto at = [&](int row, int col) {
        return ids[static_cast<std::size_t>(row * columns + col)];
    };
    for (int r = 0; r + 1 < rows; ++r)
        for (int i = 0; i < cut.sides; ++i) {
            // Row r is above row r + 1; seen from outside the ring runs counter-clockwise. At
            // the poles one side of the quad has shrunk to a point: one triangle is enough.
            if (r == 0)
                b.triangle(at(r, i), at(r + 1, i), at(r + 1, i + 1));
            else if (r + 2 == rows)
                b.triangle(at(r, i), at(r + 1, i), at(r, i + 1));
            else
                b.quad(at(r, i), at(r + 1, i), at(r + 1, i + 1), at(r, i + 1));
        }
    return m;
}

int step(float value, float steps) {
    return static_cast<int>(std::lround(value * steps));
}

}  // namespace

MeshLibrary::Placement MeshLibrary::place(Shape shape, const glm::vec3& size, Detail detail) {
    if (static_cast<unsigned>(shape) > static_cast<unsigned>(Shape::RoundedBox)) shape = Shape::Box;
    const int kind = static_cast<int>(shape);
    const int cut = static_cast<int>(detail);
    switch (shape) {
        case Shape::Capsule: {
            const float diameter = std::max({size.x, size.z, 1e-6f});
            const int ratio =
                std::clamp(step(size.y / diameter, kSteps), step(1, kSteps), step(40, kSteps));
            const float height = static_cast<float>(ratio) / kSteps;
            const std::uint32_t id = find_or_build({kind, cut, ratio, 0, 0}, {1, height, 1});
            return {id, {size.x, size.y / height, size.z}};
        }
        case Shape::RoundedBox: {
            // Bevels a few pixels wide are not worth their triangles.
            if (detail == Detail::Low) return {unit(Shape::Box, Detail::Full), size};
            const float largest = std::max({size.x, size.y, size.z, 1e-6f});
            glm::vec3 proportions;
            Key key{kind, cut, 0, 0, 0};
            int* parts[] = {&std::get<2>(key), &std::get<3>(key), &std::get<4>(key)};
            for (int axis = 0; axis < 3; ++axis) {
                *parts[axis] = std::max(1, step(size[axis] / largest, kSteps));
                proportions[axis] = static_cast<float>(*parts[axis]) / kSteps;
            }
            const std::uint32_t id = find_or_build(key, proportions);
            return {id, size / proportions};
        }
        case Shape::Circle:
        case Shape::Plane:
            return {unit(shape, detail), {size.x, 1.0f, size.z}};
        default:
            return {unit(shape, detail), size};
    }
}

MeshLibrary::Placement MeshLibrary::place(const Model& model, const glm::vec3& size,
                                          Detail detail) {
    static_assert(Model::kFloatsPerVertex == MeshData::kFloatsPerVertex,
                  "models are uploaded as they are stored");
    const Model* coarse = model.coarse();
    if (detail == Detail::Low && coarse) return place(*coarse, size);
    const auto [it, added] =
        models_.try_emplace(model.serial(), static_cast<std::uint32_t>(meshes_.size()));
    if (added) {
        meshes_.push_back(MeshData{model.vertices(), model.indices()});
        shadow_of_.push_back(it->second);
        if (coarse) shadow_of_[it->second] = place(*coarse, size).mesh;
    }
    return {it->second, size};
}

std::uint32_t MeshLibrary::unit(Shape shape, Detail detail) {
    // Boxes and planes have no finer cut.
    if (shape == Shape::Box || shape == Shape::Plane) detail = Detail::Full;
    std::uint32_t& id = units_[static_cast<int>(detail)][static_cast<int>(shape)];
    if (id == kNone)
        id = find_or_build({static_cast<int>(shape), static_cast<int>(detail), 0, 0, 0}, {});
    return id;
}

std::uint32_t MeshLibrary::find_or_build(const Key& key, const glm::vec3& proportions) {
    if (auto it = ids_.find(key); it != ids_.end()) return it->second;
    const Cut& cut = kCuts[std::get<1>(key)];
    MeshData m;
    switch (static_cast<Shape>(std::get<0>(key))) {
        case Shape::Box:
            m = make_box();
            break;
        case Shape::Circle:
            m = make_circle(cut);
            break;
        case Shape::Cylinder:
            m = make_cylinder(cut);
            break;
        case Shape::Sphere:
            m = make_sphere(cut, 0);
            break;
        case Shape::Plane:
            m = make_plane();
            break;
        case Shape::Capsule:
            m = make_sphere(cut, proportions.y - 1.0f);
            break;
        case Shape::RoundedBox:
            m = make_rounded_box(proportions);
            break;
        case Shape::Model:  // placed through their own overload; never keyed here
            m = make_box();
            break;
    }
    const auto id = static_cast<std::uint32_t>(meshes_.size());
    meshes_.push_back(std::move(m));
    shadow_of_.push_back(id);
    ids_.emplace(key, id);
    return id;
}

}  // namespace engine::render
