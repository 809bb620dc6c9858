// Building the game's main menu scene from assets/ (every screen of the front end, about 1,400
// objects), and a frame of the menu once it is built.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"

namespace {

const std::filesystem::path kAssets = QD_BENCH_ASSETS;

void setup(engine::testing::Harness& h) {
    register_frontend_components();
    engine::assets().set_root(kAssets);
    h.world().scenes().set_build_list(engine::BuildList::load(kAssets / "build.json"));
}

void BM_BuildMenuScene(benchmark::State& state) {
    engine::testing::Harness h;
    setup(h);
    for (auto _ : state) {
        h.world().scenes().load_scene_now(1);
        benchmark::DoNotOptimize(h.world().find("/Canvas"));
    }
}
BENCHMARK(BM_BuildMenuScene)->Unit(benchmark::kMillisecond);

void BM_MenuFrame(benchmark::State& state) {
    engine::testing::Harness h;
    setup(h);
    h.world().scenes().load_scene_now(1);
    h.tick_seconds(1.0);
    for (auto _ : state) h.tick();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
