// The vehicle showroom on the main menu's vehicle panel: browses vehicle numbers from 1, buys
// the shown one with the coins on the panel's label and stores the confirmed one in "gun_no".
// Depends on the stored keys, the lock component and the coin label.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/media/particle_system.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class weaponSelection : public engine::Component {
public:
    static inline engine::Ref<weaponSelection> instance;
    // Shows the menu's mode panel; set by the main menu, which owns that panel.
    static inline std::function<void()> show_mode_panel;

    std::vector<engine::Ref<engine::Object>> guns;
    int current_gun = 0;
    int temp = 0;
    engine::Ref<engine::ui::Text> coins_text;
    std::vector<engine::Ref<engine::Object>> players;
    std::vector<engine::Ref<engine::Object>> specsPanel;
    engine::Ref<engine::Object> playerParent;
    engine::Ref<engine::Object> envirnmentParent;
    engine::Ref<engine::ParticleSystem> particle;
    engine::Ref<engine::ParticleSystem> Spark;

    template <class V>
    void describe(V& v) {
        v.field("guns", guns);
        v.required("guns");
        v.field("current_gun", current_gun);
        v.field("temp", temp);
        v.field("coins_text", coins_text);
        v.required("coins_text");
        v.field("players", players);
        v.required("players");
        v.field("specsPanel", specsPanel);
        v.field("playerParent", playerParent);
        v.required("playerParent");
        v.field("envirnmentParent", envirnmentParent);
        v.required("envirnmentParent");
        v.field("particle", particle);
        v.required("particle");
        v.field("Spark", Spark);
        v.required("Spark");
        v.method("next_click", &weaponSelection::next_click);
        v.method("pre_click", &weaponSelection::pre_click);
        v.method("Next_btn_pressed", &weaponSelection::Next_btn_pressed);
        v.method("buy_gun", &weaponSelection::buy_gun);
        v.method("setValues", &weaponSelection::setValues);
        v.method("off_players", &weaponSelection::off_players);
        v.method("active_gun", &weaponSelection::active_gun);
        v.method("Particle_Play", &weaponSelection::Particle_Play);
        v.method("off_playerEnvirnmentParent", &weaponSelection::off_playerEnvirnmentParent);
        v.method("on_playerEnvirnmentParent", &weaponSelection::on_playerEnvirnmentParent);
    }

    void on_enable() override;
    void next_click();
    void pre_click();
    void Next_btn_pressed();
    // `price` is the path of the price label bound to the buy button.
    void buy_gun(std::string price);
    void setValues();
    void off_players();
    void active_gun();
    void Particle_Play();
    void off_playerEnvirnmentParent();
    void on_playerEnvirnmentParent();

private:
    void show_step(double effect_delay);

    static inline const engine::ProcessReset reset_{[] {
        instance = nullptr;
        show_mode_panel = nullptr;
    }};
};
