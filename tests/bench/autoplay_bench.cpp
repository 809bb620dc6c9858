// The headless autoplay of all 30 parking levels, as `quarry-dash --headless --autoplay` plays
// them: each iteration plays every level from the repository's assets. The counter
// `times_real_time` is game seconds played per second of wall time (the goal is at least 200).
// BM_AutoplayWholeGame plays the whole game through the menus the same way.
// BM_ResidentMemoryOverLevels plays the levels round and round in one process (1,000 levels)
// and reads the resident set after the first round (every asset loaded), half way (the
// analytics ring full) and at the end: a session must not grow with the levels played.
// BM_ResidentMemoryPastTheCaps does the same in a session whose log and analytics are full.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <unistd.h>

#include "app/quarry-dash/autoplay.h"
#include "app/quarry-dash/whole_game_autoplay.h"
#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "platform/analytics/analytics.h"

namespace {

void BM_AutoplayAllParkingLevels(benchmark::State& state) {
    register_frontend_components();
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

double resident_kb() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024.0;
}

void resident_memory_over_levels(benchmark::State& state, bool past_the_caps) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    engine::testing::Harness h;
    if (past_the_caps) {
        for (std::size_t i = 0; i < engine::Log::kKeep; ++i)
            h.log().write(engine::log_items::data_directory, "control no: 0");
        for (std::size_t i = 0; i < analytics::kKeptEvents; ++i)
            analytics::log_event("GamePlay", "M1_LevelStart", 1);
    }
    const int levels = static_cast<int>(state.range(0));
    const int per_round = app::autoplay_levels(4);
    const int half = levels / 2;
    double after_first_round = 0, at_half = 0, at_end = 0;
    std::size_t log_lines_at_half = 0;
    int lost = 0;
    for (auto _ : state) {
        for (int played = 1; played <= levels; ++played) {
            if (!app::autoplay_level(h.world(), 4, (played - 1) % per_round + 1).won) ++lost;
            if (played == per_round) after_first_round = resident_kb();
            if (played == half) {
                at_half = resident_kb();
                log_lines_at_half = h.log().entries().size();
            }
        }
        at_end = resident_kb();
    }
    state.counters["rss_after_first_round_kb"] = after_first_round;
    state.counters["rss_at_half_kb"] = at_half;
    state.counters["rss_at_end_kb"] = at_end;
    state.counters["growth_per_level_bytes"] =
        (at_end - after_first_round) * 1024.0 / static_cast<double>(levels - per_round);
    state.counters["second_half_growth_per_level_bytes"] =
        (at_end - at_half) * 1024.0 / static_cast<double>(levels - half);
    state.counters["log_lines_kept_per_level"] =
        (static_cast<double>(h.log().entries().size()) - static_cast<double>(log_lines_at_half)) /
        static_cast<double>(levels - half);
    state.counters["analytics_events_kept"] = static_cast<double>(analytics::events().size());
    if (lost > 0) state.SkipWithError("a level was lost");
}

void BM_ResidentMemoryOverLevels(benchmark::State& state) {
    resident_memory_over_levels(state, false);
}

// As above, in a session already past every cap: the log's kept lines and the analytics ring
// full before the first level, so whatever still grows is a leak.
void BM_ResidentMemoryPastTheCaps(benchmark::State& state) {
    resident_memory_over_levels(state, true);
}

}  // namespace

BENCHMARK(BM_ResidentMemoryOverLevels)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_ResidentMemoryPastTheCaps)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK(BM_AutoplayAllParkingLevels)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole game as `--autoplay --all` plays it, from a fresh store each iteration: boot, menu,
// car screen and every mode through the success panel's Next (the goal is at least 1,000).
void BM_AutoplayWholeGame(benchmark::State& state) {
    register_frontend_components();
    engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
    double played = 0;
    bool all_won = true;
    for (auto _ : state) {
        state.PauseTiming();
        engine::testing::Harness h;
        engine::assets().set_root(std::string(QD_SOURCE_DIR) + "/assets");
        engine::app().set_draws_frames(false);
        std::FILE* lines = std::tmpfile();
        state.ResumeTiming();
        const app::WholeGameResult r = app::play_whole_game(h.world(), lines);
        state.PauseTiming();
        std::fclose(lines);
        played += r.game_seconds;
        all_won = all_won && r.all_won();
        state.ResumeTiming();
    }
    state.counters["times_real_time"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
    state.counters["game_seconds"] = played / static_cast<double>(state.iterations());
    if (!all_won) state.SkipWithError("a level was lost");
}
BENCHMARK(BM_AutoplayWholeGame)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
