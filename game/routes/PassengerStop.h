// The stop volume at a drop: a passenger reaching it ends the drop of a passenger level.
#pragma once

#include "engine/component.h"

class PassengerStop : public engine::Component {
public:
    void on_trigger_enter(engine::Collider& other) override;
};

// A component whose handlers are empty; it has no behaviour.
class passangerMove : public engine::Component {};
