#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "engine/media/draw_registry.h"
#include "engine/media/light_source.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/media/sky_settings.h"
#include "engine/render/render_log_items.h"
#include "scene_fixture.h"

using render_test::box;
using render_test::near;
using render_test::Rgba;
using Scene = render_test::SceneFixture;

namespace {
// The red material's full emissive colour, opaque.
constexpr Rgba kRed{255, 0, 0, 255};
}

TEST_F(Scene, RedBoxInFrontColoursTheCentreAndLeavesTheSkyAtTheCorners) {
    load("");
    // A frame of the sky alone is the reference, so the corners can be compared exactly without
    // knowing the sky's colours.
    const auto empty = draw();
    load(box("Box", "[0, 0, 5]"));
    const auto drawn = draw();
    EXPECT_TRUE(near(centre(drawn), kRed, 3)) << centre(drawn)[0] << " " << centre(drawn)[1];
    const int right = render_test::kSize.x - 1, bottom = render_test::kSize.y - 1;
    for (auto [x, y] : {std::pair{0, 0}, {right, 0}, {0, bottom}, {right, bottom}})
        EXPECT_EQ(at(drawn, x, y), at(empty, x, y)) << "corner " << x << "," << y;
    // At the horizon the sky is its material's colour (0.2, 0.6, 0.9), give or take its glow.
    EXPECT_TRUE(near(at(empty, 0, render_test::kSize.y / 2), (Rgba{51, 153, 230, 255}), 40));
    // The sky is not counted as an object.
    EXPECT_EQ(renderer->stats().objects, 1);
}

TEST_F(Scene, WhatLiesBehindOrBeyondTheCameraIsNotDrawn) {
    load("");
    const auto empty = draw();
    // One box for each way out of view: behind the camera, past the far distance, and above, where
    // 50 up at 5 ahead is about 84 degrees off the view direction.
    load(box("Behind", "[0, 0, -5]") + "," + box("Beyond", "[0, 0, 2000]") + "," +
         box("Above", "[0, 50, 5]"));
    const auto drawn = draw();
    // Zero objects shows that they were sorted out before drawing, not just clipped by the GPU.
    EXPECT_EQ(renderer->stats().objects, 0);
    EXPECT_EQ(renderer->stats().draw_calls, 1) << "the sky alone";
    EXPECT_EQ(drawn, empty);
}

TEST_F(Scene, TheCameraLooksAlongItsForwardAxisWithPlusXOnTheRight) {
    struct Case {
        const char* camera;
        const char* box;
        // Where on screen the red shows: -1 left of the centre, 0 on it, 1 right of it.
        int side;
    };
    // The mean column of the red pixels of the middle row, as a side of the centre.
    auto red_side = [&](const std::vector<std::uint8_t>& rgba) {
        int sum = 0, count = 0;
        for (int x = 0; x < render_test::kSize.x; ++x)
            if (near(at(rgba, x, render_test::kSize.y / 2), kRed, 3)) sum += x, ++count;
        // No red at all gives a value that matches none of the sides, so a box that is not visible
        // fails each case.
        if (count == 0) return 99;
        const float mean = static_cast<float>(sum) / static_cast<float>(count);
        const float middle = static_cast<float>(render_test::kSize.x - 1) / 2;
        // The middle of 64 columns is 31.5, and a mean within 2 columns of it counts as centred,
        // which allows for uneven edges.
        return mean < middle - 2 ? -1 : mean > middle + 2 ? 1 : 0;
    };
    // Turning by 90 about y points the view from +z to +x, which puts -z on the right, hence the
    // box at z = -2. Turning by 90 about x looks straight down and leaves +x on the right.
    const Case cases[] = {
        {R"({"position": [0, 0, 0]})", "[2, 0, 6]", 1},
        {R"({"position": [0, 0, 0]})", "[-2, 0, 6]", -1},
        {R"({"position": [0, 0, 0], "rotation": [0, 90, 0]})", "[6, 0, 0]", 0},
        {R"({"position": [0, 0, 0], "rotation": [0, 90, 0]})", "[6, 0, -2]", 1},
        {R"({"position": [0, 20, 0], "rotation": [90, 0, 0]})", "[0, 0, 0]", 0},
        {R"({"position": [0, 20, 0], "rotation": [90, 0, 0]})", "[3, 0, 0]", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.camera) + " box at " + c.box);
        load(box("Box", c.box), c.camera);
        EXPECT_EQ(red_side(draw()), c.side);
    }
}

