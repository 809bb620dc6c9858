/*
 * Covers work that components put off to later frames: timed calls by method name, routines that
 * wait, and messages sent by name. The fixture loads a two-object scene, and the tests act on the
 * probe of object A, then move the clock through the harness and count what ran. Timed calls and
 * wait_seconds follow scaled time, while wait_real_seconds goes on at scale zero.
 */
#include <gtest/gtest.h>

#include "engine/log_items.h"
#include "engine/testing/harness.h"
#include "probe.h"

using engine::testing::Harness;

namespace {

// Counts one when started and one per resume. The counter is written through a pointer, so it must
// outlive the routine.
engine::Routine count_frames(int* frames) {
    for (;;) {
        ++*frames;
        co_await engine::next_frame();
    }
}

// The wait is a by-value parameter, so it lives in the coroutine's own frame and is still there
// after the caller's temporary is gone.
engine::Routine wait_then_set(engine::RoutineAwait wait, bool* done) {
    co_await std::move(wait);
    *done = true;
}

engine::Routine fail_after_a_frame() {
    co_await engine::next_frame();
    throw std::runtime_error("routine broke");
}

class DeferredWork : public ::testing::Test {
protected:
    void SetUp() override {
        // This also empties the event list, which is static and would otherwise carry over from
        // the previous test.
        probe::register_all();
        h.load_scene(R"({"name": "s", "objects": [
          {"name": "A", "components": [{"type": "Probe", "fields": {"label": "a"}}, {"type": "Quiet"}]},
          {"name": "B", "components": [{"type": "Probe", "fields": {"label": "b"}}]}]})");
        a = &h.component<probe::Probe>("/A");
    }
    Harness h;
    probe::Probe* a = nullptr;
};

}  // namespace

TEST_F(DeferredWork, TimedCallFiresAfterHidingButNotWhileTimeIsStopped) {
    a->call_later("Bump", 0.5);
    h.object("/A").set_active(false);
    h.time().set_time_scale(0);
    h.tick(120);
    EXPECT_EQ(a->value, 0);
    EXPECT_TRUE(a->is_call_pending("Bump"));
    // The full 0.5 seconds are still due, as none of the 120 stopped frames counted towards them.
    h.time().set_time_scale(1);
    h.tick_seconds(0.5);
    EXPECT_EQ(a->value, 1);
    EXPECT_FALSE(a->is_call_pending("Bump"));
}

TEST_F(DeferredWork, TimedCallsRunInDueOrderInALaterFrame) {
    // Queued latest first, so running in queue order would fail. The zero-delay call brings the
    // value to 1, the one at 0.1 to 2, and the one at 0.2 is cancelled before it is due.
    a->call_later("Bump", 0.2);
    a->call_later("Bump", 0.1);
    a->call_later("Bump", 0);
    h.world().tick(0);  // no time passes: only the zero-delay call, and only in a later frame
    EXPECT_EQ(a->value, 1);
    h.tick_seconds(0.1);
    EXPECT_EQ(a->value, 2);
    a->cancel_calls("Bump");
    h.tick_seconds(1);
    EXPECT_EQ(a->value, 2);
}

TEST_F(DeferredWork, TimedCallOfDestroyedComponentIsDropped) {
    a->call_later("Bump", 0.1);
    h.world().destroy(h.object("/A"));
    h.tick_seconds(0.5);
    EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
}

TEST_F(DeferredWork, TimedCallOfUnknownMethodIsAnError) {
    a->call_later("Nope", 0.1);
    EXPECT_TRUE(h.log().has(engine::log_items::timed_call_unknown, "'Nope'"));
}

TEST_F(DeferredWork, RealTimeWaitFinishesWhileTimeIsStopped) {
    bool real_done = false, game_done = false;
    a->start_routine(wait_then_set(engine::wait_real_seconds(1.0), &real_done));
    a->start_routine(wait_then_set(engine::wait_seconds(1.0), &game_done));
    h.time().set_time_scale(0);
    h.tick_real_seconds(0.95);
    EXPECT_FALSE(real_done);
    h.tick_real_seconds(0.05);
    EXPECT_TRUE(real_done);
    EXPECT_FALSE(game_done);
}

TEST_F(DeferredWork, WaitEndsInTheFirstFrameThatReachesItsLength) {
    bool done = false;
    // Two frames of 0.25 add up to exactly 0.5, so the wait must end in the second and not need a
    // third.
    h.set_delta(0.25);
    a->start_routine(wait_then_set(engine::wait_seconds(0.5), &done));
    h.tick();
    EXPECT_FALSE(done);
    h.tick();
    EXPECT_TRUE(done);
}

TEST_F(DeferredWork, RoutineStopsForGoodWhenItsObjectIsHidden) {
    int frames = 0;
    a->start_routine(count_frames(&frames));
    EXPECT_EQ(frames, 1) << "runs at once up to its first wait";
    h.tick(3);
    EXPECT_EQ(frames, 4);
    h.object("/A").set_active(false);
    h.object("/A").set_active(true);
    h.tick(3);
    // The count stays at 4, 1 from the start and 3 from the ticks, since showing the object again
    // does not revive the routine.
    EXPECT_EQ(frames, 4);
}

TEST_F(DeferredWork, RoutineStopsWhenItsComponentIsDestroyedAndNotOnDisable) {
    int frames = 0;
    a->start_routine(count_frames(&frames));
    a->set_enabled(false);
    h.tick();
    EXPECT_EQ(frames, 2) << "disabling the component alone does not stop it";
    // Destruction waits for the end of the frame, so the first of the three ticks still raises the
    // count from 2 to 3.
    h.world().destroy(*a);
    h.tick(3);
    EXPECT_EQ(frames, 3) << "the frame of the destroy still resumed it";
}

TEST_F(DeferredWork, RoutineOnInactiveObjectIsNotStarted) {
    int frames = 0;
    h.object("/A").set_active(false);
    // Zero is the id for a routine that was refused; not even its first part runs.
    EXPECT_EQ(a->start_routine(count_frames(&frames)), 0u);
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(h.log().has(engine::log_items::routine_not_started));
}

TEST_F(DeferredWork, WaitUntilAndRoutineErrors) {
    bool flag = false, done = false;
    a->start_routine(wait_then_set(engine::wait_until([&] { return flag; }), &done));
    a->start_routine(fail_after_a_frame());
    // The failing routine throws during these frames, and the waiting one must survive that to
    // finish later.
    h.tick(2);
    EXPECT_FALSE(done);
    flag = true;
    h.tick();
    EXPECT_TRUE(done);
    EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, "routine broke"));
}

TEST_F(DeferredWork, MessagesReachEveryComponentWithTheMethod) {
    // A now holds two probes and a Quiet, which has no such method and is passed over.
    h.object("/A").add_component<probe::Probe>().label = "a2";
    h.world().send_message(h.object("/A"), "Add", 3);
    EXPECT_EQ(probe::events_of("a").back(), "Add 3");
    EXPECT_EQ(probe::events_of("a2").back(), "Add 3");
    // The argument must fit the method.
    h.world().send_message(h.object("/A"), "Add", std::string("x"));
    EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, "takes int"));
}
