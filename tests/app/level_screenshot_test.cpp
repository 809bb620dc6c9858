// Pictures of a started level from the command line, and the same frame on desktop GL and on
// OpenGL ES.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content_error.h"
#include "engine/media/picture_file.h"
#include "engine/testing/temp_dir.h"
#include "run_app.h"

using app_test::AppRun;

namespace {

namespace fs = std::filesystem;

struct Shot {
    AppRun run;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// A level's picture taken with the shipped content and a store of its own, fresh each time.
Shot level_shot(const std::string& args, bool gles = app_test::on_gles()) {
    engine::testing::TempDir data{"qd-level-shot"};
    const fs::path file = data.path() / "level.png";
    Shot shot;
    shot.run =
        app_test::run_app(std::string(gles ? "--gles" : "") + " --mute --data-dir " +
                          data.path().string() + " --screenshot " + file.string() + " " + args);
    if (shot.run.status != 0) return shot;
    try {
        auto decoded = engine::read_png_file(file);
        shot.width = decoded.size.x;
        shot.height = decoded.size.y;
        shot.rgba = std::move(decoded.rgba);
    } catch (const engine::ContentError&) {
    }
    return shot;
}

// The largest difference of one channel between two pictures of one size, over the box
// [x0, x1) × [y0, y1) (the whole picture by default).
int largest_difference(const Shot& a, const Shot& b, int x0 = 0, int y0 = 0, int x1 = -1,
                       int y1 = -1) {
    if (x1 < 0) x1 = a.width;
    if (y1 < 0) y1 = a.height;
    int largest = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 4; ++c) {
                const auto i = static_cast<std::size_t>((y * a.width + x) * 4 + c);
                largest = std::max(largest, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
            }
    return largest;
}

}  // namespace

// From a fresh store, --level starts the level as the autoplay does (its start panel pressed)
// and the car then stands where the level put it: later frames show it in the same place, while
// the level's clock runs on. A level or vehicle the mode lacks is refused like the autoplay's.
TEST(LevelScreenshot, StartsTheLevelAndTheCarStandsUntilTold) {
    const Shot early = level_shot("--level 3 --frames 20 --size 320x180");
    ASSERT_EQ(early.run.status, 0) << early.run.output;
    ASSERT_EQ(early.width, 320);
    EXPECT_NE(early.run.output.find("[info screenshot_written]"), std::string::npos)
        << early.run.output;
    const Shot late = level_shot("--level 3 --frames 140 --size 320x180");
    ASSERT_EQ(late.run.status, 0) << late.run.output;
    ASSERT_EQ(late.width, 320);
    // The car and the lot around it, between the HUD's top row and its pedals.
    EXPECT_LE(largest_difference(early, late, 80, 40, 240, 130), 2)
        << "the car moved with nobody driving";
    EXPECT_GT(largest_difference(early, late), 40) << "the level's clock stood still";

    // Another vehicle stands in the same place: the picture differs where the car is.
    const Shot coach = level_shot("--level 3 --vehicle 4 --frames 20 --size 320x180");
    ASSERT_EQ(coach.run.status, 0) << coach.run.output;
    EXPECT_GT(largest_difference(early, coach, 80, 40, 240, 130), 40);

    const Shot no_level = level_shot("--level 31 --frames 2");
    EXPECT_EQ(no_level.run.status, 2) << no_level.run.output;
    EXPECT_NE(no_level.run.output.find("mode 4 has levels 1 to 30, not 31"), std::string::npos)
        << no_level.run.output;
    const Shot no_vehicle = level_shot("--level 1 --vehicle 5 --frames 2");
    EXPECT_EQ(no_vehicle.run.status, 2) << no_vehicle.run.output;
    EXPECT_NE(no_vehicle.run.output.find("mode 4 has vehicles 0 to 4, not 5"), std::string::npos)
        << no_vehicle.run.output;
}

// A held pedal drives: the gas pedal tapped in every frame moves the car away from its start.
TEST(LevelScreenshot, TapsOnThePedalsDriveTheCar) {
    const Shot standing = level_shot("--level 1 --frames 90 --size 320x180");
    ASSERT_EQ(standing.run.status, 0) << standing.run.output;
    std::string gas;
    for (int frame = 0; frame < 90; ++frame) gas += " --tap 296,154@" + std::to_string(frame);
    const Shot driven = level_shot("--level 1 --frames 90 --size 320x180" + gas);
    ASSERT_EQ(driven.run.status, 0) << driven.run.output;
    ASSERT_EQ(driven.width, 320);
    EXPECT_GT(largest_difference(standing, driven, 80, 40, 240, 130), 40);
}

// The same frame of a level drawn on OpenGL 3.3 and on OpenGL ES 3.0: the two differ by no more
// than rounding in any channel of any pixel.
TEST(LevelScreenshot, DesktopGlAndGlesDrawTheSameFrame) {
    const std::string args = "--level 1 --frames 30";
    const Shot desktop = level_shot(args, false);
    ASSERT_EQ(desktop.run.status, 0) << desktop.run.output;
    const Shot es = level_shot(args, true);
    if (es.run.output.find("cannot draw a screenshot") != std::string::npos)
        GTEST_SKIP() << "no OpenGL ES context here: " << es.run.output;
    ASSERT_EQ(es.run.status, 0) << es.run.output;
    ASSERT_NE(es.run.output.find("frame 30, OpenGL ES"), std::string::npos) << es.run.output;
    ASSERT_EQ(desktop.width, es.width);
    ASSERT_EQ(desktop.height, es.height);
    const int largest = largest_difference(desktop, es);
    RecordProperty("largest_difference", largest);
    std::printf("largest GL/GLES channel difference: %d\n", largest);
    EXPECT_LE(largest, 4);
}
