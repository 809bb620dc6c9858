// The level HUD of the snow mode (mode 3): its unlock count is "snowunlock_level", its events
// are "M3_LevelWin" and "M3_LevelFailed", and home goes through the loading panel's own target.
#pragma once

#include "engine/process_state.h"
#include "game/hud/LevelHud.h"

class snowingamegui : public LevelHud {
public:
    static inline engine::Ref<snowingamegui> instance;

    template <class V>
    void describe(V& v) {
        describe_level_hud<snowingamegui>(v, false);
    }

    void paused_btn_pressed() override;
    void resume_btn_pressed() override;
    void home_btn_pressed() override;
    void next_btn_pressed() override;
    void set_value() override;

protected:
    void publish() override { instance = this; }
    void report(Moment moment) override;

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
