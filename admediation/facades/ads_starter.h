// The game's entry point into the ad mediation library. The library comes later; until then no
// ad starter is placed in any scene, and every caller tests `instance` before use. The requests
// it receives are counted, so a test that places one can see what the game asked for.
#pragma once

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"

class ads_starter : public engine::Component {
public:
    static inline engine::Ref<ads_starter> instance;

    void hide_banner() { ++banner_hides; }
    void show_banner(int) { ++banner_requests; }
    void show_intersitial(int) { ++interstitial_requests; }

    int banner_hides = 0;
    int banner_requests = 0;
    int interstitial_requests = 0;

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
