/*
 * Puts small helpers around a vehicle into one yard scene and checks the effect of each: respawn,
 * ground sensor, gate, colour trigger, volume followers, click sound and lock panels. The tests
 * drive the tagged car into trigger boxes, or change the store and GameManager1 directly, then
 * read the objects back. SetUp stores gun_no before it loads the scene and runs one frame, so the
 * components start up with that value. The trigger boxes have their centres at least 20 units
 * apart, so the car stands in one at a time.
 */
#include "game/world/vehicle_aids.h"
#include "engine/media/animator.h"
#include "engine/media/audio_source.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/physics/rigid_body.h"
#include "game/state/GameManager1.h"
#include "game/world/ResetCarPosition.h"
#include "game/world/interactiveSound.h"
#include "game_fixture.h"

namespace {

// A yard with the vehicle aids: a vehicle with a ground sensor, a gate and a colour trigger,
// the volume followers and the click sources.
const char* kYard = R"({"name": "Yard", "objects": [
  {"name": "Reset", "components": [{"type": "ResetCarPosition", "fields": {"currentSpawnPoint": "/Spawn"}}]},
  {"name": "Spawn", "transform": {"position": [50, 0, 0]}},
  {"name": "Car", "tag": "Player", "components": [{"type": "RigidBody", "fields": {"mass": 1000}},
      {"type": "BoxCollider", "fields": {"size": [2, 1, 4]}}],
   "children": [{"name": "Sensor", "components": [{"type": "CheckGround", "fields": {"particle": "/Car/Dust"}},
                    {"type": "CircleCollider", "fields": {"is_trigger": true, "radius": 1}}]},
                {"name": "Dust", "active": false}]},
  {"name": "Ground", "layer": 3, "transform": {"position": [0, 0, 20]},
   "components": [{"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}}]},
  {"name": "Kerb", "transform": {"position": [0, 0, 40]},
   "components": [{"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}}]},
  {"name": "Gate", "transform": {"position": [20, 0, 0]}, "components": [
      {"type": "Animator", "enabled": false, "fields": {"states": [{"name": "gate_animation_levl6"}]}},
      {"type": "Animationtriger", "fields": {"gate": "/Gate:Animator"}},
      {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}}]},
  {"name": "Paint", "transform": {"position": [-20, 0, 0]}, "components": [
      {"type": "triggercolor", "fields": {"material": "materials/wall.json"}},
      {"type": "BoxCollider", "fields": {"is_trigger": true, "size": [4, 1, 4]}}]},
  {"name": "WallA", "components": [{"type": "Renderer", "fields": {"material": "materials/wall.json"}}]},
  {"name": "Music", "components": [{"type": "AudioSource"}, {"type": "AudioPause", "fields": {"is_music": true}}]},
  {"name": "Effects", "components": [{"type": "AudioSource"}, {"type": "AudioPause", "fields": {"is_music": true, "is_sound": true}}]},
  {"name": "Camera", "components": [{"type": "AudioSource"}, {"type": "playfx", "fields": {"click_sound": "sounds/click.wav"}}]},
  {"name": "Lock2", "components": [{"type": "gun", "fields": {"gun_no": 2, "unlock_panel": "/Lock2/Open", "locked_panel": "/Lock2/Shut"}}],
   "children": [{"name": "Open"}, {"name": "Shut"}]},
  {"name": "Lock0", "components": [{"type": "gun", "fields": {"gun_no": 0, "unlock_panel": "/Lock0/Open", "locked_panel": "/Lock0/Shut"}}],
   "children": [{"name": "Open"}, {"name": "Shut"}]}
]})";

class VehicleAids : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        store().set_int("gun_no", 3);
        h.load_scene(kYard);
        h.tick();
    }
    engine::Object& car() { return h.object("/Car"); }
};

}  // namespace

