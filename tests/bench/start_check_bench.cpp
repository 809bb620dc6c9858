// The content check the game runs before its first frame, over the game's own assets/: every
// build-list scene built, every template, record, sound and material they name loaded, every
// required reference looked at, every picture decoded and the ad configuration read. Cold is a
// fresh start (nothing loaded yet); warm is the same check with the assets already loaded,
// which is then mostly building the scenes and decoding the pictures.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/quarry-dash/content_check.h"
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

void BM_StartContentCheckCold(benchmark::State& state) {
    engine::testing::Harness h;
    setup(h);
    for (auto _ : state) {
        engine::assets().clear();
        app::check_start_content(h.world().scenes());
    }
}

void BM_StartContentCheckWarm(benchmark::State& state) {
    engine::testing::Harness h;
    setup(h);
    app::check_start_content(h.world().scenes());
    for (auto _ : state) app::check_start_content(h.world().scenes());
}

}  // namespace

BENCHMARK(BM_StartContentCheckCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartContentCheckWarm)->Unit(benchmark::kMillisecond)->UseRealTime();
