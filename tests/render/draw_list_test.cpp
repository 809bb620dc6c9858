#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "engine/media/camera.h"
#include "engine/media/draw_registry.h"
#include "engine/media/renderer.h"
#include "engine/render/draw_list.h"
#include "engine/testing/harness.h"

using engine::render::DrawOrder;

namespace {

// Solid shapes are drawn nearest first, batch by batch and within each batch, so the depth
// test throws away what they hide before it is shaded; the flat ground still comes after them.
TEST(DrawListOrder, SolidShapesGoNearestFirst) {
    engine::testing::Harness h;
    engine::World& w = h.world();
    auto add = [&](const char* name, engine::Shape shape, glm::vec3 at) {
        engine::Object& o = w.create_object(name);
        o.transform().set_position(at);
        o.add_component<engine::Renderer>().shape = shape;
    };
    add("Ground", engine::Shape::Plane, {0, -1, 20});
    add("FarBox", engine::Shape::Box, {0, 0, 30});
    add("NearBox", engine::Shape::Box, {0, 0, 5});
    add("MiddleBox", engine::Shape::Box, {1, 0, 15});
    add("Ball", engine::Shape::Sphere, {0, 0, 3});
    w.create_object("Camera").add_component<engine::Camera>().main = true;
    h.tick();

    engine::render::MeshLibrary meshes;
    engine::render::DrawList list;
    const auto view = engine::render::View::of(*engine::Camera::main_camera(w), {640, 360});
    list.build(engine::listed_renderers(w), view, meshes);

    const auto batches = list.batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[0].count, 1u) << "the ball, nearest of all";
    EXPECT_EQ(batches[1].count, 3u) << "the boxes";
    EXPECT_EQ(batches[2].order, DrawOrder::Flat);
    std::vector<float> box_depths;
    for (std::uint32_t i = 0; i < batches[1].count; ++i)
        box_depths.push_back(list.instances()[batches[1].first + i][3].z);
    EXPECT_EQ(box_depths, (std::vector<float>{5, 15, 30}));
}

}  // namespace