TEST_F(Scene, InstancingMakesOneDrawPerMaterialNotPerObject) {
    std::string objects;
    for (int i = 0; i < 200; ++i) {
        if (i) objects += ",";
        const std::string position =
            "[" + std::to_string(i % 20 - 10) + ", " + std::to_string(i / 20 - 5) + ", 30]";
        objects += box("B" + std::to_string(i), position, i % 2 ? "red" : "blue");
    }
    load(objects);
    draw();
    EXPECT_EQ(renderer->stats().objects, 200);
    EXPECT_LE(renderer->stats().draw_calls, 5)
        << "the sky, one per material, and one per material in the sun's depth pass";
    EXPECT_EQ(renderer->stats().triangles, 200 * 12 + 1);

    h.object("/B1").set_active(false);
    h.component<engine::Renderer>("/B2").set_enabled(false);
    h.component<engine::Renderer>("/B3").visible = false;
    draw();
    EXPECT_EQ(renderer->stats().objects, 197) << "inactive, disabled and hidden ones are left out";
}

TEST_F(Scene, EveryShapeDrawsFacingOutwards) {
    for (const auto shape : enum_names(engine::Shape{})) {
        // A model is whatever its file holds: model_draw_test.cpp draws them.
        if (shape == "Model") continue;
        SCOPED_TRACE(std::string(shape));
        // Seen from above, so the flat shapes show their face.
        load(box("Thing", "[0, 0, 0]", "red", std::string(shape)),
             R"({"position": [0, 4, 0], "rotation": [90, 0, 0]})");
        const auto drawn = draw();
        EXPECT_TRUE(near(centre(drawn), kRed, 3));
        EXPECT_EQ(renderer->stats().objects, 1);
    }
}

TEST_F(Scene, FogFadesDistantThingsIntoTheHorizon) {
    // Two boxes that look the same size, near and far; the far one is closer to the sky.
    load(R"({"name": "Near", "transform": {"position": [-1, 0, 10]}, "components": [
             {"type": "Renderer", "fields": {"material": "materials/red.json"}}]},
            {"name": "Far", "transform": {"position": [-30, 0, 300], "scale": [30, 30, 30]},
             "components": [{"type": "Renderer", "fields": {"material": "materials/red.json"}}]})",
         R"({"position": [0, 0, 0], "rotation": [0, 0, 0]})");
    // The narrow view makes both boxes large enough to sample: 1 wide at 10 away and 30 wide at
    // 300 away cover the same angle.
    h.component<engine::Camera>("/Camera").field_of_view = 20;
    // Moves the near box from the left to the right; at its loaded place it would stand in front
    // of the far one, as -1/10 and -30/300 are the same direction.
    h.object("/Near").transform().set_position({1, 0, 10});
    const auto drawn = draw();
    // Columns 46 and 18 in the middle row, one inside each box.
    const Rgba near_box = at(drawn, render_test::kSize.x * 3 / 4 - 2, render_test::kSize.y / 2);
    const Rgba far_box = at(drawn, render_test::kSize.x / 4 + 2, render_test::kSize.y / 2);
    EXPECT_GT(near_box[0], 240);
    // Both boxes use the same emissive red, so the difference comes from distance and not from
    // light.
    EXPECT_LT(far_box[0], near_box[0] - 40) << "red fades with distance";
    EXPECT_GT(far_box[2], near_box[2] + 40) << "towards the sky's blue";
}

TEST_F(Scene, TheSunLightsFacesTurnedToIt) {
    load(box("Box", "[0, 0, 5]", "grey"));
    engine::SceneLighting sun;
    // Shining towards the camera, the sun lights the faces turned away from it.
    sun.sun_direction = {0, 0, -1};
    // The direction is the way the light travels. The camera looks along +z and sees the face
    // turned to -z, which only light travelling along +z can reach.
    engine::set_scene_lighting(h.world(), sun);
    const auto away = draw();
    sun.sun_direction = {0, 0, 1};
    engine::set_scene_lighting(h.world(), sun);
    const auto toward = draw();
    // Grey is needed here: an emissive material would look alike in both frames.
    EXPECT_GT(centre(toward)[0], centre(away)[0] + 60);
    EXPECT_GT(centre(away)[0], 30) << "the ambient light keeps shadowed faces visible";
}

