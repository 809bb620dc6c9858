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
        describe_panels(v);
        v.field("currentlevel", currentlevel);
        v.field("mode", mode);
        v.field("oncefailed", oncefailed);
        v.field("sceneNo", sceneNo);
        describe_handlers<ingameguiParking>(v);
        v.method("home1_btn_pressed", &ingameguiParking::home1_btn_pressed);
        v.method("Parkrestart_btn_pressed", &ingameguiParking::Parkrestart_btn_pressed);
        v.method("next_park_level", &ingameguiParking::next_park_level);
    }

    void paused_btn_pressed() override;
    void resume_btn_pressed() override;
    void next_btn_pressed() override;
    void next_park_level();
    void set_value() override;

protected:
    void publish() override { instance = this; }
    void report(Moment moment) override;

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
