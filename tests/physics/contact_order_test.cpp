/*
 * Pins the order of trigger calls when a handler disables the other collider in the middle of an
 * enter. Two CallLogs, one on a trigger volume and one on a car, append to the shared list calls,
 * and the test compares that list with the whole expected sequence. The list outlives a test, so
 * it is emptied before the scene is loaded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/reflect.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"

using engine::testing::Harness;
using engine::testing::move_to;

namespace {

std::vector<std::string> calls;

// Writes each trigger call it hears, as "object hook", into `calls`; with `switch_off_other`
// its enter handler disables the other collider before it returns.
class CallLog : public engine::Component {
public:
    bool switch_off_other = false;

    template <class V>
    void describe(V& v) {
        v.field("switch_off_other", switch_off_other);
    }

    void on_trigger_enter(engine::Collider& other) override {
        write("enter");
        if (switch_off_other) {
            other.set_enabled(false);
            // Written after set_enabled has come back, so an exit delivered inside that call would
            // land ahead of this entry and fail the comparison.
            write("enter returns");
        }
    }
    void on_trigger_exit(engine::Collider&) override { write("exit"); }

private:
    void write(const std::string& what) { calls.push_back(object().name() + " " + what); }
};

}  // namespace

TEST(ContactOrder, ColliderDisabledInAHandlerExitsAfterThatHandlerReturns) {
    engine::register_component<CallLog>("CallLog");
    calls.clear();
    Harness h;
    h.load_scene(R"({"name": "Yard", "objects": [
      {"name": "Volume", "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}},
        {"type": "CallLog", "fields": {"switch_off_other": true}}]},
      {"name": "Car", "transform": {"position": [-10, 0, 0]}, "components": [
        {"type": "RigidBody", "fields": {"is_kinematic": true}},
        {"type": "CircleCollider", "fields": {"radius": 0.5}},
        {"type": "CallLog"}]}
    ]})");
    move_to(h, "/Car", {0, 0, 0}, 2);
    // Both exits wait for the volume's handler to return, and the car hears its own even though
    // its collider is the one switched off.
    const std::vector<std::string> want = {"Car enter", "Volume enter", "Volume enter returns",
                                           "Car exit", "Volume exit"};
    EXPECT_EQ(calls, want);
}
