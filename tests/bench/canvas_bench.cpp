// The UI canvas: building the draw list of a screen full of buttons with labels (texts cached),
// and the whole pass with GL on the offscreen context (Mesa's software renderer here).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/canvas_pass.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/texture_cache.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

namespace {

constexpr glm::ivec2 kScreen{1280, 720};

// `count` buttons in a grid, each an image with a label under it.
void build_buttons(engine::World& world, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Object& b = world.create_object("Button " + std::to_string(i));
        auto& rect = b.add_component<engine::ui::Rect>();
        rect.set_anchors({0, 0}, {0, 0});
        rect.set_pivot({0, 0});
        rect.set_anchored_position(
            {static_cast<float>(i % 10) * 128, static_cast<float>(i / 10) * 72});
        rect.set_size({120, 64});
        b.add_component<engine::ui::Image>().color = {0.2f, 0.4f, 0.8f, 1};
        b.add_component<engine::ui::Button>();
        engine::Object& label = world.create_object("Label", &b);
        auto& label_rect = label.add_component<engine::ui::Rect>();
        label_rect.set_anchors({0, 0}, {1, 1});
        label_rect.set_size({0, 0});
        auto& text = label.add_component<engine::ui::Text>();
        text.text = "Level " + std::to_string(i + 1);
        text.font_size = 24;
    }
}

void CanvasPassFrame(benchmark::State& state) {
    std::string why;
    auto context = engine::render::OffscreenContext::create(kScreen, why);
    if (!context) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::testing::Harness h;
    build_buttons(h.world(), static_cast<int>(state.range(0)));
    engine::render::TextureCache textures;
    engine::render::CanvasPass pass;
    engine::render::FrameStats stats;
    const std::vector<std::string> overlay{"fps 60", "draw calls 9"};
    for (auto _ : state) {
        stats = {};
        engine::render::FrameContext frame{h.world(), kScreen, stats, overlay, textures};
        pass.draw(frame);
        // Waits for the software renderer, so the time is that of the whole frame.
        glFinish();
    }
    state.counters["quads"] = static_cast<double>(pass.draw_list().quads().size());
    state.counters["draw_calls"] = stats.draw_calls;
}
BENCHMARK(CanvasPassFrame)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// The CPU side alone: walking the objects and placing the quads, every text a cache hit.
void CanvasDrawListBuild(benchmark::State& state) {
    engine::testing::Harness h;
    build_buttons(h.world(), static_cast<int>(state.range(0)));
    // Texture look-ups stand in for the GL caches' hits.
    struct Textures : engine::render::CanvasTextures {
        unsigned white() override { return 1; }
        unsigned picture(const std::string&) override { return 1; }
        engine::render::TextImage text(const engine::render::TextRequest&) override {
            engine::render::TextImage image;
            image.texture = 2;
            image.metrics.size = {80, 24};
            return image;
        }
    } stand_in;
    engine::render::CanvasDrawList list;
    for (auto _ : state) {
        list.build(h.world(), kScreen, {}, stand_in);
        benchmark::DoNotOptimize(list.quads().data());
    }
    state.counters["quads"] = static_cast<double>(list.quads().size());
}
BENCHMARK(CanvasDrawListBuild)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
