// The page controller of a level screen: opens the page that holds the highest unlocked level
// and cycles through pages 1 up to the last with its arrows.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"

class level_next_controller : public engine::Component {
public:
    std::vector<engine::Ref<engine::Object>> Panels;
    int level_in_panel = 0;
    int count = 1;
    int temp = 0;
    float value = 0;

    template <class V>
    void describe(V& v) {
        v.field("Panels", Panels);
        v.required("Panels");
        v.field("level_in_panel", level_in_panel);
        v.field("count", count);
        v.field("temp", temp);
        v.field("value", value);
        v.method("active_panel", &level_next_controller::active_panel);
        v.method("next_btn", &level_next_controller::next_btn);
        v.method("pre_btn", &level_next_controller::pre_btn);
    }

    void on_enable() override;
    void active_panel();
    void next_btn();
    void pre_btn();

private:
    void show_count(bool prev, bool next);
};
