// The level layout of a level template: the vehicle's start position, the passengers and the
// route of pickup, drop and finish points, advanced one point at a time until the level is won.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "game/state/mode_huds.h"

class LevelHandle : public engine::Component {
public:
    static inline engine::Ref<LevelHandle> instance;

    engine::Ref<engine::Object> start_position;
    int counter = 0;
    std::vector<engine::Ref<engine::Object>> passangers;
    int no_of_passengers = 0;
    int no_of_Bags = 0;
    std::vector<engine::Ref<engine::Object>> picksanddroppoints;
    bool is_packages = false;
    int temp = 0;

    template <class V>
    void describe(V& v) {
        // The level start places the vehicle there, and the vehicle reset respawns it there.
        v.field("start_position", start_position);
        v.required("start_position");
        v.field("counter", counter);
        v.field("passangers", passangers);
        v.field("no_of_passengers", no_of_passengers);
        v.field("no_of_Bags", no_of_Bags);
        v.field("picksanddroppoints", picksanddroppoints);
        v.field("is_packages", is_packages);
        v.field("temp", temp);
        v.method("set_all_picksupPoints", &LevelHandle::set_all_picksupPoints);
        v.method("setpickupposition", &LevelHandle::setpickupposition);
        v.method("off_all_Passangers", &LevelHandle::off_all_Passangers);
        v.method("on_all_Passangers", &LevelHandle::on_all_Passangers);
        v.method("GameCompleted", &LevelHandle::GameCompleted);
    }

    void on_enable() override;
    void on_start() override;

    void set_all_picksupPoints();
    void setpickupposition();
    void off_all_Passangers();
    void on_all_Passangers();
    void GameCompleted();

private:
    void choose_passenger();
    engine::Routine win_after_delay(game::HudKind hud);

    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
