// A steady frame of the UI canvas allocates nothing: a menu with pictures, tinted buttons, a
// radial gauge, wrapped texts, a text field with its blinking caret and the statistics lines is
// drawn past its first frames and then watched for a second of frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "allocation_count.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/texture_cache.h"
#include "engine/testing/harness.h"
#include "engine/ui/input_field.h"

namespace {

const char* kMenu = R"({"name": "Menu", "objects": [
  {"name": "Canvas", "components": [
    {"type": "Rect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}},
    {"type": "Image", "fields": {"color": [0.1, 0.2, 0.3, 1]}}], "children": [
    {"name": "Title", "components": [
      {"type": "Rect", "fields": {"anchored_position": [0, 250], "size": [600, 120]}},
      {"type": "Text", "fields": {"text": "Choose a level and drive it to the end", "font_size": 40}}]},
    {"name": "Play", "components": [
      {"type": "Rect", "fields": {"size": [240, 90]}},
      {"type": "Image", "fields": {"picture": "no such picture"}},
      {"type": "Button"}], "children": [
      {"name": "Label", "components": [
        {"type": "Rect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}},
        {"type": "Text", "fields": {"text": "Play", "alignment": "Centre"}}]}]},
    {"name": "Gauge", "components": [
      {"type": "Rect", "fields": {"anchored_position": [-400, 0], "size": [160, 160]}},
      {"type": "Image", "fields": {"type": "Filled", "fill_method": "Radial", "fill_amount": 0.6}}]},
    {"name": "Name", "components": [
      {"type": "Rect", "fields": {"anchored_position": [0, -200], "size": [400, 60]}},
      {"type": "Text", "fields": {"font_size": 28, "alignment": "Left"}},
      {"type": "InputField", "fields": {"text": "Zoe", "placeholder": "Your name"}}]}]}
]})";

}  // namespace

TEST(CanvasSteadyFrame, DrawingTheCanvasAllocatesNothing) {
    const glm::ivec2 size{640, 360};
    std::string why;
    auto context = engine::render::OffscreenContext::create(size, why);
    if (!context) GTEST_SKIP() << why;
    engine::testing::Harness h;
    h.load_scene(kMenu);
    h.component<engine::ui::InputField>("/Canvas/Name").begin_edit();
    engine::render::TextureCache textures;
    engine::render::CanvasPass pass;
    engine::render::FrameStats stats;
    const std::vector<std::string> overlay{"fps 60", "draw calls 9"};
    const auto frame = [&] {
        h.tick();
        stats = {};
        engine::render::FrameContext context_of_frame{h.world(), size, stats, overlay, textures};
        pass.draw(context_of_frame);
    };
    long first = 0;
    {
        alloc_test::AllocationCount allocations_made;
        frame();
        first = allocations_made.value();
    }
    EXPECT_GT(first, 0) << "the first frame makes its texts and lists, so the count sees it";
    // A whole blink of the caret, so both of its looks have been drawn once.
    for (int i = 0; i < 60; ++i) frame();

    long count = 0;
    {
        alloc_test::AllocationCount allocations_made;
        for (int i = 0; i < 60; ++i) frame();
        count = allocations_made.value();
    }
    EXPECT_GT(stats.draw_calls, 0);
    EXPECT_EQ(count, 0) << "allocations in 60 steady frames of the canvas";
}
