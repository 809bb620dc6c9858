/*
 * Loads a fixture parking lot, feeds it keys, touches and device tilt, and checks the input that
 * reaches the car or how the car then moves. An input script puts fingers on controls found by
 * object path, PlayerControls turns them into a DriveInput according to the scheme in use, and the
 * tests read that back from the CarController. The scheme, the tilt and the held keys are reached
 * through global functions and not through the scene, so tests that go through several setups
 * reset them by hand. Smaller scenes cover a missing car and bad field values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>
#include <string>
#include <tuple>

#include "engine/content_error.h"
#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/physics/ground_plane.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/ui/image.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/control_settings.h"
#include "platform/drive/controls_log_items.h"
#include "platform/drive/drive_components.h"
#include "platform/drive/player_controls.h"
#include "platform/drive/steering_wheel.h"

using drive::ControlScheme;
using engine::Key;
using engine::testing::Harness;
using engine::testing::InputScript;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

std::string read_fixture(const std::string& name) {
    std::ifstream in(std::string(QD_TEST_DATA_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A device turned like a wheel by `degrees` (right side down for positive), leaning back by
// `lean` degrees.
glm::vec3 tilted(float degrees, float lean = 0) {
    // The result is a unit vector for which way is down in the device's axes: upright is (0, -1,
    // 0), and 30 degrees gives (0.5, -0.87, 0). Leaning moves part of y into z and leaves x alone,
    // so the turn can still be read from x.
    const float r = degrees * kPi / 180, l = lean * kPi / 180;
    return {std::sin(r), -std::cos(r) * std::cos(l), -std::cos(r) * std::sin(l)};
}

// Two decimals are enough to tell inputs apart and keep failures readable.
std::string show(const drive::DriveInput& in) {
    // Comparing these strings compares a whole input with a tolerance of about a hundredth. The
    // sign of a zero is kept: a steer of -0.001 prints as -0.00, which does not match 0.00.
    char text[80];
    std::snprintf(text, sizeof text, "throttle %.2f brake %.2f steer %.2f%s", in.throttle, in.brake,
                  in.steer, in.handbrake ? " handbrake" : "");
    return text;
}

// The player's car in the fixture parking lot, with its controls canvas.
class ParkingLot : public ::testing::Test {
public:
    void SetUp() override {
        drive::register_components();
        h.load_scene(read_fixture("parking_lot.json"), "parking_lot.json");
        h.tick();
    }

    // These accessors look the component up on each call, so they still work after reload() has
    // replaced the scene.
    drive::CarController& car() { return h.component<drive::CarController>("/Player"); }
    drive::PlayerControls& controls() { return h.component<drive::PlayerControls>("/Player"); }
    drive::SteeringWheel& wheel() {
        return h.component<drive::SteeringWheel>("/Controls/Wheel/Wheel");
    }
    const drive::DriveInput& in() { return car().input(); }

    void use(ControlScheme scheme) {
        drive::settings().set_mobile_controller(scheme);
        // The frame lets the new scheme take effect before a test looks for its controls or
        // touches them.
        h.tick();
    }
    // A finger put down on a control and kept there.
    void press(const std::string& control, int finger) {
        script.down(script.centre_of("/Controls/" + control), finger);
    }
    // The point at `degrees` counter-clockwise from the wheel's right, 120 px out.
    glm::vec2 on_wheel(float degrees) {
        const float r = degrees * kPi / 180;
        // Screen y counts upwards here, so 90 degrees is the top of the wheel and 180 its left;
        // going to smaller angles turns it clockwise.
        return script.centre_of("/Controls/Wheel/Wheel") +
               120.0f * glm::vec2(std::cos(r), std::sin(r));
    }
    // A finger that goes down on the wheel at `from` degrees and moves round to `to` in 15°
    // moves, left down.
    void turn_wheel(float from, float to, int finger = 0) {
        script.down(on_wheel(from), finger);
        // From 90 to 0 this gives 6 moves. Whole multiples of 15 keep the size of a move exact;
        // under 15 degrees there would be no move at all. Short moves also make the direction
        // clear, since a single jump of half a turn could have gone either way round.
        const int steps = static_cast<int>(std::abs(to - from) / 15);
        for (int i = 1; i <= steps; ++i)
            script.move(
                on_wheel(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)),
                finger);
    }
    glm::vec3 position() { return h.object("/Player").transform().position(); }
    float yaw() { return engine::physics::yaw_of(h.object("/Player").transform().rotation()); }
    // The lot as loaded, in the default scheme with the device upright.
    void reload() {
        // Fingers 0 to 3 cover those the tests use, and they are lifted while the old scene still
        // exists. Tilt and scheme are set by hand because they are not part of the scene; keys are
        // left as they are, so a test that holds keys has to release them.
        for (int finger = 0; finger < 4; ++finger) engine::input().release_finger(finger);
        engine::input().set_tilt({0, -1, 0});
        h.tick();
        drive::settings().set_mobile_controller(ControlScheme::TouchButtons);
        h.load_scene(read_fixture("parking_lot.json"), "parking_lot.json");
        h.tick();
    }

    Harness h;
    InputScript script{h};
};

}  // namespace

TEST_F(ParkingLot, TouchButtonsGiveHeldPedalsAndARampedSteer) {
    EXPECT_EQ(drive::settings().mobile_controller(), ControlScheme::TouchButtons);
    press("Buttons/Gas", 1);
    press("Buttons/Left", 2);
    // Nothing ticks explicitly between the presses and this check, so the script calls themselves
    // have to bring the touch as far as the car.
    EXPECT_FLOAT_EQ(in().throttle, 1);
    EXPECT_LT(in().steer, -0.01f);
    EXPECT_GT(in().steer, -0.2f) << "a held steer button ramps toward full lock";
    h.tick_seconds(0.5);
    EXPECT_FLOAT_EQ(in().steer, -1);
    script.up(2);
    // A quarter of a second must bring the steer from full lock back to exactly 0, so the ramp has
    // to stop at the centre without overshooting.
    h.tick_seconds(0.25);
    EXPECT_FLOAT_EQ(in().steer, 0) << "and comes back to the centre when let go";
    script.up(1);
    EXPECT_FLOAT_EQ(in().throttle, 0);

    // Each button is paired with a pointer to the field it should set, so `in().*field` reads the
    // matching pedal. The handbrake is a bool and is checked on its own.
    for (const auto& [button, field] :
         {std::pair{"Brake", &drive::DriveInput::brake}, {"Gas", &drive::DriveInput::throttle}}) {
        press(std::string("Buttons/") + button, 3);
        EXPECT_FLOAT_EQ(in().*field, 1) << button;
        script.up(3);
    }
    press("Buttons/Handbrake", 3);
    EXPECT_TRUE(in().handbrake);
    script.up(3);
    EXPECT_FALSE(in().handbrake);
}

TEST_F(ParkingLot, WheelDraggedAQuarterTurnSteersAndSpringsBack) {
    use(ControlScheme::SteeringWheel);
    turn_wheel(90, 0);  // from the top round to the right: clockwise
    EXPECT_NEAR(wheel().angle(), 90, 0.5f);
    EXPECT_TRUE(wheel().is_held());
    h.tick_seconds(0.5);
    // The steer is the wheel's angle as a share of its maximum. That maximum is 450 degrees, as
    // the next test shows (turning back 90 from the stop leaves 360), so a quarter turn steers
    // 0.2.
    EXPECT_NEAR(in().steer, 90.0f / drive::SteeringWheel::kDefaultMaxAngle, 0.01f)
        << "held still, the steer settles on the wheel's angle";

    script.up();
    EXPECT_FALSE(wheel().is_held());
    EXPECT_LT(wheel().angle(), 90);
    h.tick_seconds(0.5);
    EXPECT_FLOAT_EQ(wheel().angle(), 0);
    EXPECT_NEAR(in().steer, 0, 0.01f);

    turn_wheel(90, 180);  // counter-clockwise: left
    EXPECT_NEAR(wheel().angle(), -90, 0.5f);
    h.tick_seconds(0.5);
    EXPECT_LT(in().steer, -0.19f);
    script.up();
}

TEST_F(ParkingLot, WheelStopsAtItsMaximumRotationAndTurnsBackFromThere) {
    use(ControlScheme::SteeringWheel);
    // 48 moves of 15 degrees take the finger 720 degrees round, 270 past the stop at 450.
    turn_wheel(90, 90 - 2 * 360);  // two full turns clockwise
    EXPECT_FLOAT_EQ(wheel().angle(), drive::SteeringWheel::kDefaultMaxAngle);
    // Six moves bring the finger back by 90 degrees, and 450 - 90 = 360. If the 270 degrees past
    // the stop were counted, the wheel would still be at its stop.
    for (int i = 1; i <= 6; ++i)
        script.move(on_wheel(90 - 2 * 360 + 15.0f * static_cast<float>(i)));
    EXPECT_NEAR(wheel().angle(), 360, 0.5f) << "turning back leaves the stop at once";
    script.up();

    // A finger that goes down off the wheel does not turn it; one that crosses its middle
    // does not spin it by half a turn.
    const glm::vec2 centre = script.centre_of("/Controls/Wheel/Wheel");
    // Moving onto the wheel with a finger that is already down must not grab it: the touch has to
    // begin there.
    script.down(centre + glm::vec2(400, 0));
    script.move(on_wheel(0));
    EXPECT_FALSE(wheel().is_held());
    script.up();
    // Gives the wheel time to spring back from 360 degrees, since the checks below count from 0.
    h.tick_seconds(1);
    script.down(on_wheel(90));
    // Read as plain angles, top to just right of the centre to bottom is 90, 0, -90: half a turn
    // clockwise. This close to the centre a few pixels swing the angle widely, so the path must
    // add nothing; the next 15 degrees, from 270 to 255, count again.
    script.move(centre + glm::vec2(3, 0));
    script.move(on_wheel(270));
    EXPECT_TRUE(wheel().is_held());
    EXPECT_FLOAT_EQ(wheel().angle(), 0);
    script.move(on_wheel(255));
    EXPECT_NEAR(wheel().angle(), 15, 0.5f) << "and turns from where it came out";
    script.up();
}

TEST_F(ParkingLot, TiltSteersPastItsDeadZone) {
    use(ControlScheme::Tilt);
    engine::input().set_tilt(tilted(17));
    h.tick_seconds(0.5);
    // The readings in this test fit a straight ramp from 4 to 30 degrees: (17 - 4) / (30 - 4) =
    // 0.5.
    EXPECT_NEAR(in().steer, 0.5f, 0.01f);
    press("Tilt/Gas", 1);
    EXPECT_FLOAT_EQ(in().throttle, 1);
    script.up(1);

    const auto& c = controls();
    struct Case {
        glm::vec3 reading;
        float steer;
    };
    // Asks for the steer directly, without waiting for it to settle. Past 30 degrees it stays at
    // 1. Leaning back by 60 must change nothing, although x and y alone would then read as 31
    // degrees, so z has to count too. A zero vector has no direction and a device lying flat has
    // no sideways part; both steer 0.
    for (const auto& [reading, steer] :
         {Case{tilted(0), 0}, Case{tilted(3.9f), 0}, Case{tilted(-17), -0.5f}, Case{tilted(30), 1},
          Case{tilted(75), 1}, Case{tilted(17, 60), 0.5f}, Case{tilted(-30, -40), -1},
          Case{glm::vec3(0), 0}, Case{glm::vec3(0, 0, -1), 0}})
        EXPECT_NEAR(c.tilt_steer(reading), steer, 1e-3f)
            << reading.x << " " << reading.y << " " << reading.z;
}

TEST_F(ParkingLot, KeyboardDrivesInEveryScheme) {
    struct Case {
        std::initializer_list<Key> keys;
        drive::DriveInput expected;  // after holding the keys for half a second
    };
    const Case cases[] = {
        {{Key::Up, Key::Right}, {1, 0, 1, false}},
        {{Key::W, Key::A}, {1, 0, -1, false}},
        {{Key::Down, Key::Left, Key::Space}, {0, 1, -1, true}},
        {{Key::S, Key::D}, {0, 1, 1, false}},
    };
    for (ControlScheme scheme :
         {ControlScheme::TouchButtons, ControlScheme::SteeringWheel, ControlScheme::Tilt}) {
        use(scheme);
        for (const Case& c : cases) {
            for (Key k : c.keys) engine::input().set_key(k, true);
            h.tick();
            EXPECT_LT(std::abs(in().steer), 0.2f) << "key steering ramps";
            h.tick_seconds(0.5);
            const auto label = std::string(enum_names(scheme)[static_cast<int>(scheme)]) + " " +
                               std::string(enum_names(Key{})[static_cast<int>(*c.keys.begin())]);
            EXPECT_FLOAT_EQ(in().throttle, c.expected.throttle) << label;
            EXPECT_FLOAT_EQ(in().brake, c.expected.brake) << label;
            EXPECT_FLOAT_EQ(in().steer, c.expected.steer) << label;
            EXPECT_EQ(in().handbrake, c.expected.handbrake) << label;
            for (Key k : c.keys) engine::input().set_key(k, false);
            h.tick_seconds(0.5);
            EXPECT_FLOAT_EQ(in().throttle, 0) << label;
            EXPECT_NEAR(in().steer, 0, 1e-6f) << label;
        }
    }
}

TEST_F(ParkingLot, SwitchingTheSchemeMidDriveSwitchesTheInputAtOnce) {
    use(ControlScheme::SteeringWheel);
    // Tilted fully left while the wheel is turned right, so the sign of the steer shows which of
    // the two is read.
    engine::input().set_tilt(tilted(-30));
    press("Wheel/Gas", 1);
    turn_wheel(90, 0, 2);
    h.tick_seconds(0.5);
    EXPECT_FLOAT_EQ(in().throttle, 1);
    EXPECT_GT(in().steer, 0.15f) << "the wheel steers, the tilt is not read";

    drive::settings().set_mobile_controller(ControlScheme::Tilt);
    h.tick();
    EXPECT_FLOAT_EQ(in().throttle, 0) << "the hidden wheel group's gas let go";
    // One frame after the switch the steer is already -1, so it must not ease over from the
    // wheel's 0.2.
    EXPECT_FLOAT_EQ(in().steer, -1) << "the tilt steers from the first frame";
    EXPECT_FALSE(wheel().is_held());

    drive::settings().set_mobile_controller(ControlScheme::TouchButtons);
    h.tick();
    // Fingers 1 and 2 are still down and the device is still tilted, yet none of it counts in the
    // button scheme.
    EXPECT_EQ(show(in()), show({}));
    script.up(1);
    script.up(2);
}

TEST_F(ParkingLot, DisabledControlsGiveNoInput) {
    engine::input().set_key(Key::Up, true);
    press("Buttons/Left", 1);
    h.tick_seconds(0.2);
    ASSERT_FLOAT_EQ(in().throttle, 1);

    controls().set_enabled(false);
    // Checked without a tick, so disabling itself has to write the zero input; otherwise the car
    // would keep its last throttle.
    EXPECT_EQ(show(in()), show({})) << "zeroed once on disable";
    const drive::DriveInput other{0.5f, 0, 0.25f, false};
    // Half a second of ticks must leave this input as it is, so the disabled component must stop
    // writing, even zeros.
    car().set_input(other);  // another driver takes over
    h.tick_seconds(0.5);
    EXPECT_EQ(show(in()), show(other)) << "keys and buttons still held reach nothing";

    controls().set_enabled(true);
    h.tick();
    EXPECT_FLOAT_EQ(in().throttle, 1);
    engine::input().set_key(Key::Up, false);
    script.up(1);
}

TEST_F(ParkingLot, HidingTheControlsCanvasLetsGoOfItsControls) {
    for (ControlScheme scheme : {ControlScheme::TouchButtons, ControlScheme::SteeringWheel}) {
        reload();
        use(scheme);
        if (scheme == ControlScheme::TouchButtons) {
            press("Buttons/Gas", 1);
            press("Buttons/Right", 2);
        } else {
            press("Wheel/Gas", 1);
            turn_wheel(90, 0, 2);
        }
        h.tick_seconds(0.5);
        ASSERT_FLOAT_EQ(in().throttle, 1);
        ASSERT_GT(in().steer, 0.1f);

        h.object("/Controls").set_active(false);
        h.tick();
        EXPECT_FLOAT_EQ(in().throttle, 0) << "the fingers still down drive nothing";
        h.object("/Controls").set_active(true);
        // The fingers have been down throughout. Showing the canvas again must not take them up,
        // because a control needs a new touch.
        h.tick_seconds(0.5);
        EXPECT_FLOAT_EQ(in().throttle, 0) << "shown again, nothing is held until touched anew";
        EXPECT_NEAR(in().steer, 0, 1e-6f);
        EXPECT_FLOAT_EQ(wheel().angle(), 0);
        script.up(1);
        script.up(2);
    }
}

TEST(PlayerControls, WithoutACarItSaysSoOnce) {
    drive::register_components();
    Harness h;
    h.load_scene(R"({"name": "s", "objects": [{"name": "Lone",
        "components": [{"type": "PlayerControls"}]}]})");
    h.tick(3);
    EXPECT_EQ(h.log().count(drive::log_items::player_controls_no_car), 1u);
    EXPECT_TRUE(h.log().has(drive::log_items::player_controls_no_car, "/Lone"));
}

TEST(PlayerControls, BadTuningFailsTheLoadAtTheField) {
    drive::register_components();
    Harness h;
    // A row per limit: a key ramp that would not move, a full lock inside the dead zone, negative
    // smoothing, and a maximum angle of 0, which the steer is divided by. In the second row the
    // error has to name tilt_full_lock.
    for (const auto& [component, fields, field] :
         {std::tuple{"PlayerControls", R"("key_steer_rate": 0)", "key_steer_rate"},
          {"PlayerControls", R"("tilt_dead_zone": 20, "tilt_full_lock": 10)", "tilt_full_lock"},
          {"PlayerControls", R"("analog_smoothing": -1)", "analog_smoothing"},
          {"SteeringWheel", R"("max_angle": 0)", "max_angle"}}) {
        const std::string scene = std::string(R"({"name": "s", "objects": [{"name": "A",
            "components": [{"type": ")") +
                                  component + R"(", "fields": {)" + fields + "}}]}]}";
        try {
            h.load_scene(scene, "lot.json");
            ADD_FAILURE() << field << " was accepted";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find("lot.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

TEST_F(ParkingLot, EachSchemeDrivesTheCarTheWayItSteers) {
    struct Case {
        const char* what;
        std::function<void(ParkingLot&)> act;  // leaves the controls held
        int turn;                              // -1 left, +1 right
    };
    const Case cases[] = {
        {"buttons gas and left",
         [](ParkingLot& t) {
             t.press("Buttons/Gas", 1);
             t.press("Buttons/Left", 2);
         },
         -1},
        {"buttons gas and right",
         [](ParkingLot& t) {
             t.press("Buttons/Gas", 1);
             t.press("Buttons/Right", 2);
         },
         1},
        {"wheel a quarter turn right",
         [](ParkingLot& t) {
             t.use(ControlScheme::SteeringWheel);
             t.press("Wheel/Gas", 1);
             t.turn_wheel(90, 0, 2);
         },
         1},
        {"wheel a quarter turn left",
         [](ParkingLot& t) {
             t.use(ControlScheme::SteeringWheel);
             t.press("Wheel/Gas", 1);
             t.turn_wheel(90, 180, 2);
         },
         -1},
        {"tilt right",
         [](ParkingLot& t) {
             t.use(ControlScheme::Tilt);
             engine::input().set_tilt(tilted(20));
             t.press("Tilt/Gas", 1);
         },
         1},
        {"tilt left",
         [](ParkingLot& t) {
             t.use(ControlScheme::Tilt);
             engine::input().set_tilt(tilted(-20));
             t.press("Tilt/Gas", 1);
         },
         -1},
        {"keys W and A with the wheel shown",
         [](ParkingLot& t) {
             t.use(ControlScheme::SteeringWheel);
             engine::input().set_key(Key::W, true);
             engine::input().set_key(Key::A, true);
             t.h.tick();
         },
         -1},
        {"keys Up and Right with tilt",
         [](ParkingLot& t) {
             t.use(ControlScheme::Tilt);
             engine::input().set_key(Key::Up, true);
             engine::input().set_key(Key::Right, true);
             t.h.tick();
         },
         1},
    };
    for (const Case& c : cases) {
        // Puts the car back at its start, so the position bounds below mean the same in each case.
        reload();
        c.act(*this);
        h.tick_seconds(1.5);
        EXPECT_GT(position().z, 1.5f) << c.what;
        EXPECT_GT(car().speed_kmh(), 5) << c.what;
        // Multiplying by the turn lets one bound serve both sides: a car at x = -0.5 in a left
        // case gives 0.5.
        EXPECT_GT(position().x * static_cast<float>(c.turn), 0.2f) << c.what;
        EXPECT_GT(yaw() * static_cast<float>(c.turn), 0.1f) << c.what;
        // reload() does not release keys, so they are let go here before the next case.
        for (Key k : {Key::W, Key::A, Key::Up, Key::Right}) engine::input().set_key(k, false);
    }
}

TEST_F(ParkingLot, BrakeFromRestReversesAndTheCarStopsWhenLetGo) {
    press("Buttons/Brake", 1);
    h.tick_seconds(1);
    EXPECT_LT(position().z, -0.3f);
    EXPECT_LT(car().speed_kmh(), -2);
    script.up(1);
    engine::input().set_key(Key::Space, true);
    h.tick_seconds(3);
    EXPECT_NEAR(car().speed_kmh(), 0, 0.5f);
    engine::input().set_key(Key::Space, false);
}

// A car copied from a template cannot refer to the scene's buttons: it takes the ones it lacks
// from the scene's controls canvas.
TEST(PlayerControls, APlacedCarDrivesWithTheCanvasControls) {
    drive::register_components();
    Harness h;
    InputScript script{h};
    nlohmann::json lot = nlohmann::json::parse(read_fixture("parking_lot.json"));
    nlohmann::json car;
    for (auto it = lot["objects"].begin(); it != lot["objects"].end(); ++it)
        if ((*it)["name"] == "Player") {
            car = *it;
            lot["objects"].erase(it);
            break;
        }
    nlohmann::json controls_fields;
    // Without its fields the car's PlayerControls refers to no buttons. They are moved to the
    // canvas's MobileControls below, where update() adds them to the fields already there and
    // replaces those with the same name.
    for (auto& c : car["components"])
        if (c["type"] == "PlayerControls") {
            controls_fields = c["fields"];
            c.erase("fields");
        }
    for (auto& object : lot["objects"])
        if (object["name"] == "Controls")
            for (auto& c : object["components"])
                if (c["type"] == "MobileControls") c["fields"].update(controls_fields);
    drive::settings().set_mobile_controller(ControlScheme::TouchButtons);
    h.load_scene(lot.dump(), "parking_lot.json");
    h.tick();
    const auto car_template = h.make_template(car.dump(), "car.json");
    // The lot was loaded without the player's car, and the copy comes into a world that is already
    // running; the frame after it gives the copy time to find the canvas's controls.
    engine::Object& placed = h.world().instantiate(*car_template);
    h.tick();

    // Every button of every scheme comes from the canvas, each as itself.
    using In = drive::DriveInput;
    // Lambdas that capture nothing convert to plain function pointers, so a row can carry its own
    // check of the field its button sets.
    const struct {
        ControlScheme scheme;
        const char* button;
        bool (*gives)(const In&);
    } cases[] = {
        {ControlScheme::TouchButtons, "Buttons/Gas", [](const In& i) { return i.throttle == 1; }},
        {ControlScheme::TouchButtons, "Buttons/Brake", [](const In& i) { return i.brake == 1; }},
        {ControlScheme::TouchButtons, "Buttons/Left", [](const In& i) { return i.steer < 0; }},
        {ControlScheme::TouchButtons, "Buttons/Right", [](const In& i) { return i.steer > 0; }},
        {ControlScheme::TouchButtons, "Buttons/Handbrake", [](const In& i) { return i.handbrake; }},
        {ControlScheme::SteeringWheel, "Wheel/Gas", [](const In& i) { return i.throttle == 1; }},
        {ControlScheme::SteeringWheel, "Wheel/Brake", [](const In& i) { return i.brake == 1; }},
        {ControlScheme::Tilt, "Tilt/Gas", [](const In& i) { return i.throttle == 1; }},
        {ControlScheme::Tilt, "Tilt/Brake", [](const In& i) { return i.brake == 1; }},
    };
    const In& given = placed.get_component<drive::CarController>()->input();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        drive::settings().set_mobile_controller(c.scheme);
        // Half a second lets the steer from the previous row return to the centre, so the next
        // check starts from no input.
        h.tick(30);
        EXPECT_EQ(show(given), show(In{})) << "nothing held yet";
        script.down(script.centre_of(std::string("/Controls/") + c.button), 1);
        EXPECT_TRUE(c.gives(given)) << show(given);
        script.up(1);
    }
    // The wheel too: a quarter turn clockwise, from the top round to the right.
    drive::settings().set_mobile_controller(ControlScheme::SteeringWheel);
    h.tick(30);
    const glm::vec2 hub = script.centre_of("/Controls/Wheel/Wheel");
    for (int degrees = 90; degrees >= 0; degrees -= 15) {
        const float r = static_cast<float>(degrees) * kPi / 180;
        const glm::vec2 at = hub + 120.0f * glm::vec2(std::cos(r), std::sin(r));
        degrees == 90 ? script.down(at, 1) : script.move(at, 1);
    }
    h.tick(30);
    EXPECT_GT(given.steer, 0.1f) << show(given);
    script.up(1);
    // The scheme is a setting outside this test's harness, so it is put back to touch buttons by
    // hand.
    drive::settings().set_mobile_controller(ControlScheme::TouchButtons);
}

TEST_F(ParkingLot, TheControlsInUseAreLitWhetherKeysOrFingersWorkThem) {
    const char* controls_with_images[] = {"Buttons/Gas", "Buttons/Left", "Buttons/Brake",
                                          "Wheel/Wheel", "Wheel/Gas"};
    for (const char* c : controls_with_images)
        h.object(std::string("/Controls/") + c).add_component<engine::ui::Image>();
    const auto lit = [&](const char* c) {
        return h.component<engine::ui::Image>(std::string("/Controls/") + c).lit();
    };

    engine::input().set_key(Key::Up, true);
    engine::input().set_key(Key::A, true);
    h.tick();
    EXPECT_TRUE(lit("Buttons/Gas")) << "the gas key lights the gas pedal";
    EXPECT_TRUE(lit("Buttons/Left"));
    EXPECT_FALSE(lit("Buttons/Brake"));
    EXPECT_FALSE(lit("Wheel/Gas")) << "another scheme's pedal stays dark";
    engine::input().set_key(Key::Up, false);
    engine::input().set_key(Key::A, false);
    press("Buttons/Brake", 0);
    h.tick();
    EXPECT_FALSE(lit("Buttons/Gas"));
    EXPECT_TRUE(lit("Buttons/Brake")) << "a finger lights it too";
    script.up(0);

    use(ControlScheme::SteeringWheel);
    engine::input().set_key(Key::D, true);
    engine::input().set_key(Key::W, true);
    h.tick();
    EXPECT_TRUE(lit("Wheel/Wheel")) << "a steering key lights the wheel";
    EXPECT_TRUE(lit("Wheel/Gas"));
    EXPECT_FALSE(lit("Buttons/Left"));
    // D and W are still held and no tick follows, so disabling has to put the lights out itself.
    controls().set_enabled(false);
    for (const char* c : controls_with_images) EXPECT_FALSE(lit(c)) << c << " after disabling";
    engine::input().set_key(Key::D, false);
    engine::input().set_key(Key::W, false);
}
