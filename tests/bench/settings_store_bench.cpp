#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/settings_store.h"

namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "quarry-dash-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Each set is a committed, synced transaction, so this measures the storage as much as the code.
void BM_SetIntDurable(benchmark::State& state) {
    const TempDir dir;
    engine::SettingsStore store(dir.path() / "settings.db");
    int value = 0;
    for (auto _ : state) store.set_int("best lap", ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetIntDurable);

void BM_GetInt(benchmark::State& state) {
    const TempDir dir;
    engine::SettingsStore store(dir.path() / "settings.db");
    for (int i = 0; i < 100; ++i) store.set_int("key " + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store.get_int("key 42"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetInt);

}  // namespace
