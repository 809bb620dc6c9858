// The parking bays, end zones, extra-time stops and camera volumes of the parking levels. Each
// reacts only to trigger contact.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/routine.h"

// The bay of the day parking scene: reaching it wins through `ingamegui` after 5 s of real time.
class Parklevels : public engine::Component {
public:
    static inline engine::Ref<Parklevels> instance;
    engine::Ref<engine::Object> cutscence;

    template <class V>
    void describe(V& v) {
        v.field("cutscence", cutscence);
        v.required("cutscence");
    }

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    engine::Routine celebrate();
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

// The bay of the night parking scene: wins through `ingameguiParking` after 5 s of real time.
class ParkingNightLevel : public engine::Component {
public:
    static inline engine::Ref<ParkingNightLevel> instance;
    engine::Ref<engine::Object> cam;
    engine::Ref<engine::Object> particles;
    engine::Ref<engine::Object> arrow;

    template <class V>
    void describe(V& v) {
        v.field("cam", cam);
        v.required("cam");
        v.field("particles", particles);
        v.required("particles");
        v.field("arrow", arrow);
        v.required("arrow");
    }

    void on_enable() override;
    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    engine::Routine celebrate();
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

// A zone whose touch fails the level.
class ParkingLevelEnd : public engine::Component {
public:
    void on_trigger_enter(engine::Collider& other) override;
};

// A stop that freezes the vehicle and grants 20 s.
class Parking : public engine::Component {
public:
    static inline engine::Ref<Parking> instance;
    std::vector<engine::Ref<engine::Object>> passengers;
    engine::Ref<engine::Object> playerCar;

    template <class V>
    void describe(V& v) {
        v.field("passengers", passengers);
        v.field("playerCar", playerCar);
    }

    void on_enable() override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

// Shows a camera on the pick point while the vehicle's marker is inside.
class BusPark : public engine::Component {
public:
    engine::Ref<engine::Object> PickPointcamera;

    template <class V>
    void describe(V& v) {
        v.field("PickPointcamera", PickPointcamera);
        v.required("PickPointcamera");
    }

    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
};
