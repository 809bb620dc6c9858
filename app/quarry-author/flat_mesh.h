// Flat faces on the ground with picture coordinates and a colour per vertex, written as a model
// file (engine/media/model.h): a level's paint, a race track's road, kerbs and markings. Depends
// on glm and the decal atlas's picture rectangles.
#pragma once

#include <cmath>
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "app/quarry-media/decal_atlas.h"

namespace author {

class FlatMesh {
public:
    std::uint32_t vertex(glm::vec2 at, float y, float u, float v, glm::vec3 colour) {
        vertices_.push_back({at, y, u, v, colour});
        return static_cast<std::uint32_t>(vertices_.size() - 1);
    }
    // a, b, c, d round the face; wound so it faces up whichever way round they were given.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        const glm::vec2 pa = vertices_[a].at, pb = vertices_[b].at, pc = vertices_[c].at;
        // (b - a) x (c - a) points up when the corners run clockwise seen from above (x right,
        // z up the page).
        const float cross = (pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x);
        if (cross < 0)
            for (std::uint32_t i : {a, b, c, a, c, d}) indices_.push_back(i);
        else
            for (std::uint32_t i : {a, d, c, a, c, b}) indices_.push_back(i);
    }
    // A rectangle centred at `at`, `size` across and along `heading`, showing `uv`.
    void rect(glm::vec2 at, float heading, glm::vec2 size, decal_atlas::Rect uv, glm::vec3 colour,
              float y) {
        const float r = heading * 3.14159265358979f / 180.0f;
        const glm::vec2 along(std::sin(r), std::cos(r)), right(along.y, -along.x);
        const glm::vec2 hx = right * (size.x / 2), hz = along * (size.y / 2);
        // One statement each: the corners are written in this order, whatever order a compiler
        // would evaluate a call's arguments in.
        const std::uint32_t a = vertex(at - hx + hz, y, uv.u0, uv.v0, colour);
        const std::uint32_t b = vertex(at + hx + hz, y, uv.u1, uv.v0, colour);
        const std::uint32_t c = vertex(at + hx - hz, y, uv.u1, uv.v1, colour);
        const std::uint32_t d = vertex(at - hx - hz, y, uv.u0, uv.v1, colour);
        quad(a, b, c, d);
    }
    // The model file: positions, picture coordinates and colours, then the triangles.
    std::string text() const;

private:
    struct Vertex {
        glm::vec2 at;
        float y, u, v;
        glm::vec3 colour;
    };
    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace author
