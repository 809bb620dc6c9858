// The revive screen offered after a failure, and the label that shows a stored count.
#pragma once

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/scene_data_check.h"
#include "engine/ui/text.h"

// Both panels start hidden. revive_again swaps the failure panel for the level's, deactivates the
// object carrying this component, brings the vehicle back at rest at the current respawn point and
// gives an expired timer 30 s; a timer with time left keeps it.
class riveve_ads : public engine::Component {
public:
    engine::Ref<engine::Object> fail_panel;
    engine::Ref<engine::Object> ingame_panel;

    template <class V>
    void describe(V& v) {
        v.field("fail_panel", fail_panel);
        v.field("ingame_panel", ingame_panel);
        v.method("revive_again", &riveve_ads::revive_again);
    }

    static void check_scene_data(const riveve_ads& revive, engine::SceneDataCheck& check) {
        check.require("fail_panel", revive.fail_panel);
        check.require("ingame_panel", revive.ingame_panel);
    }

    void on_start() override;
    void revive_again();
};

// Each enable makes the label the shared `instance` and refreshes its text, so among several
// labels the last one enabled holds the reference.
class show_value : public engine::Component {
public:
    enum class Values : std::int32_t { Coins = 0, Airstrike = 1 };

    static inline engine::Ref<show_value> instance;
    Values em_value = Values::Coins;
    engine::Ref<engine::ui::Text> text_value;

    template <class V>
    void describe(V& v) {
        v.field("em_value", em_value);
        v.field("text_value", text_value);
        v.method("calculate_values", &show_value::calculate_values);
        v.method("reward_complete", &show_value::reward_complete);
    }

    static void check_scene_data(const show_value& label, engine::SceneDataCheck& check) {
        check.require("text_value", label.text_value);
    }

    void on_enable() override;
    void calculate_values();
    // Shows the coin count whatever em_value says, so a label set to Airstrike reads coins until
    // its next calculate_values.
    void reward_complete();

private:
    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};

QD_ENUM_NAMES(show_value::Values, "Coins", "Airstrike")
