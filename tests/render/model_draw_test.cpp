// Generated models drawn: the kit's winding faces the camera, the vertex colours tint the
// material, and the model's own box decides what is culled.
#include <gtest/gtest.h>

#include "app/model-kit/model_builder.h"
#include "scene_fixture.h"

using render_test::near;
using render_test::Rgba;
using Scene = render_test::SceneFixture;

namespace {
// A white emissive material shows the vertex colours as they are.
constexpr const char* kWhite = R"({"color": [1, 1, 1], "floats": {"_Emission": 1}})";

std::string model_object(const std::string& position, const std::string& size = "[1, 1, 1]") {
    return R"({"name": "M", "transform": {"position": )" + position +
           R"(}, "components": [{"type": "Renderer", "fields": {"shape": "Model",
              "model": "models/m.json", "material": "materials/white.json", "size": )" +
           size + "}}]}";
}
}  // namespace

TEST_F(Scene, AKitModelShowsItsColoursFromEverySide) {
    folder.write("materials/white.json", kWhite);
    model_kit::ModelBuilder b;
    b.box({0, 0, 0}, {1, 1, 1}, {0, 1, 0}, 0.15f);
    b.cylinder({0, 0, 0}, 0, 0.3f, 1.4f, 8, {0, 0, 1});
    folder.write("models/m.json", b.to_text());
    // Seen from the front, and from behind (camera turned round): culling keeps the outside.
    struct Case {
        const char* camera;
        const char* position;
    };
    for (const Case& c :
         {Case{"{}", "[0, 0, 5]"}, Case{R"({"rotation": [0, 180, 0]})", "[0, 0, -5]"}}) {
        load(model_object(c.position), c.camera);
        const auto drawn = draw();
        EXPECT_EQ(renderer->stats().objects, 1);
        EXPECT_TRUE(near(centre(drawn), (Rgba{0, 255, 0, 255}), 3))
            << c.camera << ": " << int(centre(drawn)[0]) << " " << int(centre(drawn)[1]) << " "
            << int(centre(drawn)[2]);
    }
    // The cylinder along x pokes out of both sides of the box, in blue, on the middle row.
    load(model_object("[0, 0, 5]"));
    const auto drawn = draw();
    int blue_left = 0, blue_right = 0;
    for (int x = 0; x < render_test::kSize.x; ++x)
        if (near(at(drawn, x, render_test::kSize.y / 2), (Rgba{0, 0, 255, 255}), 3))
            ++(x < render_test::kSize.x / 2 ? blue_left : blue_right);
    const bool blue = blue_left > 0 && blue_right > 0;
    EXPECT_TRUE(blue);
}

TEST_F(Scene, AKitFaceIsSeenFromTheSideItFacesOnly) {
    folder.write("materials/white.json", kWhite);
    for (const float facing : {-1.0f, 1.0f}) {
        model_kit::ModelBuilder b;
        b.face({{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {0, 0, facing}, {1, 0, 1});
        folder.write("models/m.json", b.to_text());
        engine::assets().clear();
        load(model_object("[0, 0, 5]"));
        const bool seen = near(centre(draw()), (Rgba{255, 0, 255, 255}), 3);
        // The camera at the origin looks along +z, at the face's -z side.
        EXPECT_EQ(seen, facing < 0) << "facing " << facing;
    }
}

TEST_F(Scene, AFarModelIsDrawnInItsCoarseCut) {
    folder.write("materials/white.json", R"({"color": [1, 1, 1]})");
    model_kit::ModelBuilder full, coarse;
    full.cylinder({0, 0.5f, 0}, 1, 0.5f, 1.0f, 24, {1, 0, 0});
    coarse.box({0, 0.5f, 0}, {1, 1, 1}, {0, 0, 1});
    folder.write("models/m.json", full.to_text(&coarse));
    const int full_triangles = static_cast<int>(full.triangle_count());
    const int coarse_triangles = static_cast<int>(coarse.triangle_count());
    // Seen from above at a slant, so the sun's shadow pass has the model to draw too; ten
    // times its size, so near it fills the small test picture and far it is a few pixels.
    const std::string camera = R"({"position": [0, 3, -3], "rotation": [8, 0, 0]})";
    struct Case {
        const char* position;
        int triangles;
    };
    for (const Case& c :
         {Case{"[0, 0, 8]", full_triangles}, Case{"[0, 0, 300]", coarse_triangles}}) {
        load(model_object(c.position, "[10, 10, 10]"), camera);
        draw();
        EXPECT_EQ(renderer->stats().objects, 1) << c.position;
        // The frame's count holds what was drawn to the screen, the cut the distance chose.
        EXPECT_EQ(renderer->stats().triangles, c.triangles + 1) << c.position << " (and the sky)";
    }
}

TEST_F(Scene, AModelRendererWithoutAModelDrawsNothing) {
    folder.write("materials/white.json", kWhite);
    load(R"({"name": "M", "transform": {"position": [0, 0, 5]}, "components": [
        {"type": "Renderer", "fields": {"shape": "Model", "material": "materials/white.json"}}]})");
    draw();
    EXPECT_EQ(renderer->stats().objects, 0);
}
