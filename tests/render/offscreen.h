// Shared by the render tests: one offscreen context for the test program, made on first use.
// The suite runs twice (tests/CMakeLists.txt): on desktop GL 3.3, and with QD_TEST_GL=gles on
// OpenGL ES 3.0.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/offscreen_context.h"

namespace render_test {

inline constexpr glm::ivec2 kSize{64, 48};

// The API this run of the suite draws with.
inline engine::render::GlApi test_api() {
    const char* v = std::getenv("QD_TEST_GL");
    return v && std::string_view(v) == "gles" ? engine::render::GlApi::Es
                                              : engine::render::GlApi::Desktop;
}

// The context, current, at kSize; nullptr with `why` set when the machine offers none.
inline engine::render::OffscreenContext* offscreen(std::string& why) {
    static std::string failure;
    static std::unique_ptr<engine::render::OffscreenContext> context =
        engine::render::OffscreenContext::create(kSize, failure, test_api());
    why = failure;
    if (context) {
        context->resize(kSize);
        context->make_current();
    }
    return context.get();
}

#define QD_NEED_OFFSCREEN()    \
    std::string offscreen_why; \
    if (!render_test::offscreen(offscreen_why)) GTEST_SKIP() << offscreen_why

using Rgba = std::array<int, 4>;

inline Rgba pixel(const std::vector<std::uint8_t>& rgba, glm::ivec2 size, int x, int y) {
    const auto i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(size.x) +
                    static_cast<std::size_t>(x)) *
                   4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

}  // namespace render_test