TEST_F(VehicleAids, ResetPutsTheVehicleAtTheSpawnPointAndKeepsItsSpeed) {
    auto& body = *car().get_component<engine::RigidBody>();
    body.set_velocity({0, 0, 5});
    // Three frames at speed 5 move the car about 0.25, so the reset acts on a vehicle that is
    // already rolling.
    h.tick(3);
    h.component<ResetCarPosition>("/Reset").ResetTruckPosition();
    h.tick(3);
    // Only x is compared, because z moves on with the kept speed, by about 0.25 in these three
    // frames.
    EXPECT_NEAR(car().transform().position().x, 50.0f, 0.01f);
    EXPECT_NEAR(body.velocity().z, 5.0f, 0.01f);
}

TEST_F(VehicleAids, GroundSensorShowsItsEffectOnLayerThreeAndHidesItOnLeavingOtherGround) {
    drive_to({0, 0, 20});
    EXPECT_TRUE(h.component<CheckGround>("/Car/Sensor").isGrounded);
    EXPECT_TRUE(h.object("/Car/Dust").active_self());
    // z 30 lies between the ground, which ends at 22, and the kerb, which begins at 38, so this
    // step leaves one without entering the other.
    drive_to({0, 0, 30});
    EXPECT_TRUE(h.object("/Car/Dust").active_self()) << "leaving layer 3 changes nothing";
    drive_to({0, 0, 40});
    // Leaving the kerb, which is not on layer 3, is what hides the effect; isGrounded keeps the
    // value it got on the ground.
    drive_to({0, 0, 60});
    EXPECT_FALSE(h.object("/Car/Dust").active_self());
    EXPECT_TRUE(h.component<CheckGround>("/Car/Sensor").isGrounded) << "never set back";
}

TEST_F(VehicleAids, GateOpensAndTheColourTriggerTurnsTheSharedMaterialRed) {
    drive_to({20, 0, 0});
    // The scene loads the animator disabled, so both checks depend on the trigger having switched
    // it on.
    auto& gate = h.component<engine::Animator>("/Gate");
    EXPECT_TRUE(gate.enabled());
    EXPECT_EQ(gate.current_state(), "gate_animation_levl6");
    drive_to({-20, 0, 0});
    // WallA has no link to the trigger beyond the material file both name, so the two must share
    // one loaded material for the change to show here.
    EXPECT_EQ(h.component<engine::Renderer>("/WallA").material()->color(),
              (engine::Color{1, 0, 0, 1}));
}

TEST_F(VehicleAids, VolumeFollowersApplyTheStoredVolumesEveryFrame) {
    // The two values differ so that the result shows which one Effects follows: 0.4 would mean
    // Music, 0 means Sound.
    store().set_float("Music", 0.4f);
    store().set_float("Sound", 0.0f);
    h.tick();
    EXPECT_FLOAT_EQ(h.component<engine::AudioSource>("/Music").volume(), 0.4f);
    EXPECT_FLOAT_EQ(h.component<engine::AudioSource>("/Effects").volume(), 0.0f)
        << "with both, Sound wins";
}

TEST_F(VehicleAids, ClickPlaysUnlessTheSoundValueIsZero) {
    auto& click = h.component<playfx>("/Camera");
    auto& source = h.component<engine::AudioSource>("/Camera");
    GameManager1::sound_value = 1;
    // The first click goes through a message, which finds the method by its name, so renaming
    // Click would break it; the second calls it directly.
    h.world().send_message(h.object("/Camera"), "Click");
    EXPECT_EQ(source.one_shot_count(), 1);
    GameManager1::sound_value = 0;
    click.Click();
    EXPECT_EQ(source.one_shot_count(), 1);
}

TEST_F(VehicleAids, LockPanelsUnlockUpToTheStoredVehicle) {
    // 2 is within the stored 3, so its open panel stays. 0 is also below 3 yet stays locked, so
    // the comparison needs a lower bound as well.
    EXPECT_TRUE(h.object("/Lock2/Open").active_self());
    EXPECT_FALSE(h.object("/Lock2/Shut").active_self());
    EXPECT_FALSE(h.object("/Lock0/Open").active_self()) << "vehicle 0 is never unlocked";
    EXPECT_TRUE(h.object("/Lock0/Shut").active_self());
}
