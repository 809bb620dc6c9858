/*
 * Drives the vehicle along passenger and bag routes and checks how the level timer, the hold on
 * the vehicle, the passengers and the route counter move together. Arriving at a point holds the
 * vehicle, a tagged passenger reaching the right volume frees it again, and the second point
 * completes the route. start_level comes first in each test, because what follows reads singletons
 * and objects of the running level.
 */
#include "engine/media/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/testing/media_probe.h"
#include "game/hud/ingamegui.h"
#include "game/hud/snowingamegui.h"
#include "game/routes/LevelHandle.h"
#include "game/routes/passangerMovement.h"
#include "game/routes/passangercontroller.h"
#include "game/state/GameManager1.h"
#include "game/state/GameStarter.h"
#include "game/state/Timer.h"
#include "game_fixture.h"

namespace {

// Reads the level's state for the tests. The vehicle counts as held when its rigid body is
// kinematic; the layout and the timer are reached through static instances, which need a started
// level.
class Route : public GameFixture {
protected:
    bool held() { return vehicle().get_component<engine::RigidBody>()->is_kinematic(); }
    LevelHandle& layout() { return *LevelHandle::instance; }
    float level_time() { return Timer::instance->StartTime; }
};

}  // namespace

// Time is added once per leg: 30 s when the passengers have boarded, and 30 s on arrival at the
// drop. The counter goes to 1 on reaching the pickup, but to 2 only when the chosen passenger has
// reached the stop.
TEST_F(Route, PassengerLegHoldsTheVehicleAddsTimeTwiceAndCompletesTheRoute) {
    start_level(1, 0, {"/HUD", "/HUDParking"});

    drive_to({0, 0, 20});
    // The time display is hidden while the vehicle is at a point, so the timer stands still.
    const float at_pickup = level_time();
    EXPECT_TRUE(held());
    EXPECT_FALSE(shown("/Canvas/GameTime"));
    EXPECT_FALSE(shown("/Canvas/InGame/Controls")) << "mode 1 hides the HUD's first control";
    EXPECT_EQ(layout().counter, 1);
    EXPECT_TRUE(shown("/PassengerLevel/Route/Drop"));
    EXPECT_FALSE(shown("/PassengerLevel/Pickup"));
    EXPECT_TRUE(h.component<engine::Animator>("/PassengerLevel/Passengers/P1").get_bool("walking"));

    // The first tagged passenger walks into the boarding volume and the vehicle is free again.
    ASSERT_TRUE(tick_until([&] { return !held(); }, 5));
    EXPECT_FALSE(shown("/PassengerLevel/Passengers/P0")) << "passengers are inside";
    EXPECT_TRUE(shown("/Canvas/GameTime"));
    EXPECT_TRUE(shown("/Canvas/InGame/Controls"));
    EXPECT_NEAR(level_time(), at_pickup + 30, 0.05f);
    EXPECT_EQ(engine::testing::last_one_shot(h, "/Sound"), "sounds/boarding.wav");

    const float before_drop = level_time();
    drive_to({0, 0, 40});
    EXPECT_TRUE(held());
    EXPECT_NEAR(level_time(), before_drop + 30, 0.1f);
    EXPECT_TRUE(shown("/PassengerLevel/Passengers/P2")) << "passengers leave the vehicle";

    // The chosen passenger, tagged a second later, reaches the stop: the route completes.
    ASSERT_TRUE(tick_until([&] { return layout().counter == 2; }, 20));
    EXPECT_TRUE(held()) << "the stop freed the vehicle, and the complete route stopped it again";
    EXPECT_TRUE(h.component<engine::Animator>("/PassengerLevel/Passengers/P0").get_bool("idle"));
}

TEST_F(Route, BagLegMovesTheBagIntoTheVehicleAndAdvancesSevenSecondsAfterTheDrop) {
    start_level(3, 1, {"/HUDSnow"});
    EXPECT_EQ(h.component<engine::ui::Text>("/Canvas/Bags").text, "1");

    drive_to({0, 0, 20});
    const float at_pickup = level_time();
    // The same number names the bag the passenger carries and its counterpart in the vehicle, so
    // it is read once, here, and used for both paths.
    const int temp = layout().temp;
    const std::string bag = "/BagLevel/Passengers/P2/Bag" + std::to_string(temp);
    EXPECT_TRUE(shown(bag.c_str())) << "the last passenger carries the bag";
    ASSERT_TRUE(tick_until([&] { return !held(); }, 5));
    const std::string vehicle_bag = "/Bus/Boarding/Bag" + std::to_string(temp);
    EXPECT_TRUE(shown(vehicle_bag.c_str())) << "the bag is in the vehicle";
    EXPECT_FALSE(h.object(bag).active_self());
    EXPECT_FALSE(h.component<passangercontroller>("/BagLevel/Route/First").pickup);
    EXPECT_NEAR(level_time(), at_pickup + 30, 0.05f);
    EXPECT_EQ(engine::testing::last_one_shot(h, "/Sound"), "sounds/boarding.wav");

    GameManager1::passangerno = 1;  // the passenger who will fetch the bag walks to the vehicle
    const float before_drop = level_time();
    drive_to({0, 0, 40});
    EXPECT_NEAR(level_time(), before_drop + 30, 0.1f);
    // Taken after the arrival bonus, so the fetch shows as a further 30 s. The bag leg adds 90 s
    // in all: boarding, arrival at the drop, fetching.
    const float at_drop = level_time();
    const double drop_began = h.time().real_time();
    EXPECT_TRUE(held());
    ASSERT_TRUE(tick_until([&] { return !held(); }, 5)) << "the tagged passenger fetches the bag";
    EXPECT_FALSE(h.object(vehicle_bag).active_self());
    EXPECT_NEAR(level_time(), at_drop + 30, 0.05f) << "fetching the bag adds 30 s more";

    ASSERT_TRUE(tick_until([&] { return layout().counter == 2; }, 10));
    // The seven seconds run from the arrival, not from the moment the bag is fetched and the
    // vehicle freed.
    EXPECT_NEAR(h.time().real_time() - drop_began, 7.0, 0.05);
}

