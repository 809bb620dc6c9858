/*
 * Plays the traffic level in simulated time and checks the vehicles, light, police lamps,
 * pedestrian, timed removal and contact logger from outside, through positions, active flags,
 * sounds and the log. The fixture loads a small street and adds the level to it; a test then moves
 * the player's car or ticks the harness and looks at the result. Light and vehicles meet in two
 * class-wide flags, GameManager1::is_light_red and moving_car::stop_moving, so one vehicle's
 * contact with the light zone affects the others. Expected times add up from the start of the
 * scene, so an extra tick early in a test shifts its later checks.
 */
#include <glm/geometric.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/content_error.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/particle_system.h"
#include "engine/random.h"
#include "engine/template.h"
#include "engine/testing/physics_driver.h"
#include "game/state/GameManager1.h"
#include "game/world/hazards.h"
#include "game/world/moving_car.h"
#include "game/world/trafic_light.h"
#include "game/world/world_log_items.h"
#include "game_fixture.h"

namespace {

// The player's car parked away from the traffic level, and the shared sound player.
const char* kStreet = R"({"name": "Street", "objects": [
  {"name": "Car", "tag": "Player", "transform": {"position": [80, 0, -40]},
   "components": [{"type": "RigidBody", "fields": {"mass": 1000}}, {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}}]},
  {"name": "Sounds", "tag": "interactiveSound", "components": [{"type": "AudioSource"},
      {"type": "interactiveSound", "fields": {"female_sound": "sounds/click.wav", "male_sound": "sounds/click.wav"}}]}
]})";

// The street's car starts at (80, 0, -40), clear of the level, so a contact happens only when a
// test brings the car in. The level's objects hang under /TrafficLevel, while Car and Sounds are
// roots of the scene.
class Traffic : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The vehicles draw their speed every step; a fixed seed makes a run repeatable.
        engine::random().seed(7);
        // Loaded after the seeding, so the vehicles' first draws already come from the fixed
        // sequence, and before the template, which is added to this scene.
        h.load_scene(kStreet);
        h.world().instantiate(
            *engine::assets().get<engine::Template>("templates/traffic_level.json"));
    }
    engine::Object& at(const char* path) { return h.object(std::string("/TrafficLevel/") + path); }
    // Returns the position by value, so a test can keep it and compare it with a later one.
    glm::vec3 where(const char* path) { return at(path).transform().position(); }
    // The path must name an object that carries a moving_car, since the component pointer is
    // dereferenced at once.
    moving_car& traffic(const char* path) { return *at(path).get_component<moving_car>(); }
    void put_player_at(const glm::vec3& spot) { drive_to(spot); }
};

}  // namespace

TEST_F(Traffic, NothingDrivesUntilAVehicleStandsInALightZoneAtANonRedLight) {
    // The flag reads the opposite of its name: true lets the vehicles drive, false holds them.
    EXPECT_FALSE(moving_car::stop_moving) << "a fresh process starts with traffic held";
    // With the zone off no vehicle can stand in it, so nothing raises the go flag during these two
    // seconds.
    at("LightZone").set_active(false);
    h.tick_seconds(2.0);
    EXPECT_EQ(where("Traffic1"), glm::vec3(0, 0, 0)) << "placed on its start waypoint";
    EXPECT_EQ(where("Traffic2"), glm::vec3(20, 0, 20));

    at("LightZone").set_active(true);
    // This ends 3 s into the scene, still within the first green, which lasts to 4 s. At the
    // lowest speed, 6 a second, Traffic1 gets from z 0 to about 6 and Traffic2 from 20 to about
    // 14, hence the limits of 5 and 15.
    h.tick_seconds(1.0);
    EXPECT_TRUE(moving_car::stop_moving);
    EXPECT_GT(where("Traffic1").z, 5.0f);
    EXPECT_LT(where("Traffic2").z, 15.0f) << "the go flag is class-wide";
}

