// Box2D builds that time each island read the clock several times per island, which costs a large
// share of a big world's step; the values are never read, so a step must not touch the clock.
// The clock calls of this test program are counted here, in front of the C library's.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <ctime>
#include <string>

#include "engine/physics/circle_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"

namespace {

std::atomic<int> clock_calls{0};

template <class F>
F next_definition(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int gettimeofday(struct timeval* __restrict tv, void* __restrict tz) noexcept {
    using Fn = int (*)(struct timeval*, void*);
    static const Fn next = next_definition<Fn>("gettimeofday");
    clock_calls.fetch_add(1, std::memory_order_relaxed);
    return next(tv, tz);
}

extern "C" int clock_gettime(clockid_t clock, struct timespec* ts) noexcept {
    using Fn = int (*)(clockid_t, struct timespec*);
    static const Fn next = next_definition<Fn>("clock_gettime");
    clock_calls.fetch_add(1, std::memory_order_relaxed);
    return next(clock, ts);
}

TEST(PhysicsStep, ReadsNoClock) {
    // The counter must see clock reads made inside a shared library (here the C++ library's), or
    // the check below says nothing.
    const int before_probe = clock_calls.load();
    (void)std::chrono::system_clock::now();
    ASSERT_GT(clock_calls.load(), before_probe);

    engine::testing::Harness h;
    // Bodies apart from each other (an island each) and two that touch (one island).
    for (int i = 0; i < 6; ++i) {
        engine::Object& o = h.world().create_object("Ball" + std::to_string(i));
        o.transform().set_position({i < 4 ? float(i) * 5.0f : 20.0f + float(i - 4) * 0.9f, 0, 0});
        auto& body = o.add_component<engine::RigidBody>();
        body.set_velocity({i == 4 ? 1.0f : 0.0f, 0, 0.5f});
        o.add_component<engine::CircleCollider>();
    }
    engine::PhysicsWorld& physics = engine::testing::physics_of(h);
    physics.step(engine::Time::kFixedDelta);
    ASSERT_GT(physics.body_count(), 0u);

    const int before = clock_calls.load();
    for (int i = 0; i < 3; ++i) physics.step(engine::Time::kFixedDelta);
    EXPECT_EQ(clock_calls.load() - before, 0);
}
