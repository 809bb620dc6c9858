#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/testing/temp_dir.h"
#include "run_app.h"

using app_test::AppRun;

namespace {

namespace fs = std::filesystem;

// The app on the fixture scene (a camera, two boxes, a button), with a store of its own and
// no sound device to look for.
std::string on_fixture(const engine::testing::TempDir& data) {
    return std::string(QD_APP_BINARY) + " --mute --assets " + QD_TEST_DATA_DIR + " --data-dir " +
           data.path().string();
}

bool have_xvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Width and height from a PNG's header; {0, 0} when it is not a PNG.
std::pair<std::uint32_t, std::uint32_t> png_size(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!in || !std::equal(signature, signature + 8, head)) return {0, 0};
    auto be32 = [&](int at) {
        return std::uint32_t(head[at]) << 24 | std::uint32_t(head[at + 1]) << 16 |
               std::uint32_t(head[at + 2]) << 8 | std::uint32_t(head[at + 3]);
    };
    return {be32(16), be32(20)};
}

}  // namespace

// Under a virtual display the game opens its window, plays its frames and ends with 0: by
// itself after --frames, and when the window is asked to close (the desktop's close button).
TEST(Window, PlaysAFixtureSceneAndEndsCleanly) {
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh)";
    engine::testing::TempDir data{"qd-window-test"};
    const AppRun counted = app_test::run_command("xvfb-run -a " + on_fixture(data) + " --frames 3");
    EXPECT_EQ(counted.status, 0) << counted.output;
    EXPECT_NE(counted.output.find("[info window_opened] window 1280x720, OpenGL"),
              std::string::npos)
        << counted.output;
    EXPECT_EQ(counted.output.find("window_closed"), std::string::npos) << counted.output;

    const AppRun closed = app_test::run_command("xvfb-run -a " + on_fixture(data) +
                                                " --size 640x360 --close-after 2 --frames 50");
    EXPECT_EQ(closed.status, 0) << closed.output;
    EXPECT_NE(closed.output.find("window 640x360"), std::string::npos) << closed.output;
    EXPECT_NE(closed.output.find("the window was closed after 2 frames"), std::string::npos)
        << closed.output;
}

TEST(Window, WithoutADisplaySaysSoAndPointsToHeadless) {
    engine::testing::TempDir data{"qd-window-test"};
    // X11 with nothing to talk to, and SDL's fallback that draws nowhere.
    for (const char* driver : {"x11", "offscreen"}) {
        SCOPED_TRACE(driver);
        const AppRun run = app_test::run_command(
            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=" + std::string(driver) + " " +
            on_fixture(data) + " --frames 3");
        EXPECT_EQ(run.status, 1) << run.output;
        EXPECT_NE(run.output.find("cannot open the game's window: "), std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("Run with --headless"), std::string::npos) << run.output;
    }
}

// No display at all: the picture is drawn offscreen at the size asked for.
TEST(Screenshot, WritesAPngOfTheRequestedSizeWithoutADisplay) {
    engine::testing::TempDir data{"qd-screenshot-test"};
    const fs::path shot = data.path() / "shot.png";
    const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY ";
    const AppRun run = app_test::run_command(no_display + on_fixture(data) + " --screenshot " +
                                             shot.string() + " --frames 4 --size 320x200");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(png_size(shot), std::make_pair(320u, 200u));
    EXPECT_NE(run.output.find("[info screenshot_written]"), std::string::npos) << run.output;

    const AppRun nowhere = app_test::run_command(no_display + on_fixture(data) + " --screenshot " +
                                                 (data.path() / "no/such/x.png").string());
    EXPECT_EQ(nowhere.status, 1) << nowhere.output;
    EXPECT_NE(nowhere.output.find("cannot write the screenshot"), std::string::npos)
        << nowhere.output;
}
