// Scene wiring for the menu: a button's own panel switch, for the screens whose opening and
// closing the menu's handlers leave to the scene (the level screens of modes 1 and 3, the racing
// panel, the profile and controls panels, the tabs of mode 1). Depends on the component core.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

class PanelSwitch : public engine::Component {
public:
    // Shown and hidden by `switch_panels`, after `delay` seconds of game time when it is above 0
    // (so a screen can open together with the menu's own timed openers).
    std::vector<engine::Ref<engine::Object>> show_panels;
    std::vector<engine::Ref<engine::Object>> hide_panels;
    float delay = 0;

    template <class V>
    void describe(V& v) {
        v.field("show_panels", show_panels);
        v.field("hide_panels", hide_panels);
        v.field("delay", delay);
        v.method("switch_panels", &PanelSwitch::switch_panels);
        v.method("switch_now", &PanelSwitch::switch_now);
    }

    void switch_panels();
    // Hides first, so a panel listed in both ends up shown.
    void switch_now();
};
