/*
 * Turns simple shapes into one flat list of vertices and one of triangle indices, then prints both
 * as JSON text. The shape methods work out corner points and an outward direction and end in
 * face(), which stores the corners through vertex() and fans them into triangle() calls. The
 * transform is applied as a vertex is stored, so changing it later leaves earlier parts where they
 * are. Shading multiplies the colours already stored, so it belongs after the last part and any
 * recolouring, and before the text is made.
 */
#include "app/model-kit/model_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <glm/geometric.hpp>
#include <numbers>
#include <stdexcept>

namespace model_kit {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

// The w of 1 lets the matrix's translation act on the point; directions use apply_direction
// instead, which drops it.
glm::vec3 apply(const glm::mat4& m, const glm::vec3& p) {
    return glm::vec3(m * glm::vec4(p, 1.0f));
}

// Normals go through the inverse transpose, so a scaled part still faces the right way.
glm::vec3 apply_direction(const glm::mat4& m, const glm::vec3& d) {
    // The matrix has to be invertible: a scale of 0 on an axis has no inverse. The result is not
    // normalised, which is enough for triangle(), as it looks only at the sign of a dot product.
    return glm::mat3(glm::transpose(glm::inverse(m))) * d;
}

// Appends `v` rounded to a multiple of `step`, in the shortest form that keeps a digit after the
// point: with step 0.0001, 0.5 is printed as "0.5000" and trimmed to "0.5", and 2 becomes "2.0".
void put(std::string& out, float v, float step) {
    float r = std::round(v / step) * step;
    // Negative zero compares equal to 0, so this assignment replaces it with plain zero; a tiny
    // negative such as -0.00001 would otherwise print with a sign.
    if (r == 0.0f) r = 0.0f;  // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, step < 0.001f ? "%.4f" : "%.3f", static_cast<double>(r));
    // Trim the zeros a fixed format leaves, keeping one digit after the point.
    std::string s(text);
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    out += s;
}
}  // namespace

Colour colour_from_hex(std::string_view hex) {
    // Takes either case of letter and throws on any other character, quoting the whole string so
    // that the message shows what was read.
    auto digit = [&](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        throw std::invalid_argument("a colour as #rrggbb, found \"" + std::string(hex) + "\"");
    };
    // The length is checked before anything is indexed, so the loop below can read characters 1 to
    // 6 without further tests.
    if (hex.size() != 7 || hex[0] != '#')
        throw std::invalid_argument("a colour as #rrggbb, found \"" + std::string(hex) + "\"");
    Colour c;
    // Two digits per channel, the high one first: "#ff8000" gives 255, 128 and 0, so about (1.0,
    // 0.502, 0.0).
    for (int k = 0; k < 3; ++k)
        c[k] = static_cast<float>(digit(hex[1 + 2 * k]) * 16 + digit(hex[2 + 2 * k])) / 255.0f;
    return c;
}

// Stores eight floats per vertex: position at 0 to 2, u and v at 3 and 4, colour at 5 to 7. Every
// reader of vertices_ counts on this stride and order, so a change here must be made in all of
// them, recolour_facing() included.
std::uint32_t ModelBuilder::vertex(const glm::vec3& p, float u, float v, const Colour& colour) {
    const glm::vec3 at = apply(transform_, p);
    const Colour c = glm::clamp(colour, glm::vec3(0.0f), glm::vec3(1.0f));
    vertices_.insert(vertices_.end(), {at.x, at.y, at.z, u, v, c.r, c.g, c.b});
    // The size already includes the new vertex, hence the -1: after the first one, 8 / 8 - 1 = 0.
    return static_cast<std::uint32_t>(vertices_.size() / 8 - 1);
}

// Gives the stored position, with the transform already applied. The index is not checked, so it
// must come from vertex().
glm::vec3 ModelBuilder::position(std::uint32_t index) const {
    const float* v = &vertices_[static_cast<std::size_t>(index) * 8];
    return {v[0], v[1], v[2]};
}

void ModelBuilder::triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c,
                            const glm::vec3& outward) {
    const glm::vec3 pa = position(a), pb = position(b), pc = position(c);
    // The cross product is taken from transformed positions, so a mirroring transform, which
    // reverses the winding, is put right by the test against `outward` below.
    const glm::vec3 n = glm::cross(pb - pa, pc - pa);
    // The squared length is compared, so a triangle goes when its cross product is shorter than
    // 1e-6, which is an area below 0.0000005. Its vertices stay in the list, merely unused by this
    // triangle.
    if (glm::dot(n, n) < 1e-12f) return;  // a sliver that shows nothing
    if (glm::dot(n, apply_direction(transform_, outward)) < 0.0f) std::swap(b, c);
    indices_.insert(indices_.end(), {a, b, c});
}