TEST_F(Traffic, VehiclesDriveTheirLoopInOrderAndTakeEachWaypointsHeading) {
    // Traffic1 starts in the zone at green: it goes at once. Record each waypoint change.
    std::vector<int> order;
    // 450 ticks at 60 a second are 7.5 s. That ends just before Traffic1 is back at the zone, at
    // about 8 s, where the red light would hold it.
    for (int i = 0; i < 60 * 15 / 2; ++i) {
        h.tick();
        const int next = traffic("Traffic1").waypoint_index();
        // Only a change is recorded, so the second 0 in the expected order means the index has
        // wrapped round after 3.
        if (order.empty() || order.back() != next) order.push_back(next);
        const glm::vec3 p = where("Traffic1");
        // The loop is a square with sides on x = 0, z = 20, x = 20 and z = 0; the car must be on
        // one of these lines after every tick, corners included.
        ASSERT_TRUE(std::abs(p.x) < 1e-3f || std::abs(p.z - 20) < 1e-3f ||
                    std::abs(p.x - 20) < 1e-3f || std::abs(p.z) < 1e-3f)
            << "off its loop at " << p.x << ", " << p.z;
        const float speed = traffic("Traffic1").speed_now();
        // 0 until its first moving step; a fresh whole number from 6 to 13 every step after.
        ASSERT_TRUE(speed == 0 || (speed >= 6 && speed <= 13 && speed == std::floor(speed)))
            << speed;
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 0}));
    // Rules out the initial 0, so the car has really been moving.
    EXPECT_GE(traffic("Traffic1").speed_now(), 6.0f);
    // Back on its first leg, heading along it as its last waypoint turned it.
    EXPECT_NEAR(glm::dot(at("Traffic1").transform().forward(), glm::vec3(-1, 0, 0)), 1.0f, 1e-4f);
}

TEST_F(Traffic, ARedLightStopsEveryVehicleUntilTheLightChanges) {
    // Traffic1 is back at the zone about 8 s in, while the light is red (6 s to 12 s).
    ASSERT_TRUE(
        tick_until([&] { return GameManager1::is_light_red && !moving_car::stop_moving; }, 14));
    EXPECT_LT(where("Traffic1").x, 5.0f) << "stopped by the vehicle at the light";
    const glm::vec3 one = where("Traffic1"), two = where("Traffic2");
    h.tick_seconds(1.0);
    // Exact equality is meant: a held vehicle takes no step at all, not even a small one.
    EXPECT_EQ(where("Traffic1"), one);
    EXPECT_EQ(where("Traffic2"), two) << "one vehicle at a red light stops them all";

    // Red lasts from 6 s to 12 s, so a wait of 6 s covers what is left of it wherever in the phase
    // the vehicles stopped.
    ASSERT_TRUE(tick_until([] { return !GameManager1::is_light_red; }, 6));
    h.tick_seconds(0.5);
    EXPECT_NE(where("Traffic1"), one);
    EXPECT_NE(where("Traffic2"), two);
}

TEST_F(Traffic, TheLightCyclesThroughItsColoursOnItsTimingsAndSetsTheRedFlag) {
    struct Sample {
        double at;  // seconds after the scene started
        const char* lamp;
        bool red;
    };
    // The cycle starts 1 s in: green to 4 s, yellow to 6 s, red to 12 s, yellow to 14 s.
    const Sample samples[] = {
        {0.5, "Green", false},  {3.5, "Green", false},   {4.5, "Yellow", false},
        {6.5, "Red", true},     {11.5, "Red", true},     {12.5, "Yellow", false},
        {14.5, "Green", false}, {18.5, "Yellow", false}, {20.5, "Red", true}};
    double now = 0;
    for (const Sample& s : samples) {
        h.tick_seconds(s.at - now);
        now = s.at;
        // Checking the three lamps each time also proves that the other two are off. The red flag
        // stays false in yellow, even in the yellow that follows red.
        for (const char* lamp : {"Green", "Yellow", "Red"})
            EXPECT_EQ(at((std::string("Light/") + lamp).c_str()).active_self(),
                      std::string(lamp) == s.lamp)
                << lamp << " at " << s.at << " s";
        EXPECT_EQ(GameManager1::is_light_red, s.red) << "at " << s.at << " s";
    }
}

