// The level tool's paint as the renderer draws it: seen from above, a bay's white stop line lies
// over the win volume the level template gives the bay, and the marks either side of it along
// the bay are not that line, however the bay is turned.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/quarry-author/level_paint.h"
#include "app/quarry-author/level_template.h"
#include "scene_fixture.h"

using Scene = render_test::SceneFixture;

namespace {

std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the template's bay trigger is, on the ground.
glm::vec2 win_volume_centre(const author::Json& level, int bay) {
    for (const auto& group : level["children"]) {
        if (group["name"] != "Bays") continue;
        const auto& b = group["children"][static_cast<std::size_t>(bay)];
        const auto& position = b["transform"]["position"];
        const float heading = glm::radians(b["transform"]["rotation"][1].get<float>());
        for (const auto& c : b["components"])
            if (c["type"] == "BoxCollider") {
                const float z = c["fields"]["center"][2].get<float>();
                return {position[0].get<float>() + std::sin(heading) * z,
                        position[2].get<float>() + std::cos(heading) * z};
            }
    }
    ADD_FAILURE() << "no bay trigger";
    return {};
}

bool white(const render_test::Rgba& p) {
    return p[0] > 170 && p[1] > 170 && p[2] > 150;
}

}  // namespace

TEST_F(Scene, ABaysStopLineIsPaintedWhereItsWinVolumeIs) {
    // Emissive, so the pictures' colours come out as they are; the ground dark.
    folder.write("pictures/decals.png",
                 read_bytes(std::filesystem::path(QD_SOURCE_DIR) / "assets/pictures/decals.png"));
    folder.write("materials/paint.json",
                 R"({"color": [1, 1, 1, 0.996], "floats": {"_Emission": 1}, "picture": "decals"})");
    folder.write("materials/ground.json",
                 R"({"color": [0.15, 0.15, 0.15], "floats": {"_Emission": 1}})");
    for (const float heading : {0.0f, 37.0f, 180.0f, 270.0f}) {
        SCOPED_TRACE(heading);
        author::LevelDescription d;
        d.level = 1;
        d.lot = {30, 30};
        author::Area bay;
        bay.at = {3.0f, 2.0f};
        bay.heading = heading;
        bay.size = {2.5f, 5.0f};
        d.bays = {bay};
        const glm::vec2 win = win_volume_centre(author::build_level_template(d), 0);
        folder.write("models/paint.json", author::paint_model(d));
        folder.write("models/ground.json", author::ground_model(d));
        engine::assets().clear();
        // Straight down from 2 m over the trigger's centre, the bay running up the picture.
        char camera[160];
        std::snprintf(camera, sizeof camera,
                      R"({"position": [%.3f, 2, %.3f], "rotation": [90, %.1f, 0]})", win.x, win.y,
                      heading);
        load(R"({"name": "Ground", "components": [{"type": "Renderer", "fields": {
                  "shape": "Model", "model": "models/ground.json",
                  "material": "materials/ground.json"}}]},
                {"name": "Paint", "components": [{"type": "Renderer", "fields": {
                  "shape": "Model", "model": "models/paint.json",
                  "material": "materials/paint.json"}}]})",
             camera);
        const auto drawn = draw();
        EXPECT_EQ(renderer->stats().objects, 2) << "all of the paint is one draw";
        // The 0.3 m line spans about seven rows at the centre; worn specks spare most of it.
        const int cx = render_test::kSize.x / 2, cy = render_test::kSize.y / 2;
        int on_line = 0, looked = 0;
        for (int y = cy - 2; y <= cy + 1; ++y)
            for (int x = cx - 4; x <= cx + 4; ++x, ++looked) on_line += white(at(drawn, x, y));
        EXPECT_GT(on_line * 10, looked * 7) << on_line << " of " << looked << " white";
        // 0.8 m either way along the bay: its yellow wash on one side, the ground past the
        // bay's end on the other; neither is the white line.
        const int off = static_cast<int>(
            std::lround(0.8f * render_test::kSize.y / (2 * 2 * std::tan(glm::radians(30.0f)))));
        for (int y : {cy - off, cy + off}) {
            int whites = 0;
            for (int x = cx - 4; x <= cx + 4; ++x) whites += white(at(drawn, x, y));
            EXPECT_LT(whites, 3) << "row " << y;
        }
    }
}
