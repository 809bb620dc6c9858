#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content_error.h"
#include "engine/media/picture_file.h"
#include "engine/testing/temp_dir.h"
#include "run_app.h"

using app_test::AppRun;

namespace {

namespace fs = std::filesystem;

// The app on the fixture scene (a camera, two boxes, a button), with a store of its own and
// no sound device to look for.
std::string on_fixture(const engine::testing::TempDir& data) {
    return std::string(QD_APP_BINARY) + app_test::gl_option() + " --mute --assets " +
           QD_TEST_DATA_DIR + " --data-dir " + data.path().string();
}

bool have_xvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::array<std::uint8_t, 4> at(int x, int y) const {
        const auto* p = &rgba[static_cast<std::size_t>((y * width + x) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
};

Picture load_png(const fs::path& file) {
    try {
        auto decoded = engine::read_png_file(file);
        return {decoded.size.x, decoded.size.y, std::move(decoded.rgba)};
    } catch (const engine::ContentError&) {
        return {};
    }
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
    EXPECT_EQ(counted.output.find("window 1280x720, OpenGL ES") != std::string::npos,
              app_test::on_gles())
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
    const Picture picture = load_png(shot);
    ASSERT_EQ(picture.width, 320);
    ASSERT_EQ(picture.height, 200);
    // The fixture's sky above and its ground below: a drawn scene, not a cleared target; and
    // its blue button over the ground (300×80 canvas units, 40 above the bottom edge, at a
    // quarter scale in the 320×180 canvas centred in the picture).
    EXPECT_NE(picture.at(160, 2), picture.at(160, 197));
    const auto button = picture.at(126, 170);
    EXPECT_GT(button[2], button[0] + 80) << "not the button's blue";
    EXPECT_NE(run.output.find("[info screenshot_written]"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("frame 4, OpenGL ES") != std::string::npos, app_test::on_gles())
        << run.output;

    // A tap held in the pictured frame lands on the button where it is drawn (pixels from the
    // top left) and shows it pressed, darker; one that misses it leaves it as it was.
    auto tapped = [&](const std::string& tap) {
        const fs::path file = data.path() / "tapped.png";
        const AppRun r =
            app_test::run_command(no_display + on_fixture(data) + " --screenshot " + file.string() +
                                  " --frames 4 --size 320x200" + " --tap " + tap);
        EXPECT_EQ(r.status, 0) << r.output;
        return load_png(file).at(126, 170);
    };
    EXPECT_LT(tapped("160,170@3")[2], button[2] - 20) << "the held button is not darker";
    EXPECT_EQ(tapped("160,20@3"), button);

    const AppRun nowhere = app_test::run_command(no_display + on_fixture(data) + " --screenshot " +
                                                 (data.path() / "no/such/x.png").string());
    EXPECT_EQ(nowhere.status, 1) << nowhere.output;
    EXPECT_NE(nowhere.output.find("cannot write the screenshot"), std::string::npos)
        << nowhere.output;
}

// Where offscreen drawing fails (here: the EGL vendor library hidden from the loader), a
// screenshot is drawn in a hidden window when there is a display, and refused plainly when not.
TEST(Screenshot, FallsBackToAHiddenWindowOnlyWhereThereIsADisplay) {
    engine::testing::TempDir data{"qd-screenshot-test"};
    const fs::path shot = data.path() / "shot.png";
    const std::string no_egl = "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent.json ";
    const std::string args = " --screenshot " + shot.string() + " --size 200x120";
    const AppRun nowhere = app_test::run_command("env -u DISPLAY -u WAYLAND_DISPLAY " + no_egl +
                                                 on_fixture(data) + args);
    if (nowhere.status == 0) GTEST_SKIP() << "this machine's EGL does not go away that way";
    EXPECT_EQ(nowhere.status, 1) << nowhere.output;
    EXPECT_NE(nowhere.output.find("cannot draw a screenshot: "), std::string::npos)
        << nowhere.output;
    EXPECT_NE(nowhere.output.find("no display for a hidden window"), std::string::npos)
        << nowhere.output;

    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh)";
    const AppRun hidden =
        app_test::run_command("xvfb-run -a env " + no_egl + on_fixture(data) + args);
    ASSERT_EQ(hidden.status, 0) << hidden.output;
    EXPECT_NE(hidden.output.find("[info screenshot_in_hidden_window]"), std::string::npos)
        << hidden.output;
    const Picture picture = load_png(shot);
    EXPECT_EQ(picture.width, 200);
    EXPECT_EQ(picture.height, 120);
}

// What a sanitizer prints when it finds a fault; a clean run prints none of it.
bool sanitizer_report(const std::string& output) {
    for (const char* mark : {"AddressSanitizer", "LeakSanitizer", "runtime error:"})
        if (output.find(mark) != std::string::npos) return true;
    return false;
}

// The ad library's adapters and the simulated networks live in process-wide state, and the
// program ends with ads on the screen: it must still end with 0 and no sanitizer report. The
// fixture's buttons show a banner, an interstitial (closed with its X) and a rewarded ad that is
// still up when the frames run out; the same taps play in a screenshot run and in the window.
TEST(App, EndsCleanlyAfterBannersInterstitialsAndRewardedAdsWereShown) {
    const std::string taps =
        " --tap 240,360@90 --tap 640,360@120 --tap 1232,48@180 --tap 1040,360@240 --frames 300";
    auto game = [](const engine::testing::TempDir& data) {
        return std::string(QD_APP_BINARY) + app_test::gl_option() + " --mute --assets " +
               QD_SOURCE_DIR + "/tests/app/ads_data --data-dir " + data.path().string();
    };
    auto expect_ads_shown_and_clean_end = [](const AppRun& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_FALSE(sanitizer_report(run.output)) << run.output;
        for (const char* shown : {"showing Google banner ad", "showing Google interstitial ad",
                                  "closed Google interstitial ad", "showing Google rewarded ad"})
            EXPECT_NE(run.output.find(shown), std::string::npos) << shown << "\n" << run.output;
    };
    {
        SCOPED_TRACE("screenshot");
        engine::testing::TempDir data{"qd-exit-test"};
        expect_ads_shown_and_clean_end(app_test::run_command(
            game(data) + " --screenshot " + (data.path() / "shot.png").string() + taps));
    }
    if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed (scripts/install-deps.sh)";
    {
        SCOPED_TRACE("window");
        engine::testing::TempDir data{"qd-exit-test"};
        expect_ads_shown_and_clean_end(app_test::run_command("xvfb-run -a " + game(data) + taps));
    }
}

// The README's own screenshot of the menu: consent, then the driver's name, on the shipped
// content with a fresh store; the menu's banner is up when the program ends.
TEST(App, TheReadmeMenuScreenshotEndsCleanly) {
    engine::testing::TempDir data{"qd-exit-test"};
    const AppRun run = app_test::run_command(
        std::string(QD_APP_BINARY) + app_test::gl_option() + " --mute --data-dir " +
        data.path().string() + " --screenshot " + (data.path() / "menu.png").string() +
        " --frames 330 --tap 440,517@5 --tap 640,607@300");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(sanitizer_report(run.output)) << run.output;
    EXPECT_NE(run.output.find("[info ad_banner_shown] ads: showing Google banner ad"),
              std::string::npos)
        << run.output;
}