TEST_F(Traffic, PoliceLampsAlternateAndTheSirenFollowsTheSoundFlagEvenWhilePaused) {
    auto& siren = *at("Police").get_component<engine::AudioSource>();
    GameManager1::is_sound_playing = true;
    const struct {
        double at;
        // The lamps swap every 0.4 s, starting with red, and each sample falls in the middle of an
        // interval: 0.6 s lies between 0.4 and 0.8, where blue is on.
        bool red;
    } flashes[] = {{0.2, true}, {0.6, false}, {1.0, true}, {1.4, false}, {1.8, true}};
    double now = 0;
    for (const auto& f : flashes) {
        h.tick_seconds(f.at - now);
        now = f.at;
        EXPECT_EQ(at("Police/Red").active_self(), f.red) << "at " << f.at << " s";
        EXPECT_EQ(at("Police/Blue").active_self(), !f.red) << "at " << f.at << " s";
    }
    EXPECT_FLOAT_EQ(siren.volume(), 0.7f);
    store().set_float("Sound", 0.5f);
    h.tick();
    EXPECT_FLOAT_EQ(siren.volume(), 0.35f) << "scaled by the effects volume";
    // Back to full, so the later checks expect the plain 0.7 again.
    store().set_float("Sound", 1.0f);

    GameManager1::is_sound_playing = false;
    // The clock is now just past 2.2 s, in the interval from 2.0 to 2.4 s, which is a blue one.
    h.tick_seconds(0.4);
    EXPECT_FLOAT_EQ(siren.volume(), 0.0f);
    EXPECT_TRUE(at("Police/Blue").active_self()) << "the lamps go on flashing";

    // The HUD's pause: the flag comes down with the time scale, so no physics step runs.
    GameManager1::is_sound_playing = true;
    h.tick_seconds(0.1);
    ASSERT_FLOAT_EQ(siren.volume(), 0.7f);
    h.time().set_time_scale(0);
    GameManager1::is_sound_playing = false;
    // Frames still run at time scale 0, so the siren has to read the flag per frame, not per
    // physics step.
    h.tick(5);
    EXPECT_FLOAT_EQ(siren.volume(), 0.0f) << "paused, the siren is silent";

    // Switched off and on again it still flashes once every 0.4 s.
    h.time().set_time_scale(1);
    auto& lights = *at("Police").get_component<police_siran>();
    lights.set_enabled(false);
    h.tick();
    lights.set_enabled(true);
    int changes = 0;
    bool red = at("Police/Red").active_self();
    for (int frame = 0; frame < 120; ++frame) {
        h.tick();
        // Adds one for each frame in which the red lamp differs from the frame before. 120 frames
        // are 2 s, room for five swaps 0.4 s apart; a flashing timer left over from before the
        // switch would raise the count.
        changes += at("Police/Red").active_self() != red;
        red = at("Police/Red").active_self();
    }
    EXPECT_EQ(changes, 5) << "in 2 s";
}

TEST_F(Traffic, APedestrianHitByThePlayerFallsScreamsOnceVanishesAndComesBack) {
    auto& animator = *at("Walker").get_component<engine::Animator>();
    auto& sounds = h.component<engine::AudioSource>("/Sounds");
    put_player_at(where("Walker"));
    // Moves off the walker, so that the next approach is a new contact and not the same one
    // continuing.
    put_player_at(where("Walker") + glm::vec3(10, 0, 0));
    put_player_at(where("Walker"));  // a second hit in the same fall
    EXPECT_TRUE(animator.get_bool("Die"));
    EXPECT_EQ(sounds.one_shot_count(), 1);
    EXPECT_EQ(h.log().count(game::log_items::pedestrian_hit), 1u);
    EXPECT_TRUE(h.log().has(game::log_items::pedestrian_hit, "i am die"));

    // The car must be gone before the walker returns, or the last hit below would not be a fresh
    // contact.
    put_player_at({80, 0, -40});
    h.tick_seconds(2.0);
    EXPECT_FALSE(at("Walker").active_self()) << "gone 2 s after the hit";
    h.tick_seconds(5.0);
    EXPECT_TRUE(at("Walker").active_self()) << "back 5 s later";
    EXPECT_FALSE(animator.get_bool("Die")) << "standing again";
    put_player_at(where("Walker"));
    EXPECT_EQ(sounds.one_shot_count(), 2) << "it can be hit again";
}

