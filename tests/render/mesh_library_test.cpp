/*
 * Checks the meshes a MeshLibrary hands out for simple shapes and for loaded models. Each test
 * places a shape or model at a size, gets back a mesh handle with a scale, and looks up the
 * vertices and indices through that handle. Comparing handles shows when meshes are shared, and
 * walking the triangles shows winding and extent.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

#include "engine/media/model.h"
#include "engine/render/mesh_library.h"

using engine::Shape;
using engine::render::MeshData;
using engine::render::MeshLibrary;

namespace {
// The position is the first three floats of a vertex, so vertex i starts at i * kFloatsPerVertex.
glm::vec3 corner(const MeshData& m, std::uint32_t index) {
    const float* v = &m.vertices[index * MeshData::kFloatsPerVertex];
    return {v[0], v[1], v[2]};
}
}  // namespace

// Culling keeps only faces wound counter-clockwise seen from outside: a face wound the other
// way would vanish on screen. Every shape is convex and centred, so outside is away from 0.
TEST(MeshLibrary, EveryShapeIsClosedOrFlatWoundOutwardsAndSpansItsSize) {
    struct Case {
        Shape shape;
        glm::vec3 size;
    };
    // The second capsule is lower than it is wide, so its height cannot hold two full half-spheres
    // of its width.
    const Case cases[] = {
        {Shape::Box, {2, 1, 3}},        {Shape::Circle, {2, 1, 2}},
        {Shape::Cylinder, {1, 3, 1}},   {Shape::Sphere, {2, 2, 2}},
        {Shape::Plane, {4, 1, 2}},      {Shape::Capsule, {1, 3, 1}},
        {Shape::Capsule, {1, 0.5f, 1}}, {Shape::RoundedBox, {1.8f, 1, 4}},
    };
    MeshLibrary meshes;
    for (const auto detail : {MeshLibrary::Detail::Full, MeshLibrary::Detail::Low})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(enum_names(c.shape)[static_cast<int>(c.shape)]) +
                         (detail == MeshLibrary::Detail::Low ? " coarse" : ""));
            // The mesh is in its own units; only multiplied by the placement's scale does it have
            // the asked size, which is why the bounds below use p * placed.scale.
            const MeshLibrary::Placement placed = meshes.place(c.shape, c.size, detail);
            const MeshData& m = meshes.mesh(placed.mesh);
            ASSERT_FALSE(m.indices.empty());
            ASSERT_EQ(m.indices.size() % 3, 0u);
            const bool flat = c.shape == Shape::Circle || c.shape == Shape::Plane;
            // Starts inside out, so the first corner replaces both bounds.
            glm::vec3 low(1e9f), high(-1e9f);
            int wrong = 0;
            for (std::size_t i = 0; i < m.indices.size(); i += 3) {
                const glm::vec3 a = corner(m, m.indices[i]), b = corner(m, m.indices[i + 1]),
                                d = corner(m, m.indices[i + 2]);
                // For corners a, b, d running counter-clockwise as seen by the viewer, this cross
                // product points towards the viewer, so it must agree with the outward direction.
                const glm::vec3 normal = glm::cross(b - a, d - a);
                // A triangle without area has no usable normal; its dot product would be about 0
                // and be counted as wrong.
                if (glm::length(normal) < 1e-7f) continue;  // the poles' slivers
                // The centroid serves as the outward direction because the shape surrounds the
                // origin. A flat shape lies in the plane y = 0, where that fails, so up is used
                // instead.
                const glm::vec3 outward = flat ? glm::vec3(0, 1, 0) : (a + b + d) / 3.0f;
                if (glm::dot(normal, outward) <= 0) ++wrong;
                for (const glm::vec3& p : {a, b, d}) {
                    low = glm::min(low, p * placed.scale);
                    high = glm::max(high, p * placed.scale);
                }
            }
            EXPECT_EQ(wrong, 0) << "triangles wound inwards";
            const glm::vec3 span = high - low;
            EXPECT_NEAR(span.x, c.size.x, 1e-3f);
            EXPECT_NEAR(span.z, c.size.z, 1e-3f);
            // Flat shapes are given a y size of 1, yet must stay without thickness.
            EXPECT_NEAR(span.y, flat ? 0.0f : c.size.y, 1e-3f);
        }
}

TEST(MeshLibrary, ScaledShapesShareOneMeshAndWarpedOnesOnePerProportion) {
    MeshLibrary meshes;
    // Places the shape and counts its triangles, three indices to each.
    auto triangles = [&](Shape shape, MeshLibrary::Detail detail) {
        return meshes.mesh(meshes.place(shape, {1, 2, 1}, detail).mesh).indices.size() / 3;
    };
    for (Shape round : {Shape::Sphere, Shape::Cylinder, Shape::Capsule, Shape::RoundedBox})
        EXPECT_LT(triangles(round, MeshLibrary::Detail::Low),
                  triangles(round, MeshLibrary::Detail::Full))
            << "the coarse cut is cheaper";
    EXPECT_EQ(meshes.place(Shape::Box, {1, 1, 1}).mesh, meshes.place(Shape::Box, {5, 2, 9}).mesh);
    EXPECT_EQ(meshes.place(Shape::Sphere, {1, 1, 1}).mesh,
              meshes.place(Shape::Sphere, {3, 1, 2}).mesh);
    // Twice the size in each axis, so the difference belongs in the scale and not in the mesh.
    EXPECT_EQ(meshes.place(Shape::RoundedBox, {2, 1, 4}).mesh,
              meshes.place(Shape::RoundedBox, {4, 2, 8}).mesh)
        << "the same proportions";
    // Stretching a capsule from 1:2 to 1:4 by scale alone would distort its round ends, so the
    // proportions need separate meshes.
    EXPECT_NE(meshes.place(Shape::Capsule, {1, 2, 1}).mesh,
              meshes.place(Shape::Capsule, {1, 4, 1}).mesh);
    // A size animated by tiny steps does not make a mesh per frame.
    const std::size_t before = meshes.size();
    // The height creeps from 2 to about 2.01. The first step repeats the {1, 2, 1} capsule placed
    // above, and the limit leaves room for one new mesh if the drift crosses a rounding step.
    for (int i = 0; i < 1000; ++i)
        meshes.place(Shape::Capsule, {1, 2.0f + static_cast<float>(i) * 1e-5f, 1});
    EXPECT_LE(meshes.size(), before + 1);
}

// A model's coarse cut stands in for it where it is small and in every shadow; a model without
// one, and every simple shape, casts its own mesh.
TEST(MeshLibrary, AModelsCoarseCutIsItsFarMeshAndItsShadow) {
    const auto parse = [](const char* text) {
        return engine::Model::from_json(nlohmann::json::parse(text), "m.json", "m");
    };
    // Eight floats make a vertex: the full model has four vertices and two triangles (6 indices),
    // its coarse cut three vertices and one triangle (3 indices). The differing counts tell below
    // which one was placed.
    const auto with_cut = parse(R"({"vertices": [0,0,0,0,0,1,1,1, 1,0,0,0,0,1,1,1, 0,1,0,0,0,1,1,1,
                                                 0,0,1,0,0,1,1,1], "indices": [0,1,2, 0,2,3],
                                    "coarse": {"vertices": [0,0,0,0,0,1,1,1, 1,0,0,0,0,1,1,1,
                                               0,1,0,0,0,1,1,1], "indices": [0,1,2]}})");
    const auto without = parse(R"({"vertices": [0,0,0,0,0,1,1,1, 1,0,0,0,0,1,1,1,
                                                0,1,0,0,0,1,1,1], "indices": [0,1,2]})");
    MeshLibrary meshes;
    const auto near = meshes.place(*with_cut, glm::vec3(1));
    const auto far = meshes.place(*with_cut, glm::vec3(1), MeshLibrary::Detail::Low);
    EXPECT_NE(near.mesh, far.mesh);
    EXPECT_EQ(meshes.mesh(near.mesh).indices.size(), 6u);
    EXPECT_EQ(meshes.mesh(far.mesh).indices.size(), 3u);
    EXPECT_EQ(meshes.shadow_mesh(near.mesh), far.mesh);
    // Doubling the size must change only the scale, so the handle stays the same.
    EXPECT_EQ(meshes.place(*with_cut, glm::vec3(2)).mesh, near.mesh) << "uploaded once";
    // Low detail is asked for although this model has no coarse cut, and its shadow must still be
    // the mesh that was placed.
    const auto plain = meshes.place(*without, glm::vec3(1), MeshLibrary::Detail::Low);
    EXPECT_EQ(meshes.shadow_mesh(plain.mesh), plain.mesh);
    const auto box = meshes.place(Shape::Box, glm::vec3(1));
    EXPECT_EQ(meshes.shadow_mesh(box.mesh), box.mesh);
}
