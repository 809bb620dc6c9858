/*
 * Tests the world's frame clock, the fixed physics steps driven by it, and how reparenting treats
 * an object's pose. Frame lengths are given directly or through the harness, so the expected times
 * and step counts can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/reflect.h"
#include "engine/testing/harness.h"

using engine::testing::Harness;

namespace {

class Stepper : public engine::Component {
public:
    int steps = 0;
    double delta_seen = 0;
    void on_physics_step() override {
        ++steps;
        delta_seen = world().time().delta();
    }
};

class CountingPhysics : public engine::PhysicsSystem {
public:
    // The world takes ownership of this backend, so the count lives in the test, which can still
    // read it.
    explicit CountingPhysics(int* steps) : steps_(steps) {}
    void step(double) override { ++*steps_; }

private:
    int* steps_;
};

}  // namespace

TEST(Frame, TimeIsScaledCappedAndCounted) {
    Harness h;
    h.world().tick(0.5);
    EXPECT_DOUBLE_EQ(h.time().unscaled_delta(), 1.0 / 3.0) << "a long frame is capped";
    h.time().set_time_scale(0.5f);
    h.world().tick(0.1);
    EXPECT_DOUBLE_EQ(h.time().delta(), 0.05);
    EXPECT_DOUBLE_EQ(h.time().unscaled_delta(), 0.1);
    // Both clocks add the capped 1/3 of the first frame; the second adds 0.05 scaled and 0.1 real.
    EXPECT_NEAR(h.time().time(), 1.0 / 3.0 + 0.05, 1e-12);
    EXPECT_NEAR(h.time().real_time(), 1.0 / 3.0 + 0.1, 1e-12);
    EXPECT_EQ(h.time().frame_count(), 2u);
}

TEST(Frame, FixedStepsFollowScaledTimeAndStopAtScaleZero) {
    engine::register_component<Stepper>("Stepper");
    Harness h;
    int backend_steps = 0;
    h.world().set_physics(std::make_unique<CountingPhysics>(&backend_steps));
    auto& s = h.world().create_object("S").add_component<Stepper>();
    h.tick_real_seconds(1.0);
    // The first frame only starts the component; its hooks run from the second on.
    EXPECT_NEAR(s.steps, 49, 1);
    EXPECT_EQ(backend_steps, 50);
    // Inside a physics step the delta is the fixed step length, not the length of the frame around
    // it.
    EXPECT_DOUBLE_EQ(s.delta_seen, 0.02);
    h.time().set_time_scale(0);
    h.tick(60);
    EXPECT_EQ(backend_steps, 50);
    h.time().set_time_scale(2);
    h.tick_real_seconds(0.5);
    // Half a real second at scale 2 is one game second, or 50 more steps of 0.02.
    EXPECT_EQ(backend_steps, 100);
}

TEST(Frame, ReparentingKeepsTheWorldPoseAndChildOrder) {
    Harness h;
    engine::Object& a = h.world().create_object("A");
    a.transform().set_local_position({10, 0, 0});
    a.transform().set_local_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    engine::Object& b = h.world().create_object("B");
    b.transform().set_local_position({10, 0, 5});
    // By default the world pose is kept. B lies (0, 0, 5) from A, and undoing A's quarter turn
    // about y makes that (-5, 0, 0) locally.
    b.set_parent(&a);
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(10, 0, 5)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(b.transform().local_position(), glm::vec3(-5, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(b.path(), "/A/B");

    h.world().create_object("C", &a);
    h.world().create_object("D", &a);
    std::vector<std::string> names;
    for (const auto& c : a.children()) names.push_back(c->name());
    EXPECT_EQ(names, (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_THROW(a.set_parent(&b), std::invalid_argument) << "no cycles";

    // With false the local values are kept instead, so (-5, 0, 0) is now read as a world position.
    b.set_parent(nullptr, false);
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(-5, 0, 0)), 0.0f, 1e-5f);
    EXPECT_EQ(b.path(), "/B");
}
