// The boarding volume on the player's vehicle: a passenger walking into it has boarded (or, in
// a bag level, has handed a bag in or taken it back). It frees the vehicle and adds 30 s.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/routine.h"

class PassengrPath : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> bags;
    static inline engine::Ref<PassengrPath> instance;

    template <class V>
    void describe(V& v) {
        v.field("bags", bags);
    }

    void on_enable() override;
    void on_trigger_enter(engine::Collider& other) override;

private:
    engine::Routine boarding_routine(engine::Ref<engine::Object> passenger, bool bag_level);

    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
