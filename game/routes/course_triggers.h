// The small course volumes of a level: the respawn checkpoint, the traffic stop sensor carried
// by a path-following traffic vehicle, and the door trigger.
#pragma once

#include "engine/component.h"
#include "engine/media/animator.h"
#include "engine/ref.h"

// Whatever passes through it makes it the vehicle's respawn point.
class CheckPoints : public engine::Component {
public:
    void on_trigger_enter(engine::Collider& other) override;
};

// While the player's vehicle is inside, the traffic vehicle carrying the sensor waits.
class stop_me : public engine::Component {
public:
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
};

// Opens a pair of animated doors when the vehicle's marker ("cube") arrives; they stay open.
class triger2 : public engine::Component {
public:
    template <class V>
    void describe(V& v) {
        v.field("myDoor", myDoor);
        v.required("myDoor");
        v.field("myDoorright", myDoorright);
        v.required("myDoorright");
    }

    void on_trigger_enter(engine::Collider& other) override;

private:
    engine::Ref<engine::Animator> myDoor;
    engine::Ref<engine::Animator> myDoorright;
};
