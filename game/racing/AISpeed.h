// A speed volume on a race track: the opponent entering it gets a new maximum speed, which
// stays until another volume changes it.
#pragma once

#include <string>

#include "engine/component.h"

class AISpeed : public engine::Component {
public:
    // km/h, the computer driver's unit; 0 stops the opponent.
    float Speed = 0;

    template <class V>
    void describe(V& v) {
        v.field("Speed", Speed);
        v.check("Speed", [this] { return speed_problem(); });
    }

    void on_trigger_enter(engine::Collider& other) override;

    std::string speed_problem() const;
};
