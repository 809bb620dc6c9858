#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/media/picture_file.h"
#include "engine/render/gl_program.h"
#include "engine/render/pixels.h"
#include "engine/testing/harness.h"
#include "offscreen.h"

using render_test::kSize;
using render_test::pixel;

TEST(OffscreenContext, ReadsBackWhatWasClearedTopRowFirst) {
    QD_NEED_OFFSCREEN();
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The lower half red: GL counts rows from the bottom, the picture from the top.
    glEnable(GL_SCISSOR_TEST);
    // The scissor limits glClear, which a viewport would not do. It is switched off again because
    // the context is shared with later tests.
    glScissor(0, 0, kSize.x, kSize.y / 2);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const auto rgba = engine::render::read_rgba(kSize);
    ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kSize.x * kSize.y * 4));
    EXPECT_EQ(pixel(rgba, kSize, 0, 0), (render_test::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixel(rgba, kSize, kSize.x - 1, kSize.y - 1), (render_test::Rgba{255, 0, 0, 255}));
}

TEST(OffscreenContext, ResizeChangesTheReadableArea) {
    QD_NEED_OFFSCREEN();
    std::string why;
    auto* context = render_test::offscreen(why);
    context->resize({128, 32});
    EXPECT_EQ(context->size(), glm::ivec2(128, 32));
    glViewport(0, 0, 128, 32);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const auto rgba = engine::render::read_rgba({128, 32});
    // Column 127 lies beyond the usual width of 64, so it can only be green if the resize took
    // effect.
    EXPECT_EQ(pixel(rgba, {128, 32}, 127, 31), (render_test::Rgba{0, 255, 0, 255}));
    // Puts the shared context back to the size other tests expect.
    context->resize(kSize);
}

TEST(WritePng, RoundTripsAndReportsBadInput) {
    engine::testing::Harness h;
    const glm::ivec2 size{3, 2};
    std::vector<std::uint8_t> rgba(3 * 2 * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 10);
    const auto file = h.data_dir() / "shot.png";
    std::string why;
    ASSERT_TRUE(engine::render::write_png(file, size, rgba, why)) << why;
    const auto back = engine::read_png_file(file);
    EXPECT_EQ(back.size, size);
    EXPECT_EQ(back.rgba, rgba);

    EXPECT_FALSE(engine::render::write_png(file, {4, 4}, rgba, why)) << "size does not match";
    EXPECT_NE(why.find("4x4"), std::string::npos) << why;
    EXPECT_FALSE(engine::render::write_png(h.data_dir() / "no/such/dir/x.png", size, rgba, why));
    EXPECT_NE(why.find("cannot write"), std::string::npos) << why;
}

// The suite runs on each API (tests/CMakeLists.txt): the context is the one asked for, and a
// shader body compiles there with the version line of that API put first, also when the body
// still carries a version line of its own.
TEST(OffscreenContext, SpeaksTheApiAskedForAndCompilesOneShaderBodyOnIt) {
    QD_NEED_OFFSCREEN();
    using engine::render::GlApi;
    const GlApi api = render_test::test_api();
    EXPECT_EQ(engine::render::current_gl_api(), api);
    const std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    EXPECT_EQ(version.starts_with("OpenGL ES"), api == GlApi::Es) << version;

    const std::string body = "\nout vec4 o_color;\nvoid main() { o_color = vec4(1.0); }\n";
    const std::string text = engine::render::with_version_line(body, api);
    EXPECT_TRUE(text.starts_with(api == GlApi::Es ? "#version 300 es\n" : "#version 330 core\n"))
        << text;
    const std::string vertex = "\nvoid main() { gl_Position = vec4(0.0, 0.0, 0.0, 1.0); }\n";
    for (const std::string& fragment : {body, "#version 330 core" + body}) {
        SCOPED_TRACE(fragment);
        EXPECT_NO_THROW(engine::render::GlProgram(vertex, fragment, "plain"));
    }
    // A fault is still reported at its line of the body.
    try {
        engine::render::GlProgram(vertex, "\n\nvoid main() { nonsense; }\n", "broken");
        ADD_FAILURE() << "a broken shader compiled";
    } catch (const std::runtime_error& e) {
        // Drivers write the place as 0:3(15) or 0(3) or 0:3:.
        const std::string why = e.what();
        EXPECT_TRUE(why.find(":3(") != std::string::npos || why.find("(3)") != std::string::npos ||
                    why.find(":3:") != std::string::npos)
            << why;
    }
}