TEST_F(Scene, SpotLightsLightWhatIsInTheirCone) {
    // A light source that can be switched, so the same scene is drawn with and without its light.
    struct Torch : engine::LightSource {
        bool on = false;
        void add_spot_lights(std::vector<engine::SpotLight>& out) const override {
            if (on) out.push_back({{0, 0, 0}, {0, 0, 1}, {1, 1, 1, 1}, 2.0f, 30.0f, 30.0f});
        }
    };
    load(R"({"name": "Wall", "transform": {"position": [0, 0, 8]}, "components": [
             {"type": "Renderer", "fields": {"size": [20, 20, 1], "material": "materials/grey.json"}}]})");
    engine::SceneLighting night;
    // A black sun and a weak ambient light leave the wall dark, so what the torch adds stands out.
    night.sun_color = {0, 0, 0, 1};
    night.ambient_color = {0.1f, 0.1f, 0.1f, 1};
    engine::set_scene_lighting(h.world(), night);
    Torch torch;
    // Attached once and switched on later: the lights are asked for again when a frame is drawn,
    // so no second attach is needed.
    torch.attach(h.world());
    const auto dark = draw();
    torch.on = true;
    const auto lit = draw();
    EXPECT_GT(centre(lit)[0], centre(dark)[0] + 80);
    // The wall has no emission, so light leaking past the cone would brighten the corner.
    EXPECT_TRUE(near(at(lit, 0, 0), at(dark, 0, 0), 4)) << "outside the cone nothing changes";
}

TEST_F(Scene, SkyRotationTurnsTheSky) {
    load("");
    const auto before = draw();
    // Changed after the first draw on the world's own sky material, so a sky kept from the earlier
    // frame would fail.
    engine::sky_material(h.world())->set_float("_Rotation", 180);
    const auto after = draw();
    // near() needs all channels within the tolerance, so one channel differing by more than 4 is
    // enough.
    EXPECT_FALSE(near(centre(before), centre(after), 4));
}

TEST_F(Scene, WithoutAMainCameraOnlyTheSkyIsDrawnAndThatIsReportedOnce) {
    load(box("Box", "[0, 0, 5]"));
    // The camera stays active and only loses its main flag, so the renderer must not fall back on
    // it.
    h.component<engine::Camera>("/Camera").main = false;
    draw();
    // Draws a second time so that a report made in each frame would be counted twice.
    const auto drawn = draw();
    EXPECT_EQ(h.log().count(engine::log_items::render_no_main_camera), 1u);
    // The tolerance is much tighter than for the horizon seen through a camera: here the
    // material's plain colour is expected, 0.2, 0.6 and 0.9 times 255.
    EXPECT_TRUE(near(centre(drawn), (Rgba{51, 153, 230, 255}), 2));
    EXPECT_EQ(renderer->stats().objects, 0);
}

TEST_F(Scene, OfSeveralMainCamerasTheFirstInSceneOrderIsUsed) {
    // A second main camera, later in the scene, looks away from the box.
    load(box("Box", "[0, 0, 5]") + R"(, {"name": "Back", "transform": {"rotation": [0, 180, 0]},
         "components": [{"type": "Camera", "fields": {"main": true}}]})");
    // load() puts the given objects after its own camera, so "Camera" comes first. Seen through
    // "Back", which is turned half round, the centre would show sky.
    EXPECT_TRUE(near(centre(draw()), kRed, 3));
    // An inactive camera no longer counts, even with its main flag still set.
    h.object("/Camera").set_active(false);
    EXPECT_FALSE(near(centre(draw()), kRed, 3)) << "the other one takes over";
}

