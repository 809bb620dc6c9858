/*
 * Checks how overlaps between trigger colliders and other shapes turn into enter, stay and exit
 * events. Each test loads a small scene from JSON, moves objects by script or by velocity, runs
 * physics steps and compares the running counts of the contact counters in it. The step that
 * starts an overlap gives an enter, later steps give stays, and the step that finds the shapes
 * apart gives an exit and no stay. The counter type must be registered before a scene that names
 * it is loaded.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/log_items.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/harness.h"
#include "engine/testing/physics_driver.h"
#include "tests/physics/contact_counter.h"

using engine::testing::Harness;
using engine::testing::move_to;
using engine::testing::step_physics;
using physics_test::ContactCounter;

namespace {

// A static trigger volume 4 m square at the origin, and a car (a body with a circle) far off.
std::string volume_and_car(bool kinematic, const std::string& car_extra = "") {
    // The extra text lands inside the car counter's own JSON object, right after its type, so it
    // has to begin with a comma when it is not empty.
    return R"({"name": "Yard", "objects": [
      {"name": "Volume", "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}},
        {"type": "ContactCounter"}]},
      {"name": "Car", "transform": {"position": [-10, 0, 0]}, "components": [
        {"type": "RigidBody", "fields": {"is_kinematic": )" +
           std::string(kinematic ? "true" : "false") + R"(}},
        {"type": "CircleCollider", "fields": {"radius": 0.5}},
        {"type": "ContactCounter")" +
           car_extra + R"(}]}
    ]})";
}

// Written at the checks as {enter, stay, exit}: {1, 5, 0} is an overlap that began once, lasted
// five more steps and has not ended.
struct Counts {
    int enter, stay, exit;
};

// The counts run from the counter's creation and are not reset between checks, so a later check
// includes the earlier events. EXPECT lets all three numbers be reported when one is off.
void expect_counts(const ContactCounter& c, Counts want, const char* who) {
    EXPECT_EQ(c.trigger_enter, want.enter) << who << " enter";
    EXPECT_EQ(c.trigger_stay, want.stay) << who << " stay";
    EXPECT_EQ(c.trigger_exit, want.exit) << who << " exit";
}

class Trigger : public ::testing::Test {
protected:
    void SetUp() override { physics_test::register_test_components(); }
};

}  // namespace

TEST_F(Trigger, BodyMovedByScriptEntersOnceStaysEachStepAndExitsOnce) {
    for (bool kinematic : {true, false}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        Harness h;
        h.load_scene(volume_and_car(kinematic));
        auto& car = h.component<ContactCounter>("/Car");
        auto& volume = h.component<ContactCounter>("/Volume");
        step_physics(h, 3);
        expect_counts(car, {0, 0, 0}, "car far off");

        // At 1.5 the circle spans 1 to 2, within the volume's edge at 2. One step runs here, and
        // it brings the enter without a stay.
        move_to(h, "/Car", {1.5f, 0, 0});
        expect_counts(car, {1, 0, 0}, "car");
        expect_counts(volume, {1, 0, 0}, "volume");
        EXPECT_EQ(car.last_other, "Volume");
        EXPECT_EQ(volume.last_other, "Car");

        step_physics(h, 5);
        expect_counts(car, {1, 5, 0}, "car inside");
        expect_counts(volume, {1, 5, 0}, "volume");

        // Just clear of the edge at x = 2 (the circle reaches 0.5 further).
        move_to(h, "/Car", {2.6f, 0, 0});
        // The circle now starts at 2.6 - 0.5 = 2.1. The step that parts them adds the exit and
        // leaves the stays at 5.
        expect_counts(car, {1, 5, 1}, "car left");
        expect_counts(volume, {1, 5, 1}, "volume");
        step_physics(h, 3);
        expect_counts(car, {1, 5, 1}, "car outside");
    }
}

TEST_F(Trigger, OnABodysChildReportsToTheBodysObjectOnce) {
    Harness h;
    // The nose sits 2 m ahead of the car, which faces +x; only the nose can reach the post.
    h.load_scene(R"({"name": "Yard", "objects": [
      {"name": "Post", "transform": {"position": [12, 0, 0]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}},
        {"type": "ContactCounter"}]},
      {"name": "Car", "transform": {"rotation": [0, 90, 0]}, "components": [
        {"type": "RigidBody", "fields": {"is_kinematic": true}},
        {"type": "CircleCollider", "fields": {"radius": 0.5}},
        {"type": "ContactCounter"}],
       "children": [
        {"name": "Nose", "transform": {"position": [0, 0, 2]}, "components": [
          {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 0.4}},
          {"type": "ContactCounter"}]}]}
    ]})");
    auto& car = h.component<ContactCounter>("/Car");
    auto& nose = h.component<ContactCounter>("/Car/Nose");
    auto& post = h.component<ContactCounter>("/Post");

    // The 90 degree turn puts the nose at x = 10 + 2 = 12, the post's centre, while the car's own
    // circle ends at 10.5, short of the post's face at 11.5. The car still hears the enter, as the
    // object whose body carries the nose.
    move_to(h, "/Car", {10, 0, 0});
    expect_counts(nose, {1, 0, 0}, "nose");
    expect_counts(car, {1, 0, 0}, "car");
    expect_counts(post, {1, 0, 0}, "post");
    EXPECT_EQ(car.last_other, "Post");
    // The post is told about the child that holds the collider, not about the body's object, and
    // hears it once although two objects on the car's side listen.
    EXPECT_EQ(post.last_other, "Nose");
    EXPECT_EQ(post.last_collider, h.object("/Car/Nose").get_component<engine::Collider>());

    move_to(h, "/Car", {0, 0, 0});
    expect_counts(nose, {1, 0, 1}, "nose");
    expect_counts(car, {1, 0, 1}, "car");
    expect_counts(post, {1, 0, 1}, "post");
}

// All three shapes overlap from the start and the rock is moved within the others, yet no event
// comes because no body is part of a pair.
TEST_F(Trigger, PairsWithoutARigidBodyRaiseNothing) {
    Harness h;
    h.load_scene(R"({"name": "Yard", "objects": [
      {"name": "Zone", "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}},
        {"type": "ContactCounter"}]},
      {"name": "Rock", "components": [
        {"type": "CircleCollider", "fields": {"radius": 1}},
        {"type": "ContactCounter"}]},
      {"name": "Mist", "transform": {"position": [1, 0, 0]}, "components": [
        {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 1}},
        {"type": "ContactCounter"}]}
    ]})");
    step_physics(h, 3);
    move_to(h, "/Rock", {0.5f, 0, 0.5f}, 3);
    for (const char* path : {"/Zone", "/Rock", "/Mist"})
        EXPECT_EQ(h.component<ContactCounter>(path).total(), 0) << path;
}

TEST_F(Trigger, NothingHappensWhileTimeIsStopped) {
    Harness h;
    h.load_scene(volume_and_car(true));
    // With the scale at 0 a tick runs no physics step, so the car set down inside the volume goes
    // unnoticed for 30 ticks.
    h.time().set_time_scale(0);
    h.object("/Car").transform().set_position({0, 0, 0});
    h.tick(30);
    EXPECT_EQ(h.component<ContactCounter>("/Car").trigger_total(), 0);
    EXPECT_EQ(h.component<ContactCounter>("/Volume").trigger_total(), 0);
    EXPECT_THROW(step_physics(h, 1), std::logic_error);

    h.time().set_time_scale(1);
    step_physics(h, 1);
    expect_counts(h.component<ContactCounter>("/Car"), {1, 0, 0}, "car");
}

TEST_F(Trigger, StaticVolumeMovedByScriptOntoABodyEnters) {
    Harness h;
    h.load_scene(volume_and_car(true));
    // The volume now covers x from -12 to -8 and z from -1 to 3, so it reaches the car at (-10, 0,
    // 0), which itself has not moved.
    move_to(h, "/Volume", {-10, 0, 1});
    expect_counts(h.component<ContactCounter>("/Car"), {1, 0, 0}, "car");
}

TEST_F(Trigger, ColliderLeavingTheWorldEndsItsOverlapsWithOneExit) {
    Harness h;
    h.load_scene(volume_and_car(true));
    auto& car = h.component<ContactCounter>("/Car");
    auto& volume = h.component<ContactCounter>("/Volume");
    auto& zone = h.component<engine::BoxCollider>("/Volume");
    move_to(h, "/Car", {0, 0, 0});

    // Disabled: both sides hear the exit at once, and nothing more while it is off.
    zone.set_enabled(false);
    expect_counts(car, {1, 0, 1}, "car after disable");
    expect_counts(volume, {1, 0, 1}, "volume after disable");
    step_physics(h, 3);
    expect_counts(car, {1, 0, 1}, "car while disabled");

    zone.set_enabled(true);
    // Turning a collider off is heard at once, but the overlap begins anew in a step, so one is
    // run before the second enter is expected.
    step_physics(h, 1);
    expect_counts(car, {2, 0, 1}, "car after enable");

    // Switched off with its object: only the other side hears.
    h.object("/Car").set_active(false);
    expect_counts(volume, {2, 0, 2}, "volume after car hidden");
    // An object switched off gets no exit, so its enters and exits need not balance: the car has
    // heard 2 enters and 1 exit.
    expect_counts(car, {2, 0, 1}, "hidden car");
    h.object("/Car").set_active(true);
    step_physics(h, 1);
    expect_counts(volume, {3, 0, 2}, "volume after car shown");

    // Destroyed (at the end of the frame): the survivor hears one exit.
    h.world().destroy(h.object("/Car"));
    // The car and its counter are gone after this tick, so the reference to the counter taken at
    // the top must not be used past here.
    h.tick();
    EXPECT_EQ(h.world().find("/Car"), nullptr);
    EXPECT_EQ(volume.trigger_exit, 3);
    const int stays = volume.trigger_stay;
    step_physics(h, 3);
    EXPECT_EQ(volume.trigger_exit, 3);
    EXPECT_EQ(volume.trigger_stay, stays);
}

TEST_F(Trigger, FailingHandlerIsLoggedAndTheOthersStillHear) {
    Harness h;
    h.load_scene(volume_and_car(true, R"(, "fields": {"throw_on_enter": true})"));
    // Two steps: the first raises the enter that throws, the second gives each side a stay, which
    // shows the pair was kept despite the exception.
    move_to(h, "/Car", {0, 0, 0}, 2);
    EXPECT_EQ(h.component<ContactCounter>("/Car").trigger_stay, 1)
        << "the failing handler's component carries on";
    expect_counts(h.component<ContactCounter>("/Volume"), {1, 1, 0}, "volume");
    EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, "counter refused the enter"));
    EXPECT_TRUE(h.log().has(engine::log_items::hook_failed, "on_trigger_enter"));
}

TEST(Layers, KeptApartTheyNeitherTriggerNorTouch) {
    // This test does not use the fixture, so it registers the counter type itself.
    physics_test::register_test_components();
    Harness h;
    h.load_scene(R"({"name": "Yard", "objects": [
      {"name": "Volume", "layer": 2, "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}},
        {"type": "ContactCounter"}]},
      {"name": "Wall", "layer": 2, "transform": {"position": [0, 0, 10]}, "components": [
        {"type": "BoxCollider", "fields": {"size": [4, 1, 1]}}]},
      {"name": "Ball", "layer": 1, "transform": {"position": [-10, 0, 0]}, "components": [
        {"type": "RigidBody"},
        {"type": "CircleCollider", "fields": {"radius": 0.5}},
        {"type": "ContactCounter"}]}
    ]})");
    engine::testing::physics_of(h).set_layers_collide(1, 2, false);
    auto& ball = h.component<ContactCounter>("/Ball");
    move_to(h, "/Ball", {0, 0, 0}, 2);
    EXPECT_EQ(ball.trigger_total(), 0);

    // Rolled through the wall's place without touching it.
    h.component<engine::RigidBody>("/Ball").set_velocity({0, 0, 10});
    // 60 steps at 10 m/s cover about 12 m. The wall ends at z = 10.5 and the ball's radius is 0.5,
    // so past 11 it is wholly beyond the wall.
    step_physics(h, 60);
    EXPECT_GT(h.object("/Ball").transform().position().z, 11.0f);
    EXPECT_EQ(ball.total(), 0);

    // The order of the two layers does not matter: (2, 1) lifts what (1, 2) set, and it takes
    // effect in a scene that is already running.
    engine::testing::physics_of(h).set_layers_collide(2, 1, true);
    move_to(h, "/Ball", {0, 0, 0});
    EXPECT_EQ(ball.trigger_enter, 1);
}

TEST_F(Trigger, MovingBodiesMeetTriggersOnEitherSide) {
    struct Case {
        const char* name;
        const char* scene;
    };
    // In each, "Mover" crosses "Other" at 5 m/s from 6 m away; exactly one of them is a trigger.
    const Case cases[] = {
        {"body into a static volume", R"({"name": "Y", "objects": [
          {"name": "Other", "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 1, 2]}},
            {"type": "ContactCounter"}]},
          {"name": "Mover", "transform": {"position": [-6, 0, 0]}, "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "CircleCollider"}, {"type": "ContactCounter"}]}]})"},
        {"trigger on a body over a parked body", R"({"name": "Y", "objects": [
          {"name": "Other", "components": [
            {"type": "RigidBody"}, {"type": "BoxCollider"}, {"type": "ContactCounter"}]},
          {"name": "Mover", "transform": {"position": [-6, 0, 0]}, "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 1}},
            {"type": "ContactCounter"}]}]})"},
        {"two bodies, the still one a trigger", R"({"name": "Y", "objects": [
          {"name": "Mover", "transform": {"position": [-6, 0, 0]}, "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "CircleCollider"}, {"type": "ContactCounter"}]},
          {"name": "Other", "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 1}},
            {"type": "ContactCounter"}]}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.load_scene(c.scene);
        // At 0.02 s a step, 5 m/s is 0.1 m, so 150 steps take the mover from x = -6 to 9, clear of
        // the other again, which makes the exit part of the check.
        h.component<engine::RigidBody>("/Mover").set_velocity({5, 0, 0});
        step_physics(h, 150);  // 15 m: well past
        for (const char* path : {"/Mover", "/Other"}) {
            const auto& counter = h.component<ContactCounter>(path);
            EXPECT_EQ(counter.trigger_enter, 1) << path;
            EXPECT_EQ(counter.trigger_exit, 1) << path;
            // About 3 m of overlap at 0.1 m a step.
            EXPECT_NEAR(counter.trigger_stay, 30, 3) << path;
            EXPECT_EQ(counter.collision_enter, 0) << path;
        }
    }
}

TEST_F(Trigger, MoveTooSmallForTheBroadPhaseStillEndsAndRestartsTheOverlap) {
    // The car's circle reaches 0.05 m into the volume (edge x = 2); a 0.08 m step of either one
    // parts them while both stay within the broad phase's margins.
    struct Case {
        const char* moved;
        // Signed offset along x. The volume's edge goes back to 1.92 while the circle starts at
        // 1.95, or the circle goes on to start at 2.53 - 0.5 = 2.03 while the edge stays at 2;
        // either way the gap is 0.03 m.
        float away;
    };
    const Case cases[] = {{"/Volume", -0.08f}, {"/Car", 0.08f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        Harness h;
        h.load_scene(volume_and_car(false));
        auto& car = h.component<ContactCounter>("/Car");
        move_to(h, "/Car", {2.45f, 0, 0}, 3);
        expect_counts(car, {1, 2, 0}, "touching the edge");
        const glm::vec3 start = h.object(c.moved).transform().position();
        move_to(h, c.moved, start + glm::vec3(c.away, 0, 0), 2);
        expect_counts(car, {1, 2, 1}, "moved off");
        move_to(h, c.moved, start, 1);
        expect_counts(car, {2, 2, 1}, "moved back");
    }
}

// Stays of a pair nobody listens to are not delivered; a listener added to either side, or to
// the body's object, while the pair overlaps hears the stays from the next step on.
TEST_F(Trigger, AListenerAddedDuringAnOverlapHearsItsStays) {
    Harness h;
    h.load_scene(R"({"name": "Yard", "objects": [
      {"name": "Volume", "components": [
        {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}}]},
      {"name": "Car", "components": [
        {"type": "RigidBody", "fields": {"is_kinematic": true}}],
       "children": [{"name": "Shape", "components": [
        {"type": "CircleCollider", "fields": {"radius": 0.5}}]}]}
    ]})");
    // The overlap is under way before anyone listens, so a counter added later gets stays and no
    // enter: {0, 2, 0}.
    step_physics(h, 3);
    for (const char* path : {"/Volume", "/Car/Shape", "/Car"}) {
        SCOPED_TRACE(path);
        auto& counter = h.object(path).add_component<ContactCounter>();
        step_physics(h, 2);
        expect_counts(counter, {0, 2, 0}, path);
        h.world().destroy(counter);
        step_physics(h, 2);
    }
}

// A car swept down a row of volumes, few or many, meets each once, and a trigger added under
// it is met without it moving.
TEST_F(Trigger, CarDownARowOfVolumesMeetsEachOnceFewOrMany) {
    for (int volumes : {3, 40}) {
        SCOPED_TRACE(volumes);
        std::string objects;
        // Volumes 2 m square stand 4 m apart. The car reaches each from 1.4 m before its centre to
        // 1.4 m after, so it is out of one before it meets the next. Each entry ends in a comma
        // because the car's entry follows them in the list.
        for (int i = 0; i < volumes; ++i)
            objects += R"({"name": "V)" + std::to_string(i) + R"(", "transform": {"position": [)" +
                       std::to_string(4 * i) + R"(, 0, 0]}, "components": [
                {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 1, 2]}}]},)";
        Harness h;
        h.load_scene(R"({"name": "Row", "objects": [)" + objects + R"(
          {"name": "Car", "transform": {"position": [-3, 0, 0]}, "components": [
            {"type": "RigidBody", "fields": {"is_kinematic": true}},
            {"type": "CircleCollider", "fields": {"radius": 0.4}},
            {"type": "ContactCounter"}]}]})");
        auto& car = h.component<ContactCounter>("/Car");
        auto& t = h.object("/Car").transform();
        // 0.2 m a step to just past the last volume.
        const int steps = (4 * volumes + 2) * 5;
        // For 3 volumes this is (12 + 2) * 5 = 70 steps of 0.2 m, from x = -3 to 11; the last
        // volume, centred at 8, is left behind at 9.4.
        for (int i = 0; i < steps; ++i) {
            t.set_position(t.position() + glm::vec3(0.2f, 0, 0));
            step_physics(h, 1);
        }
        EXPECT_EQ(car.trigger_enter, volumes);
        EXPECT_EQ(car.trigger_exit, volumes);

        engine::Object& late = h.world().create_object("Late");
        late.transform().set_position(t.position());
        auto& box = late.add_component<engine::BoxCollider>();
        box.set_trigger(true);
        step_physics(h, 1);
        EXPECT_EQ(car.trigger_enter, volumes + 1) << "a volume made on the parked car";
    }
}

// Solid shapes find their triggers by the grid cells the triggers' bounds cover: a car driven
// corner to corner across the yard meets each volume once, whether it lies inside one cell,
// across the corner of four, over many, or over so many that it is looked at always.
TEST_F(Trigger, CarAcrossTheYardMeetsVolumesOfEverySizeOnce) {
    struct Volume {
        const char* name;
        // Used for x and z alike, since the car drives along x = z.
        float at;    // on the diagonal
        float size;  // square
    };
    // WideZone spans -5 to 65 and so contains three of the smaller volumes; the car is then inside
    // two at once and each must keep its own count. OverNineCells covers -29 to -11, so the car's
    // start at -40 is outside all of them.
    const Volume volumes[] = {
        {"InOneCell", 12, 2},       {"OnFourCellsCorner", 8, 1}, {"OnTheOrigin", 0, 3},
        {"BelowZero", -8.5f, 1.5f}, {"OverNineCells", -20, 18},  {"WideZone", 30, 70},
    };
    std::string objects;
    for (const Volume& v : volumes)
        objects += std::string(R"({"name": ")") + v.name + R"(", "transform": {"position": [)" +
                   std::to_string(v.at) + ", 0, " + std::to_string(v.at) +
                   R"(]}, "components": [
            {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [)" +
                   std::to_string(v.size) + ", 1, " + std::to_string(v.size) + R"(]}},
            {"type": "ContactCounter"}]},)";
    Harness h;
    h.load_scene(R"({"name": "Yard", "objects": [)" + objects + R"(
      {"name": "Car", "transform": {"position": [-40, 0, -40]}, "components": [
        {"type": "RigidBody", "fields": {"is_kinematic": true}},
        {"type": "CircleCollider", "fields": {"radius": 0.4}}]}]})");
    auto& t = h.object("/Car").transform();
    // 0.15 m along each axis a step, to (80, 80): past every volume.
    for (int i = 0; i < 800; ++i) {
        // At 0.15 m along each axis a step, even the 1 m volume holds the car for several steps,
        // so its stays are above 0. The full way is 800 * 0.15 = 120 m per axis, from -40 to 80.
        t.set_position(t.position() + glm::vec3(0.15f, 0, 0.15f));
        step_physics(h, 1);
    }
    for (const Volume& v : volumes) {
        const auto& counter = h.component<ContactCounter>(std::string("/") + v.name);
        EXPECT_EQ(counter.trigger_enter, 1) << v.name;
        EXPECT_EQ(counter.trigger_exit, 1) << v.name;
        EXPECT_GT(counter.trigger_stay, 0) << v.name;
    }
}
