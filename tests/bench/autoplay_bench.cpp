// The headless autoplay of all 30 parking levels, as `quarry-dash --headless --autoplay` plays
// them: each iteration plays every level from the repository's assets. The counter
// `times_real_time` is game seconds played per second of wall time (the goal is at least 200).
#include <benchmark/benchmark.h>

#include <string>

#include "app/quarry-dash/autoplay.h"
#include "engine/asset_store.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "game/registry/register_game.h"

namespace {

void BM_AutoplayAllParkingLevels(benchmark::State& state) {
    register_game_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    double played = 0;
    int lost = 0;
    for (auto _ : state) {
        const double before = h.world().time().real_time();
        for (int level = 1; level <= app::autoplay_levels(4); ++level)
            if (!app::autoplay_level(h.world(), 4, level).won) ++lost;
        played += h.world().time().real_time() - before;
    }
    state.counters["times_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["game_seconds"] = played / static_cast<double>(state.iterations());
    if (lost > 0) state.SkipWithError("a level was lost");
}

}  // namespace

BENCHMARK(BM_AutoplayAllParkingLevels)->Unit(benchmark::kMillisecond)->UseRealTime();
