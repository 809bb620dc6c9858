#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/settings_store.h"
#include "engine/testing/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Each set is a committed, synced transaction, so this measures the storage as much as the code.
void BM_SetIntDurable(benchmark::State& state) {
    const engine::testing::TempDir dir{"quarry-dash-bench"};
    engine::SettingsStore store(dir.path() / "settings.db");
    int value = 0;
    for (auto _ : state) store.set_int("best lap", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntDurable);

void BM_GetInt(benchmark::State& state) {
    const engine::testing::TempDir dir{"quarry-dash-bench"};
    engine::SettingsStore store(dir.path() / "settings.db");
    for (int i = 0; i < 100; ++i) store.set_int("key " + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.get_int("key 42"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