TEST_F(Traffic, ABriefTouchWrecksTheVehicleAfterSevenTenthsOfASecondAndItComesBack) {
    moving_car::stop_moving = false;
    // Without the zone, only the contact with the player can raise the go flag that was just
    // cleared.
    at("LightZone").set_active(false);
    h.tick();
    auto& horn = *at("Traffic2").get_component<engine::AudioSource>();
    put_player_at({20, 0, 17});  // nose to nose with Traffic2, for three frames
    put_player_at({80, 0, -40});
    EXPECT_TRUE(moving_car::stop_moving) << "the player's car letting go starts the traffic";
    h.tick_seconds(0.5);
    EXPECT_TRUE(at("Traffic2").active_self());

    // Brings the time since the car let go to 0.75 s, just past the 0.7 s delay; the check before
    // it, at 0.5 s, was still short of it.
    h.tick_seconds(0.25);
    EXPECT_FALSE(at("Traffic2").active_self());
    EXPECT_EQ(horn.one_shot_count(), 1);
    EXPECT_EQ(horn.last_one_shot_clip(), "sounds/click.wav");
    auto explosions = h.world().find_all<engine::ParticleSystem>();
    ASSERT_EQ(explosions.size(), 1u);
    const glm::vec3 blast = explosions[0]->object().transform().position();
    // The hidden vehicle stays where it was wrecked, so its position can still be compared with
    // the explosion's.
    EXPECT_EQ(blast, where("Traffic2"));

    h.tick_seconds(2.0);
    EXPECT_TRUE(h.world().find_all<engine::ParticleSystem>().empty())
        << "the explosion removes itself after its time";
    // 0.5 + 0.25 + 2 + 8 is 10.75 s since the car let go, just past the 0.7 s delay plus the 10 s
    // absence.
    h.tick_seconds(8.0);
    EXPECT_TRUE(at("Traffic2").active_self()) << "back 10 s after the wreck";
    EXPECT_EQ(horn.one_shot_count(), 1);
}

TEST_F(Traffic, TimedRemovalHidesOrDestroysItsObject) {
    // The auto_disbale field picks the outcome: set, the object is only deactivated; left out, it
    // is destroyed. The checks at 1.4 s and 1.6 s bracket the time of 1.5 s.
    h.load_scene(R"({"name": "Timed", "objects": [
      {"name": "Hide", "components": [{"type": "destroy_auto", "fields": {"auto_disbale": true, "time": 1.5}}]},
      {"name": "Drop", "components": [{"type": "destroy_auto", "fields": {"time": 1.5}}]}]})");
    h.tick_seconds(1.4);
    EXPECT_TRUE(h.object("/Hide").active_self());
    EXPECT_NE(h.world().find("/Drop"), nullptr);
    h.tick_seconds(0.2);
    EXPECT_FALSE(h.object("/Hide").active_self());
    // find also returns inactive objects, so a null result for Drop means it no longer exists.
    EXPECT_NE(h.world().find("/Hide"), nullptr) << "hidden, not destroyed";
    EXPECT_EQ(h.world().find("/Drop"), nullptr);
}

TEST_F(Traffic, TheContactLoggerNamesTheTagItWantsOrTheOtherObject) {
    h.load_scene(R"({"name": "Log", "objects": [
      {"name": "Probe", "components": [{"type": "collisionDetector", "fields": {"name_tag": "Player"}},
          {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [2, 1, 2]}}]},
      {"name": "Wall", "transform": {"position": [0, 0, 20]},
       "components": [{"type": "collisionDetector", "fields": {"name_tag": "Player"}}, {"type": "BoxCollider", "fields": {"size": [4, 1, 1]}}]},
      {"name": "Car", "tag": "Player", "transform": {"position": [0, 0, 50]},
       "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]},
      {"name": "Crate", "transform": {"position": [50, 0, 0]},
       "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "fields": {"size": [1, 1, 1]}}]}]})");
    h.tick();
    // The car first enters the Probe's trigger at the origin, then hits the solid Wall at z 20.
    // The Crate, which has no tag, enters the trigger last and is logged by its name instead.
    drive_to({0, 0, 0});
    drive_to({0, 0, 20});
    engine::testing::move_to(h, "/Crate", {0, 0, 0}, 3);
    using game::log_items::contact_seen;
    // The texts are compared as the component writes them, spelling included.
    EXPECT_TRUE(h.log().has(contact_seen, "ontriger enter with tag Player"));
    EXPECT_TRUE(h.log().has(contact_seen, "ontriger enter without tag Crate"));
    EXPECT_TRUE(h.log().has(contact_seen, "OnCollisionEnter enter with tag Player"));
}

TEST_F(Traffic, ALightWithoutItsLampsFailsTheLoadAtTheField) {
    try {
        h.load_scene(R"({"name": "Bad", "objects": [{"name": "Light", "components": [
            {"type": "trafic_light", "fields": {"green_light": "/Light", "yellow_light": "/Light"}}]}]})",
                     "bad-light.json");
        ADD_FAILURE() << "the scene loaded";
    } catch (const engine::ContentError& e) {
        // The location is a path into the scene's JSON that ends at the absent field, red_light;
        // the two lamps that are given raise no error before it.
        EXPECT_EQ(e.location(), "/objects/0/components/0/fields/red_light");
    }
}