TEST_F(Scene, AMaterialsPictureShowsUprightAndUnmirroredOnTheFaceSeen) {
    // Quarters of green, red over blue, white, written top row first; two texels each way, so
    // the quarters' middles are clear of the blending between them.
    const std::uint8_t quarters[2][2][4] = {{{0, 255, 0, 255}, {255, 0, 0, 255}},
                                            {{0, 0, 255, 255}, {255, 255, 255, 255}}};
    std::vector<std::uint8_t> picture;
    // Halving the coordinates repeats each colour over 2x2 texels: x and y of 0 and 1 give the
    // first quarter, 2 and 3 the second.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            picture.insert(picture.end(), quarters[y / 2][x / 2], quarters[y / 2][x / 2] + 4);
    std::string why;
    // The folder has to exist first, because write_png() does not create it.
    std::filesystem::create_directories(folder.root() / "pictures");
    ASSERT_TRUE(
        engine::render::write_png(folder.root() / "pictures/quad.png", {4, 4}, picture, why))
        << why;
    // The material names the picture without folder or ending. Emission keeps the colours free of
    // shading, so the faces can be held to the same values.
    folder.write("materials/quad.json", R"({"picture": "quad", "floats": {"_Emission": 1}})");
    struct Case {
        const char* camera;
        const char* card;
    };
    // The card's face towards the camera, whichever it is.
    const Case cases[] = {
        {R"({"position": [0, 0, 0]})", "[0, 0, 3]"},
        {R"({"position": [0, 0, 6], "rotation": [0, 180, 0]})", "[0, 0, 3]"},
        {R"({"position": [0, 0, 0], "rotation": [0, 90, 0]})", "[3, 0, 0]"},
        {R"({"position": [0, 4, 0], "rotation": [90, 0, 0]})", "[0, 0, 0]"},
    };
    // The views meet the card from -z, +z, -x and above. With a different colour in each quarter,
    // a mirrored, upside down or turned picture puts a wrong colour at one of the four points.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camera);
        load(R"({"name": "Card", "transform": {"position": )" + std::string(c.card) +
                 R"(}, "components": [{"type": "Renderer", "fields": {"size": [2, 2, 2],
                 "material": "materials/quad.json"}}]})",
             c.camera);
        const auto drawn = draw();
        const int x = render_test::kSize.x / 2, y = render_test::kSize.y / 2;
        // The samples lie 6 pixels off the centre each way, clear of the seams between quarters.
        // The face is 2 units away in the first three views and 3 in the last, so it looks smaller
        // there, and the same offsets must suit both.
        EXPECT_TRUE(near(at(drawn, x - 6, y - 6), (Rgba{0, 255, 0, 255}), 40)) << "top left";
        EXPECT_TRUE(near(at(drawn, x + 6, y - 6), (Rgba{255, 0, 0, 255}), 40)) << "top right";
        EXPECT_TRUE(near(at(drawn, x - 6, y + 6), (Rgba{0, 0, 255, 255}), 40)) << "bottom left";
        EXPECT_TRUE(near(at(drawn, x + 6, y + 6), (Rgba{255, 255, 255, 255}), 40))
            << "bottom right";
    }
    // Checked after all four views, so a missing picture reported in one of them is caught.
    EXPECT_FALSE(h.log().has(engine::log_items::render_missing_picture));
}

