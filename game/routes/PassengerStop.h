// The stop volume at a drop: a passenger reaching it ends the drop of a passenger level. A
// passenger marked while it already stands inside counts too (the car was held near the
// spots): it would never enter, and the car would stay held for good.
#pragma once

#include "engine/component.h"

class PassengerStop : public engine::Component {
public:
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_stay(engine::Collider& other) override;

private:
    void reached(engine::Collider& other);
};

// A component whose handlers are empty; it has no behaviour.
class passangerMove : public engine::Component {};
