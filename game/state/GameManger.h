// The win status and the chosen vehicle number, class-wide. Its component finds the level HUD
// when it first runs; `win` (bound in scenes) shows the result through the HUD's score step.
#pragma once

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"

class ingamegui;

class GameManger : public engine::Component {
public:
    static inline bool is_success = false;
    static inline bool is_fail = false;
    static inline engine::Ref<ingamegui> gui_script;
    static inline bool gamestatus = false;
    static inline int gun_no = 1;
    static inline bool is_font = false;
    static inline bool is_back = false;

    template <class V>
    void describe(V& v) {
        v.method("win", &GameManger::win);
    }

    void on_start() override;
    void win();
    static void poin_calculate();

    static void reset_statics();

private:
    static inline const engine::ProcessReset reset_{[] { reset_statics(); }};
};
