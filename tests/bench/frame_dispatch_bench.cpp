// Per-frame dispatch of on_frame through the World against a plain loop of virtual calls over
// the same number of heap objects; timed calls and routine waits round trips.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/reflect.h"
#include "engine/testing/harness.h"

namespace {

// Both loops make a real call per object: without noinline the compiler would inline the
// plain loop's body by guessing its one derived type, and the comparison would be of nothing.
class Ticker : public engine::Component {
public:
    std::uint64_t frames = 0;
    [[gnu::noinline]] void on_frame() override { ++frames; }
    void Ping() { ++frames; }
    template <class V>
    void describe(V& v) {
        v.method("Ping", &Ticker::Ping);
    }
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void on_frame() = 0;
};
struct PlainTicker : PlainBase {
    std::uint64_t frames = 0;
    [[gnu::noinline]] void on_frame() override { ++frames; }
};

void WorldFrameDispatch(benchmark::State& state) {
    engine::register_component<Ticker>("Ticker");
    engine::testing::Harness h;
    const auto count = static_cast<int>(state.range(0));
    // Ten components per object, as game objects carry several.
    for (int i = 0; i < count / 10; ++i) {
        engine::Object& o = h.world().create_object(std::to_string(i));
        for (int k = 0; k < 10; ++k) o.add_component<Ticker>();
    }
    h.tick();
    for (auto _ : state) h.world().tick(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(WorldFrameDispatch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void PlainVirtualLoop(benchmark::State& state) {
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (int i = 0; i < state.range(0); ++i) objects.push_back(std::make_unique<PlainTicker>());
    for (auto _ : state) {
        for (auto& o : objects) o->on_frame();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(PlainVirtualLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// One timed call scheduled and delivered per frame.
void TimedCallRoundTrip(benchmark::State& state) {
    engine::register_component<Ticker>("Ticker");
    engine::testing::Harness h;
    auto& t = h.world().create_object("o").add_component<Ticker>();
    h.tick();
    for (auto _ : state) {
        t.call_later("Ping", 0);
        h.world().tick(1.0 / 60.0);
    }
}
BENCHMARK(TimedCallRoundTrip);

engine::Routine wait_forever(std::uint64_t* resumes) {
    for (;;) {
        ++*resumes;
        co_await engine::wait_seconds(0);
    }
}

// One routine suspended on a wait and resumed in every frame.
void RoutineWaitRoundTrip(benchmark::State& state) {
    engine::register_component<Ticker>("Ticker");
    engine::testing::Harness h;
    auto& t = h.world().create_object("o").add_component<Ticker>();
    std::uint64_t resumes = 0;
    t.start_routine(wait_forever(&resumes));
    for (auto _ : state) h.world().tick(1.0 / 60.0);
    benchmark::DoNotOptimize(resumes);
}
BENCHMARK(RoutineWaitRoundTrip);

}  // namespace
