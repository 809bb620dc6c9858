// The level HUD of the second parking mode (mode 1) and the parking mode (mode 4). It sits on
// the object tagged "ingamegui".
#pragma once

#include "engine/process_state.h"
#include "game/hud/LevelHud.h"

class ingamegui : public LevelHud {
public:
    static inline engine::Ref<ingamegui> instance;

    template <class V>
    void describe(V& v) {
        describe_level_hud<ingamegui>(v, true);
    }

    void next_btn_pressed() override;
    void set_value() override;

protected:
    void publish() override { instance = this; }

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
