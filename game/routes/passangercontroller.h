// A route point: a trigger volume that is a pickup, drop or finish point of the level, with the
// spots where passengers stand and go. Entering it with the vehicle runs that point's step.
#pragma once

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_data_check.h"

class passangercontroller : public engine::Component {
public:
    static inline engine::Ref<passangercontroller> instance;

    bool pickup = false;
    bool dropup = false;
    bool finish = false;
    engine::Ref<engine::Object> dropposition;
    engine::Ref<engine::Object> dropposition1;
    engine::Ref<engine::Object> dropposition2;
    bool is_Time = false;

    template <class V>
    void describe(V& v) {
        v.field("pickup", pickup);
        v.field("dropup", dropup);
        v.field("finish", finish);
        v.field("dropposition", dropposition);
        v.field("dropposition1", dropposition1);
        v.field("dropposition2", dropposition2);
        v.field("is_Time", is_Time);
        v.method("GameCompleted", &passangercontroller::GameCompleted);
        v.method("ShowCallPanel", &passangercontroller::ShowCallPanel);
    }

    // A pickup point needs the spot where passengers wait; a drop point the three spots the
    // passengers walk to.
    static void check_scene_data(const passangercontroller& point, engine::SceneDataCheck& check) {
        if (point.pickup || point.dropup) check.require("dropposition", point.dropposition);
        if (!point.pickup && point.dropup) {
            check.require("dropposition1", point.dropposition1);
            check.require("dropposition2", point.dropposition2);
        }
    }

    void on_enable() override;
    void on_trigger_enter(engine::Collider& other) override;

    void GameCompleted();
    void ShowCallPanel();

private:
    void pickup_step(engine::Object& vehicle);
    void drop_step(engine::Object& vehicle);
    engine::Routine drop_routine();
    engine::Routine bag_wait();

    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