namespace {
// A grey lot seen from straight above (+x to the right, +z up the screen), with a box on it.
std::string lot_with_box(const std::string& box_size = "[2, 3, 4]") {
    return R"({"name": "Lot", "components": [{"type": "Renderer", "fields": {"shape": "Plane",
               "size": [40, 1, 40], "material": "materials/grey.json"}}]},
              {"name": "Car", "transform": {"position": [0, 1.5, 0]}, "components": [
               {"type": "Renderer", "fields": {"size": )" +
           box_size + R"(, "material": "materials/grey.json"}}]})";
}
constexpr const char* kAbove = R"({"position": [0, 15, 0], "rotation": [90, 0, 0]})";
// Pixels per metre on the ground seen from kAbove (60 degrees across 48 rows).
constexpr float kPixelsPerMetre = 24.0f / 8.66f;
int column_at(float x) {
    return render_test::kSize.x / 2 + static_cast<int>(std::lround(x * kPixelsPerMetre));
}
}  // namespace

TEST_F(Scene, ACarsShadowDarkensTheGroundAwayFromTheSunAndNotOnItsSide) {
    load(lot_with_box(), kAbove);
    engine::SceneLighting sun;
    // From the right (+x), 45 degrees up: the shadow falls to the left, 3 m long.
    sun.sun_direction = {-1, -1, 0};
    engine::set_scene_lighting(h.world(), sun);
    const auto drawn = draw();
    const int row = render_test::kSize.y / 2;
    const Rgba open_ground = at(drawn, column_at(8.0f), row);
    const Rgba away = at(drawn, column_at(-2.0f), row);
    const Rgba sunny = at(drawn, column_at(2.0f), row);
    EXPECT_LT(away[0], open_ground[0] - 40) << "the shadow beside the car, away from the sun";
    EXPECT_TRUE(near(sunny, open_ground, 3)) << "the sun's side is as lit as the open lot";
    EXPECT_TRUE(near(at(drawn, column_at(-6.0f), row), open_ground, 3))
        << "beyond the shadow's reach the lot is lit again";

    // With the sun from the other side the shadow changes sides.
    sun.sun_direction = {1, -1, 0};
    engine::set_scene_lighting(h.world(), sun);
    const auto mirrored = draw();
    EXPECT_LT(at(mirrored, column_at(2.0f), row)[0], open_ground[0] - 40);
    EXPECT_TRUE(near(at(mirrored, column_at(-2.0f), row), open_ground, 3));

    // A strength of 0 turns shadows off, and draws no depth pass.
    const int with_shadows = renderer->stats().draw_calls;
    sun.shadow_strength = 0;
    engine::set_scene_lighting(h.world(), sun);
    const auto unshadowed = draw();
    EXPECT_TRUE(near(at(unshadowed, column_at(2.0f), row), open_ground, 3));
    EXPECT_EQ(renderer->stats().draw_calls, with_shadows - 1);
}

TEST_F(Scene, TheShadowStaysPutWhileTheCameraMoves) {
    // The sun's map moves in whole texels, so the shadow's edge on the ground does not crawl:
    // moving the camera a little and back gives the same picture of the same ground.
    load(lot_with_box(), kAbove);
    engine::SceneLighting sun;
    sun.sun_direction = {-0.6f, -0.8f, 0.5f};
    engine::set_scene_lighting(h.world(), sun);
    const auto first = draw();
    for (float dx : {0.013f, 0.21f, 0.5f}) {
        h.object("/Camera").transform().set_position({dx, 15, 0});
        draw();
    }
    h.object("/Camera").transform().set_position({0, 15, 0});
    EXPECT_EQ(draw(), first);
}

TEST_F(Scene, AtNightHeadlightsLightTheRoadAheadAndTheLampsInViewAreChosen) {
    // A camera behind a car on a dark road, looking ahead and down.
    load(R"({"name": "Road", "components": [{"type": "Renderer", "fields": {"shape": "Plane",
               "size": [60, 1, 200], "material": "materials/grey.json"}}]})",
         R"({"position": [0, 3, -6], "rotation": [15, 0, 0]})");
    engine::SceneLighting night;
    night.sun_color = {0, 0, 0, 1};
    night.ambient_color = {0.04f, 0.06f, 0.12f, 1};
    engine::set_scene_lighting(h.world(), night);
    struct Lights : engine::LightSource {
        std::vector<engine::SpotLight> lights;
        void add_spot_lights(std::vector<engine::SpotLight>& out) const override {
            out.insert(out.end(), lights.begin(), lights.end());
        }
    };
    Lights car;
    car.attach(h.world());
    // The middle of the picture is the road 5 m ahead of the car.
    const int x = render_test::kSize.x / 2, ahead = render_test::kSize.y / 2;
    const auto dark = draw();
    EXPECT_LT(at(dark, x, ahead)[0], 30) << "a dark ambient leaves the road dark";
    const engine::Color cool_white{0.85f, 0.92f, 1.0f, 1};
    for (float side : {-0.7f, 0.7f})
        car.lights.push_back({{side, 0.7f, 0}, {0, -0.12f, 1}, cool_white, 2.5f, 30.0f, 45.0f});
    const auto lit = draw();
    EXPECT_GT(at(lit, x, ahead)[2], at(dark, x, ahead)[2] + 60) << "the road ahead is lit";
    EXPECT_TRUE(near(at(lit, 0, ahead), at(dark, 0, ahead), 6)) << "outside the beams it is not";

    // A row of lamps behind the camera, nearer than the one lamp over the road ahead, must not
    // take all eight places.
    Lights street;
    street.attach(h.world());
    const engine::Color sodium{1.0f, 0.72f, 0.35f, 1};
    for (int i = 0; i < 12; ++i)
        street.lights.push_back(
            {{static_cast<float>(i % 2 ? 4 : -4), 7, -7.0f - static_cast<float>(i)},
             {0, -1, 0},
             sodium,
             2.0f,
             12.0f,
             90.0f});
    car.lights.clear();
    const auto behind_only = draw();
    street.lights.push_back({{0, 7, 5}, {0, -1, 0}, sodium, 2.0f, 12.0f, 90.0f});
    const auto with_lamp_ahead = draw();
    EXPECT_GT(at(with_lamp_ahead, x, ahead)[0], at(behind_only, x, ahead)[0] + 40)
        << "the lamp ahead lights the road under it";
}