// Adds new vertices for each call, even where faces touch, so colours stay flat and
// recolour_facing() can mark one face without its neighbours. The corners get u, v of (0,0),
// (1,0), (1,1), (0,1) in turn; any after the fourth repeat (0,1).
void ModelBuilder::face(const std::vector<glm::vec3>& corners, const glm::vec3& outward,
                        const Colour& colour) {
    if (corners.size() < 3) return;
    std::vector<std::uint32_t> ids;
    ids.reserve(corners.size());
    for (std::size_t i = 0; i < corners.size(); ++i)
        ids.push_back(
            vertex(corners[i], (i == 1 || i == 2) ? 1.0f : 0.0f, i >= 2 ? 1.0f : 0.0f, colour));
    // A fan from corner 0, n - 2 triangles for n corners: five corners give 0-1-2, 0-2-3 and
    // 0-3-4. This covers the face properly only when it is convex.
    for (std::size_t i = 1; i + 1 < ids.size(); ++i) triangle(ids[0], ids[i], ids[i + 1], outward);
}

// Outward for each side is the way from the block's centre to the middle of that side, which holds
// because the block is convex. The caller's corners may therefore go round in either direction.
void ModelBuilder::block(const std::array<glm::vec3, 8>& c, const Colour& colour) {
    glm::vec3 centre(0.0f);
    for (const glm::vec3& p : c) centre += p * 0.125f;
    auto side = [&](int a, int b, int cc, int d) {
        const glm::vec3 mid = (c[a] + c[b] + c[cc] + c[d]) * 0.25f;
        face({c[a], c[b], c[cc], c[d]}, mid - centre, colour);
    };
    side(0, 1, 2, 3);  // bottom
    side(4, 5, 6, 7);  // top
    // Each wall joins a bottom edge to the top edge above it, going round the quad: i = 3 gives
    // corners 3, 0, 4, 7.
    for (int i = 0; i < 4; ++i) side(i, (i + 1) % 4, 4 + (i + 1) % 4, 4 + i);
}

void ModelBuilder::box(const glm::vec3& centre, const glm::vec3& size, const Colour& colour,
                       float bevel) {
    const glm::vec3 h = size * 0.5f;
    // Capping at a third keeps a flat part on every face: a side of 0.9 with a bevel of 0.5 gets
    // 0.3, leaving 0.3 in the middle. The sizes must not be negative, as std::clamp needs an upper
    // bound no lower than 0.
    bevel = std::clamp(bevel, 0.0f, std::min({size.x, size.y, size.z}) / 3.0f);
    if (bevel <= 0.0f) {
        block({centre + glm::vec3(-h.x, -h.y, -h.z), centre + glm::vec3(h.x, -h.y, -h.z),
               centre + glm::vec3(h.x, -h.y, h.z), centre + glm::vec3(-h.x, -h.y, h.z),
               centre + glm::vec3(-h.x, h.y, -h.z), centre + glm::vec3(h.x, h.y, -h.z),
               centre + glm::vec3(h.x, h.y, h.z), centre + glm::vec3(-h.x, h.y, h.z)},
              colour);
        return;
    }
    // A chamfered box: each main face inset by the bevel, a strip along each edge, a triangle
    // at each corner. Corner k of the inner box along axis a is at +-(h - bevel).
    const glm::vec3 in = h - glm::vec3(bevel);
    // The point on the face of axis `a` (sign s) at the inner corner (sx, sy, sz).
    auto on_face = [&](int a, float s, const glm::vec3& signs) {
        // All three coordinates start at the inner corner, then the one along `a` is pushed out to
        // the full half size. Faces, strips and corners all take their points from here, so their
        // edges meet exactly.
        glm::vec3 p = signs * in;
        p[a] = s * h[a];
        return centre + p;
    };
    for (int a = 0; a < 3; ++a)
        for (float s : {-1.0f, 1.0f}) {
            const int u = (a + 1) % 3, v = (a + 2) % 3;
            std::vector<glm::vec3> corners;
            // The sign pairs go round the square; listing them row by row would make the face
            // cross itself.
            for (auto [su, sv] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
                glm::vec3 signs(0.0f);
                signs[a] = s;
                signs[u] = su;
                signs[v] = sv;
                corners.push_back(on_face(a, s, signs));
            }
            glm::vec3 out(0.0f);
            out[a] = s;
            face(corners, out, colour);
        }
    // Edge strips: along axis e, between the faces of the other two axes.
    for (int e = 0; e < 3; ++e) {
        const int p = (e + 1) % 3, q = (e + 2) % 3;
        for (float sp : {-1.0f, 1.0f})
            for (float sq : {-1.0f, 1.0f}) {
                // `lo` and `hi` are the two ends of the strip along `e`, sharing the signs of the
                // other two axes. The four points run along one face's edge and back along the
                // other's.
                glm::vec3 lo(0.0f), hi(0.0f);
                lo[e] = -1;
                hi[e] = 1;
                lo[p] = hi[p] = sp;
                lo[q] = hi[q] = sq;
                glm::vec3 out(0.0f);
                out[p] = sp;
                out[q] = sq;
                face({on_face(p, sp, lo), on_face(p, sp, hi), on_face(q, sq, hi),
                      on_face(q, sq, lo)},
                     out, colour);
            }
    }
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 signs(sx, sy, sz);
                face({on_face(0, sx, signs), on_face(1, sy, signs), on_face(2, sz, signs)}, signs,
                     colour);
            }
}

