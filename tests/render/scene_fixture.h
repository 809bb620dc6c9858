// A world to draw in the render tests: a harness, an assets folder of the test's own for
// materials, and a frame renderer on the shared offscreen context.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame_renderer.h"
#include "engine/render/pixels.h"
#include "engine/testing/harness.h"
#include "offscreen.h"
#include "tests/media/asset_folder.h"

namespace render_test {

class SceneFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::string why;
        if (!offscreen(why)) GTEST_SKIP() << why;
        renderer = std::make_unique<engine::render::FrameRenderer>();
        // Emissive colours come out exactly as written, whatever the light.
        folder.write("materials/red.json", R"({"color": [1, 0, 0], "floats": {"_Emission": 1}})");
        folder.write("materials/blue.json", R"({"color": [0, 0, 1], "floats": {"_Emission": 1}})");
        folder.write("materials/grey.json", R"({"color": [0.5, 0.5, 0.5]})");
        folder.write("materials/sky.json", R"({"color": [0.2, 0.6, 0.9]})");
    }

    // A scene of the camera (at the origin, looking along +z unless `camera` says otherwise)
    // and the given objects, as JSON array items.
    void load(const std::string& objects, const std::string& camera = "{}") {
        h.load_scene(R"({"name": "s", "objects": [
            {"name": "Sky", "components": [{"type": "SkySettings", "fields": {
                "material": "materials/sky.json"}}]},
            {"name": "Camera", "transform": )" +
                     camera + R"(, "components": [{"type": "Camera", "fields": {"main": true}}]})" +
                     (objects.empty() ? "" : ", " + objects) + "]}");
    }

    std::vector<std::uint8_t> draw() {
        renderer->draw(h.world(), kSize);
        return engine::render::read_rgba(kSize);
    }
    Rgba at(const std::vector<std::uint8_t>& rgba, int x, int y) const {
        return pixel(rgba, kSize, x, y);
    }
    Rgba centre(const std::vector<std::uint8_t>& rgba) const {
        return at(rgba, kSize.x / 2, kSize.y / 2);
    }

    engine::testing::Harness h;
    media_test::AssetFolder folder;
    std::unique_ptr<engine::render::FrameRenderer> renderer;
};

inline std::string box(const std::string& name, const std::string& position,
                       const std::string& material = "red", const std::string& shape = "Box") {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + position +
           R"(}, "components": [{"type": "Renderer", "fields": {"shape": ")" + shape +
           R"(", "material": "materials/)" + material + R"(.json"}}]})";
}

inline bool near(const Rgba& a, const Rgba& b, int tolerance) {
    for (int i = 0; i < 4; ++i)
        if (std::abs(a[i] - b[i]) > tolerance) return false;
    return true;
}

}  // namespace render_test