// A mode, the HUD it is played with, and whether a complete route wins there; mode 2 is the one
// that does not.
struct CompletionCase {
    int mode;
    const char* hud;
    bool wins;
};

class RouteCompletion : public Route, public ::testing::WithParamInterface<CompletionCase> {};

TEST_P(RouteCompletion, WinsThreeAndAHalfSecondsAfterTheLastPoint) {
    const CompletionCase c = GetParam();
    start_level(c.mode, 0, {c.hud});
    layout().set_all_picksupPoints();
    layout().set_all_picksupPoints();
    EXPECT_TRUE(held()) << "a complete route stops the vehicle";
    EXPECT_FALSE(shown("/Canvas/CallPanel"));
    // 3.45 s and then 3.55 s enclose the win at 3.5 s. The check ten seconds later shows that mode
    // 2 does not win late either.
    h.tick_seconds(3.45);
    EXPECT_FALSE(shown("/Canvas/Success"));
    h.tick_seconds(0.1);
    EXPECT_EQ(shown("/Canvas/Success"), c.wins);
    h.tick_seconds(10);
    EXPECT_EQ(shown("/Canvas/Success"), c.wins);
}

INSTANTIATE_TEST_SUITE_P(
    EachMode, RouteCompletion,
    ::testing::Values(CompletionCase{1, "/HUD", true}, CompletionCase{3, "/HUDSnow", true},
                      CompletionCase{4, "/HUD", true}, CompletionCase{2, "/HUD", false}),
    [](const auto& param_info) { return "mode" + std::to_string(param_info.param.mode); });

TEST_F(Route, OnlyTheVehicleEntersAPoint) {
    start_level(1, 0, {"/HUD", "/HUDParking"});
    h.object("/PassengerLevel/Passengers/P1").transform().set_position({0, 0, 20});
    h.tick(3);
    EXPECT_EQ(layout().counter, 0);
    EXPECT_TRUE(shown("/PassengerLevel/Pickup"));
}

TEST_F(Route, CallPanelFollowsTheRouteCounter) {
    start_level(1, 0, {"/HUD", "/HUDParking"});
    auto& point = h.component<passangercontroller>("/PassengerLevel/Pickup");
    // Route of two points: shown below n - 1, hidden at n, unchanged at n - 1.
    struct Step {
        int counter;
        bool before;
        bool after;
    };
    for (const Step s :
         {Step{0, false, true}, Step{1, true, true}, Step{1, false, false}, Step{2, true, false}}) {
        // The panel starts in the opposite state for counters 0 and 2, so the call has to change
        // it; counter 1 is tried from both states and must leave either alone.
        layout().counter = s.counter;
        h.object("/Canvas/CallPanel").set_active(s.before);
        point.ShowCallPanel();
        EXPECT_EQ(shown("/Canvas/CallPanel"), s.after) << "counter " << s.counter;
    }
}

TEST_F(Route, PassengersWalkWhileTheGameIsPaused) {
    start_level(1, 0, {"/HUD", "/HUDParking"});
    drive_to({0, 0, 20});
    // Time stops only once the pickup has set the passengers walking; 30 frames at scale 0 must
    // still move P1 by more than 0.5.
    h.time().set_time_scale(0);
    const glm::vec3 before = h.object("/PassengerLevel/Passengers/P1").transform().position();
    h.tick(30);
    EXPECT_GT(
        glm::distance(before, h.object("/PassengerLevel/Passengers/P1").transform().position()),
        0.5f);
}

TEST_F(Route, APassengerMarkedInsideItsStopStillEndsTheDrop) {
    // A car held close to the drop's spots: the marked passenger already stands in its stop
    // volume when it is marked, so it never enters it. The drop must end all the same, or the
    // car stays held and the level can never be finished.
    start_level(1, 0, {"/HUD", "/HUDParking"});
    drive_to({0, 0, 20});
    ASSERT_TRUE(tick_until([&] { return !held(); }, 5));
    engine::Object& stop = h.object("/PassengerLevel/Stop");
    // A volume 14 wide about x 6 reaches from x -1 to 13, which takes in the spot at x 0, z 40 the
    // vehicle drives to. It has to be in place before the drop begins.
    stop.transform().set_local_position({6, 0, 40});
    stop.get_component<engine::BoxCollider>()->set_size({14, 2, 4});
    drive_to({0, 0, 40});
    ASSERT_TRUE(held());
    EXPECT_TRUE(tick_until([&] { return layout().counter == 2; }, 20))
        << "the drop never ended: the car is held for good";
}
