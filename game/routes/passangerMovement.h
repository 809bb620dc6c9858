// The passenger mover on each passenger character: walks toward up to three target spots on
// real time, so passengers keep walking while the game is paused.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"

class passangerMovement : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> bag;
    engine::Ref<engine::Object> target;
    engine::Ref<engine::Object> target1;
    engine::Ref<engine::Object> target2;
    float movementSpeed = 2;
    static inline engine::Ref<passangerMovement> instance;
    bool ismoving = false;
    bool isReciever = false;
    int temp = 0;

    template <class V>
    void describe(V& v) {
        v.field("bag", bag);
        v.field("target", target);
        v.field("target1", target1);
        v.field("target2", target2);
        v.field("movementSpeed", movementSpeed);
        v.field("ismoving", ismoving);
        v.field("isReciever", isReciever);
        v.field("temp", temp);
    }

    void on_enable() override;
    void on_frame() override;

private:
    // Turns to face the spot and covers `fraction` of the way there: an exponential approach
    // that slows near the spot and never overshoots.
    void approach(const engine::Object& spot, float fraction);

    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