void ModelBuilder::cylinder(const glm::vec3& centre, int axis, float radius, float length,
                            int sides, const Colour& colour) {
    axis = std::clamp(axis, 0, 2);
    sides = std::max(sides, 3);
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    auto point = [&](int i, float along) {
        // The remainder brings the last side back to angle 0 exactly, so the ring closes without a
        // rounding gap.
        const float a = 2 * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
        glm::vec3 p = centre;
        p[axis] += along;
        p[u] += radius * std::cos(a);
        p[v] += radius * std::sin(a);
        return p;
    };
    const float half = length * 0.5f;
    for (int i = 0; i < sides; ++i) {
        // Taken at the middle of the length, so the direction from the centre is purely sideways.
        const glm::vec3 mid = (point(i, 0) + point(i + 1, 0)) * 0.5f;
        face({point(i, -half), point(i + 1, -half), point(i + 1, half), point(i, half)},
             mid - centre, colour);
    }
    for (float s : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> cap;
        for (int i = 0; i < sides; ++i) cap.push_back(point(i, s * half));
        glm::vec3 out(0.0f);
        out[axis] = s;
        face(cap, out, colour);
    }
}

void ModelBuilder::cone(const glm::vec3& bottom, float r0, float r1, float height, int sides,
                        const Colour& colour) {
    sides = std::max(sides, 3);
    auto point = [&](int i, float y, float r) {
        const float a = 2 * kPi * static_cast<float>(i % sides) / static_cast<float>(sides);
        return bottom + glm::vec3(r * std::cos(a), y, r * std::sin(a));
    };
    // Half way up, level with each side's `mid`, so the outward direction is horizontal. It need
    // not be the true slanted normal, since only its side of the face counts.
    const glm::vec3 axis_mid = bottom + glm::vec3(0, height * 0.5f, 0);
    for (int i = 0; i < sides; ++i) {
        const glm::vec3 mid = (point(i, 0, r0) + point(i + 1, height, r1)) * 0.5f;
        std::vector<glm::vec3> corners{point(i, 0, r0), point(i + 1, 0, r0)};
        // With r1 at 0 the two upper corners are the same point, so the side is a triangle and no
        // top cap is made.
        if (r1 > 0.0f) corners.push_back(point(i + 1, height, r1));
        corners.push_back(point(i, height, r1));
        face(corners, mid - axis_mid, colour);
    }
    std::vector<glm::vec3> base;
    for (int i = 0; i < sides; ++i) base.push_back(point(i, 0, r0));
    face(base, {0, -1, 0}, colour);
    if (r1 > 0.0f) {
        std::vector<glm::vec3> top;
        for (int i = 0; i < sides; ++i) top.push_back(point(i, height, r1));
        face(top, {0, 1, 0}, colour);
    }
}

