/*
 * Times integer writes and reads on an open engine::SettingsStore, then the cost of opening one on
 * a new path and on an existing file. Each benchmark declares its temporary directory before any
 * store, so the store is destroyed before the directory object.
 */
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
    // Counting up makes every write differ from the value already stored.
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

// A first launch: the store is created, then opened as on every later launch.
void BM_FirstOpen(benchmark::State& state) {
    const engine::testing::TempDir dir{"quarry-dash-bench"};
    int run = 0;
    for (auto _ : state) {
        // A numbered folder for each pass (1/settings.db, then 2/settings.db) means no pass opens
        // a file an earlier one made.
        const fs::path file = dir.path() / std::to_string(++run) / "settings.db";
        engine::SettingsStore store(file);
        benchmark::DoNotOptimize(store.has_key("laps"));
    }
}
BENCHMARK(BM_FirstOpen)->Unit(benchmark::kMillisecond);

void BM_OpenExisting(benchmark::State& state) {
    const engine::testing::TempDir dir{"quarry-dash-bench"};
    const fs::path file = dir.path() / "settings.db";
    // The temporary store is destroyed at the end of this statement, so the loop opens a file
    // already holding "laps".
    engine::SettingsStore(file).set_int("laps", 3);
    for (auto _ : state) {
        engine::SettingsStore store(file);
        benchmark::DoNotOptimize(store.get_int("laps"));
    }
}
BENCHMARK(BM_OpenExisting)->Unit(benchmark::kMillisecond);

}  // namespace
