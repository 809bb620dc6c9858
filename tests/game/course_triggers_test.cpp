/*
 * Checks the trigger volumes of a course scene by moving objects into and out of them and reading
 * the effect: a new respawn point, a traffic car held and released, doors opened. The scene comes
 * from a data file, and physics detects the overlaps, so frames must run between placing an object
 * and checking the result.
 */
#include <string>

#include "engine/media/animator.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene_format.h"
#include "game/world/ResetCarPosition.h"
#include "game_fixture.h"
#include "platform/paths/path_mover.h"

namespace {

// A path-following traffic car carrying a stop sensor ahead of it, a checkpoint on its path,
// a sensor on an object with no mover, and a door pair.
class CourseTriggers : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // One frame lasts one physics step, so the few frames that put() runs are enough for
        // physics to notice a move.
        h.set_delta(engine::Time::kFixedDelta);
        const std::string file = std::string(QD_TEST_DATA_DIR) + "/scenes/course_triggers.json";
        h.load_scene(engine::read_json_file(file).dump(), "course_triggers.json");
        h.tick();
    }
    // Puts an object at a spot and runs frames until a physics step has seen it there.
    void put(const char* path, const glm::vec3& spot) {
        h.object(path).transform().set_position(spot);
        h.tick(2);
    }
    glm::vec3 traffic_at() { return h.object("/Traffic").transform().position(); }
    paths::PathMover& mover() { return h.component<paths::PathMover>("/Traffic"); }
    bool door_open(const char* path) {
        return h.component<engine::Animator>(path).get_bool("OpenDoor");
    }
};

}  // namespace

TEST_F(CourseTriggers, ACheckpointPassedByTrafficBecomesTheRespawnPoint) {
    EXPECT_EQ(ResetCarPosition::instance->currentSpawnPoint.get(), nullptr);
    // Traffic drives along +x and reaches the checkpoint by itself; the limit ends the wait if it
    // never does.
    ASSERT_TRUE(tick_until([&] { return traffic_at().x > 22; }, 5));
    EXPECT_EQ(ResetCarPosition::instance->currentSpawnPoint.get(), &h.object("/Checkpoint"));
}

TEST_F(CourseTriggers, TheStopSensorHoldsItsTrafficCarWhileThePlayerIsInside) {
    h.tick_seconds(1);
    // The sensor rides ahead of the traffic car, so the spot is worked out from where the car is
    // now.
    const glm::vec3 ahead = traffic_at() + glm::vec3(4, 0, 0);
    put("/Car", ahead);
    ASSERT_TRUE(mover().paused());
    // Read after the pause, as the car may still roll during the frames put() runs.
    const glm::vec3 waiting = traffic_at();
    h.tick_seconds(3);
    EXPECT_EQ(traffic_at(), waiting) << "no automatic resume";

    put("/Car", {-50, 0, -50});
    EXPECT_FALSE(mover().paused());
    EXPECT_TRUE(h.component<engine::RigidBody>("/Traffic").use_gravity()) << "gravity back on";
    h.tick_seconds(1);
    // More than 5 units in one second shows that it really drives again, not just that the flag
    // was cleared.
    EXPECT_GT(traffic_at().x, waiting.x + 5);

    // Anything else in the sensor is ignored.
    const glm::vec3 moving = traffic_at();
    put("/Marker", traffic_at() + glm::vec3(4, 0, 0));
    EXPECT_FALSE(mover().paused());
    EXPECT_GT(traffic_at().x, moving.x);
}

TEST_F(CourseTriggers, ASensorWithoutAMoverOrABodySkipsItsSteps) {
    // Into the sensor that has no mover, then out again, so both entering and leaving are covered.
    put("/Car", {0, 0, -30});
    put("/Car", {-50, 0, -50});
    EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
    EXPECT_FALSE(mover().paused());
}

TEST_F(CourseTriggers, TheVehiclesMarkerOpensBothDoorsForGood) {
    // The car goes first, while the doors are still shut, so an opening caused by it would be
    // seen.
    put("/Car", {50, 0, 50});
    EXPECT_FALSE(door_open("/Gate/Left")) << "only the marker opens them";
    put("/Marker", {50, 0, 50});
    EXPECT_TRUE(door_open("/Gate/Left"));
    EXPECT_TRUE(door_open("/Gate/Right"));
    // Leaving does not clear the flag.
    put("/Marker", {-50, 0, 50});
    EXPECT_TRUE(door_open("/Gate/Left"));
}
