// Drawing the game's first parking level from assets/ at 1280x720 on the offscreen context
// (Mesa's software renderer where there is no graphics card), scene and HUD as the app draws
// them after the start tap: the frame rate, the draw calls and the share of the scene pass.
// Run it with LP_NUM_THREADS=2 as well to see a two-core machine.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset_store.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/gl.h"
#include "engine/render/offscreen_context.h"
#include "engine/scene_manager.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/state/first_run_seeding.h"

namespace {

constexpr glm::ivec2 kSize{1280, 720};
const std::filesystem::path kAssets = QD_BENCH_ASSETS;

void ParkingLevelFrame(benchmark::State& state) {
    std::string why;
    auto gl = engine::render::OffscreenContext::create(kSize, why);
    if (!gl) {
        state.SkipWithError(why.c_str());
        return;
    }
    register_frontend_components();
    engine::assets().set_root(kAssets);
    engine::testing::Harness h;
    h.world().scenes().set_build_list(engine::BuildList::load(kAssets / "build.json"));
    seed_missing_keys();
    engine::settings().set_int("mode", 4);
    engine::settings().set_int("parking_level", static_cast<int>(state.range(0)));
    h.world().scenes().load_scene_now(2);
    h.tick();
    h.press("/Canvas/Start");
    h.tick_seconds(1.0);
    engine::render::FrameRenderer renderer;
    renderer.add_pass(std::make_unique<engine::render::CanvasPass>());
    // The first frames compile the software renderer's shader variants.
    for (int i = 0; i < 3; ++i) renderer.draw(h.world(), kSize);
    glFinish();
    for (auto _ : state) {
        renderer.draw(h.world(), kSize);
        glFinish();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["fps"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["draw_calls"] = renderer.stats().draw_calls;
    state.counters["objects"] = renderer.stats().objects;
    state.counters["triangles"] = renderer.stats().triangles;
}
// Level 1, and level 30, the one with the most renderers.
BENCHMARK(ParkingLevelFrame)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