// Works in the outline's own plane first and turns points into 3D with at(). Neighbouring outline
// points must differ, because an edge of no length has no direction to normalise.
void ModelBuilder::prism(const std::vector<glm::vec2>& outline, float width, const Colour& colour,
                         float bevel) {
    const std::size_t n = outline.size();
    if (n < 3) return;
    glm::vec2 mid(0.0f);
    for (const glm::vec2& p : outline) mid += p / static_cast<float>(n);
    // The outline moved inwards by the bevel: each corner slides along both its edges' inward
    // normals, so every edge keeps its direction (the outline is convex).
    auto normal_of = [&](std::size_t i) {
        const glm::vec2 d = glm::normalize(outline[(i + 1) % n] - outline[i]);
        glm::vec2 out(d.y, -d.x);
        const glm::vec2 centre_of_edge = (outline[i] + outline[(i + 1) % n]) * 0.5f;
        // Flipping away from the average point lets the outline go round either way.
        if (glm::dot(out, centre_of_edge - mid) < 0.0f) out = -out;
        return out;
    };
    const float half = width * 0.5f;
    // At most a quarter of the width, so the straight band between the chamfers keeps at least
    // half of it.
    bevel = std::clamp(bevel, 0.0f, half * 0.5f);
    std::vector<glm::vec2> inner(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 a = normal_of((i + n - 1) % n), b = normal_of(i);
        // Dividing by 1 + dot(a, b) moves both edges in by exactly `bevel`: at a right angle the
        // dot is 0 and the corner moves by `bevel` along each normal. The floor of 0.2 stops a
        // very sharp corner from shooting far inwards.
        inner[i] = outline[i] - bevel * (a + b) / std::max(1.0f + glm::dot(a, b), 0.2f);
    }
    auto at = [](const glm::vec2& p, float x) { return glm::vec3(x, p.y, p.x); };
    const float band = half - bevel;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const glm::vec2 out2 = normal_of(i);
        const glm::vec3 out(0.0f, out2.y, out2.x);
        face({at(outline[i], -band), at(outline[j], -band), at(outline[j], band),
              at(outline[i], band)},
             out, colour);
        if (bevel > 0.0f)
            for (float s : {-1.0f, 1.0f})
                face({at(outline[i], s * band), at(outline[j], s * band), at(inner[j], s * half),
                      at(inner[i], s * half)},
                     out + glm::vec3(s, 0.0f, 0.0f), colour);
    }
    for (float s : {-1.0f, 1.0f}) {
        std::vector<glm::vec3> cap;
        for (const glm::vec2& p : inner) cap.push_back(at(p, s * half));
        face(cap, {s, 0.0f, 0.0f}, colour);
    }
}

void ModelBuilder::shade_by_height(float floor_shade, float height, float ground) {
    // Written as a negation so that NaN is turned away along with 0 and negative heights, before
    // the division.
    if (!(height > 0.0f)) return;
    for (std::size_t i = 0; i < vertices_.size(); i += 8) {
        const float t = std::clamp((vertices_[i + 1] - ground) / height, 0.0f, 1.0f);
        // The curve rises fast near the ground and levels off at the top: with floor_shade 0.6 and
        // t = 0.5 it gives 0.75, so the shade is 0.6 + 0.4 * 0.75 = 0.9. Calling this twice
        // darkens twice.
        const float shade = floor_shade + (1.0f - floor_shade) * (t * (2.0f - t));
        for (int c = 5; c < 8; ++c) vertices_[i + c] *= shade;
    }
}

std::string ModelBuilder::to_text() const {
    std::string out = "{\n \"vertices\": [\n";
    for (std::size_t i = 0; i < vertices_.size(); i += 8) {
        out += "  ";
        for (int k = 0; k < 8; ++k) {
            put(out, vertices_[i + k], k < 5 ? 0.0001f : 0.001f);
            // JSON allows no comma after the last element, so the final number of the final vertex
            // gets none.
            if (k < 7 || i + 8 < vertices_.size()) out += k < 7 ? ", " : ",";
        }
        out += "\n";
    }
    out += " ],\n \"indices\": [\n";
    for (std::size_t i = 0; i < indices_.size(); i += 3) {
        out += "  " + std::to_string(indices_[i]) + ", " + std::to_string(indices_[i + 1]) + ", " +
               std::to_string(indices_[i + 2]);
        out += i + 3 < indices_.size() ? ",\n" : "\n";
    }
    out += " ]\n}\n";
    return out;
}

}  // namespace model_kit
