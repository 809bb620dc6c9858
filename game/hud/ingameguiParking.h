// A second level HUD for modes 1 and 4 with its own `instance`: its unlock count is
// "unlock_level", and pausing also silences the vehicle.
#pragma once

#include "engine/process_state.h"
#include "game/hud/LevelHud.h"

class ingameguiParking : public LevelHud {
public:
    static inline engine::Ref<ingameguiParking> instance;

    template <class V>
    void describe(V& v) {
        describe_level_hud<ingameguiParking>(v, true);
    }

    void paused_btn_pressed() override;
    void resume_btn_pressed() override;
    void next_btn_pressed() override;
    void set_value() override;

protected:
    void publish() override { instance = this; }

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
