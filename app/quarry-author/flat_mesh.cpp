/*
 * Writes the gathered mesh as JSON text, eight numbers to a vertex and then the triangle indices,
 * passing every float through one rounding helper.
 */
#include "app/quarry-author/flat_mesh.h"

#include <cmath>
#include <cstdio>

namespace author {

namespace {

void put(std::string& out, float v, float step) {
    float r = std::round(v / step) * step;
    // Negative zero equals zero, so this turns it positive and no "-0.0" is written.
    if (r == 0.0f) r = 0.0f;
    char text[32];
    std::snprintf(text, sizeof text, step < 0.001f ? "%.4f" : "%.3f", static_cast<double>(r));
    // Trailing zeros go but one digit stays after the point: 1.500 becomes 1.5, 2.000 becomes 2.0.
    std::string s(text);
    while (s.size() > 1 && s.back() == '0' && s[s.size() - 2] != '.') s.pop_back();
    out += s;
}

}  // namespace

std::string FlatMesh::text() const {
    std::string out = "{\"vertices\": [\n";
    for (std::size_t i = 0; i < vertices_.size(); ++i) {
        const Vertex& v = vertices_[i];
        for (float f : {v.at.x, v.y, v.at.y, v.u, v.v}) {
            put(out, f, 0.0001f);
            out += ", ";
        }
        for (int c = 0; c < 3; ++c) {
            put(out, v.colour[c], 0.001f);
            out += c < 2 ? ", " : "";
        }
        out += i + 1 < vertices_.size() ? ",\n" : "\n";
    }
    out += "],\n\"indices\": [\n";
    for (std::size_t i = 0; i < indices_.size(); ++i) {
        out += std::to_string(indices_[i]);
        // Six indices, one quad, to a line; the last takes no comma, which JSON forbids.
        out += i + 1 == indices_.size() ? "\n" : i % 6 == 5 ? ",\n" : ", ";
    }
    out += "]}\n";
    return out;
}

}  // namespace author
