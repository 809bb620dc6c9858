// The game's entry point into the ad mediation library: a persistent starter that, 0.2 s after
// it is enabled, revokes consent on the mediation core, initializes it and loads ads, and that
// forwards the menus' and HUDs' interstitial and banner requests. Every entry point tests that
// a core exists. Depends on the mediation core.
#pragma once

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"

class ads_starter : public engine::Component {
public:
    // The live starter; a second starter (its scene loaded again) removes its own object.
    static inline engine::Ref<ads_starter> instance;

    template <class V>
    void describe(V& v) {
        v.method("inilization", &ads_starter::inilization);
        v.method("show_intersitial", &ads_starter::show_intersitial);
        v.method("show_banner", &ads_starter::show_banner);
        v.method("hide_banner", &ads_starter::hide_banner);
    }

    void on_enable() override;
    void inilization();
    void show_intersitial(int index);
    void show_banner(int index);
    void hide_banner();

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
