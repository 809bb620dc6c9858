// A panel's back action: closes its own panel, after the closing animation when it has one,
// and reopens the panel the player came from. Depends on the component core and the animator.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"

class nec_selection : public engine::Component {
public:
    engine::Ref<engine::Object> pre_panel;

    template <class V>
    void describe(V& v) {
        v.field("pre_panel", pre_panel);
        v.method("set_panel", &nec_selection::set_panel);
        v.method("nec_back_pressed", &nec_selection::nec_back_pressed);
        v.method("back_style_pressed", &nec_selection::back_style_pressed);
    }

    void set_panel(engine::Ref<engine::Object> panel) { pre_panel = panel; }
    void nec_back_pressed();
    void back_style_pressed();
};
