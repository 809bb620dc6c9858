// The boot scene: asks once for advertising consent, stores the answer and brings up the loading
// panel, whose loader opens the main menu.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

class preloading : public engine::Component {
public:
    engine::Ref<engine::Object> loading_panel;
    engine::Ref<engine::Object> gdpr_panel;

    template <class V>
    void describe(V& v) {
        v.field("loading_panel", loading_panel);
        v.required("loading_panel");
        v.field("gdpr_panel", gdpr_panel);
        v.required("gdpr_panel");
        v.method("start_loading", &preloading::start_loading);
        v.method("check_panel", &preloading::check_panel);
        v.method("gdpr_btn_yes_no", &preloading::gdpr_btn_yes_no);
        v.method("loading", &preloading::loading);
    }

    void on_enable() override;
    void start_loading();
    void check_panel();
    void gdpr_btn_yes_no(int n);
    void loading();
};
