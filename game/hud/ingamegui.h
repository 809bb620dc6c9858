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
        describe_panels(v);
        v.field("currentlevel", currentlevel);
        v.field("mode", mode);
        v.field("oncefailed", oncefailed);
        v.field("sceneNo", sceneNo);
        describe_handlers<ingamegui>(v);
        v.method("home1_btn_pressed", &ingamegui::home1_btn_pressed);
        v.method("Parkrestart_btn_pressed", &ingamegui::Parkrestart_btn_pressed);
        v.method("next_park_level", &ingamegui::next_park_level);
    }

    void next_btn_pressed() override;
    void next_park_level();
    void set_value() override;

protected:
    void publish() override { instance = this; }
    void report(Moment moment) override;

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
