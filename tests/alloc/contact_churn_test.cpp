// Contacts that keep starting and ending allocate nothing once the scene has run a while: cars
// shuttle at different paces through a pen of crates and trigger volumes, so pairs are made and
// ended every few frames, among ever new combinations of colliders.
#include <gtest/gtest.h>

#include <string>

#include "allocation_count.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/reflect.h"
#include "engine/testing/harness.h"
#include "shuttle.h"

namespace {

// Counts the pairs that begin, so the test knows the churn went on while it watched.
class PenTally {
public:
    static inline int begun = 0;
};

class PenListener : public engine::Component {
public:
    template <class V>
    void describe(V&) {}
    void on_trigger_enter(engine::Collider&) override { ++PenTally::begun; }
    void on_trigger_stay(engine::Collider&) override {}
    void on_trigger_exit(engine::Collider&) override {}
    void on_collision_enter(engine::Collision&) override { ++PenTally::begun; }
    void on_collision_exit(engine::Collision&) override {}
};

std::string at(float x, float z) {
    return R"("transform": {"position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) +
           "]}";
}

// A pen 24 m by 12 m: walls on all sides, four rows of crates and a row of volumes, and five
// cars of different speeds and legs driving along the rows, each with a trigger in front.
std::string pen() {
    std::string objects;
    auto add = [&](const std::string& object) {
        if (!objects.empty()) objects += ",\n";
        objects += object;
    };
    const float wall_x[] = {-13, 13};
    for (int i = 0; i < 2; ++i)
        add(R"({"name": "WallX)" + std::to_string(i) + R"(", )" + at(wall_x[i], 0) +
            R"(, "components": [{"type": "BoxCollider", "fields": {"size": [1, 1, 14]}}]})");
    const float wall_z[] = {-7, 7};
    for (int i = 0; i < 2; ++i)
        add(R"({"name": "WallZ)" + std::to_string(i) + R"(", )" + at(0, wall_z[i]) +
            R"(, "components": [{"type": "BoxCollider", "fields": {"size": [26, 1, 1]}}]})");
    int crate = 0;
    for (int row = 0; row < 4; ++row)
        for (int i = 0; i < 6; ++i)
            add(R"({"name": "Crate)" + std::to_string(crate++) + R"(", )" +
                at(-9.0f + 3.5f * float(i) + 0.7f * float(row % 2), -4.5f + 3.0f * float(row)) +
                R"(, "components": [
                  {"type": "RigidBody", "fields": {"mass": 2, "drag": 1}},
                  {"type": "BoxCollider", "fields": {"size": [0.8, 1, 0.8]}},
                  {"type": "PenListener"}]})");
    for (int i = 0; i < 8; ++i)
        add(R"({"name": "Volume)" + std::to_string(i) + R"(", )" +
            at(-10.5f + 3.0f * float(i), 0.0f) + R"(, "components": [
              {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [1.5, 1, 10]}},
              {"type": "PenListener"}]})");
    const float speeds[] = {4, -5, 3, -6, 4.5f};
    const int legs[] = {110, 83, 137, 71, 97};
    for (int i = 0; i < 5; ++i)
        add(R"({"name": "Car)" + std::to_string(i) + R"(", )" + at(0, -5.5f + 2.7f * float(i)) +
            R"(, "components": [
              {"type": "RigidBody", "fields": {"is_kinematic": true}},
              {"type": "BoxCollider", "fields": {"size": [1.6, 1, 1]}},
              {"type": "Shuttle", "fields": {"speed": )" +
            std::to_string(speeds[i]) + R"(, "leg": )" + std::to_string(legs[i]) + R"(}},
              {"type": "PenListener"}], "children": [
              {"name": "Nose", "transform": {"position": [1.2, 0, 0]}, "components": [
                {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 0.6}}]}]})");
    return R"({"name": "Pen", "objects": [)" + objects + "]}";
}

}  // namespace

TEST(ContactChurn, PairsStartingAndEndingAllocateNothing) {
    engine::register_component<alloc_test::Shuttle>("Shuttle");
    engine::register_component<PenListener>("PenListener");
    engine::testing::Harness h;
    h.load_scene(pen());
    h.tick_seconds(10.0);
    const int begun_before = PenTally::begun;
    long count = 0;
    {
        alloc_test::AllocationCount allocations_made;
        h.tick(1000);
        count = allocations_made.value();
    }
    EXPECT_GT(PenTally::begun - begun_before, 500) << "pairs begun in the watched frames";
    EXPECT_EQ(count, 0) << "allocations in 1,000 frames of contacts starting and ending";
}
