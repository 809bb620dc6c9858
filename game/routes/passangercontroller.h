// A route point: a trigger volume that is a pickup, drop or finish point of the level, with the
// spots where passengers stand and go. Entering it with the vehicle runs that point's step.
#pragma once

#include "engine/component.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_data_check.h"

// One passenger-level leg, from the trigger at a pickup point to the win, as the frames see it.
// Each frame runs physics steps (trigger contacts), frame hooks, timed calls, then routines.
//
// | when                       | who (hook or timed call)             | what happens              |
// |----------------------------|--------------------------------------|---------------------------|
// | frame P, physics step      | passangercontroller.on_trigger_enter | GameTime hidden (the      |
// |                            | -> pickup_step                       | timer on it stops), fade, |
// |                            |                                      | vehicle held, HUD control |
// |                            |                                      | 0 hidden, passengers      |
// |                            |                                      | aimed at the vehicle's    |
// |                            |                                      | Target spots              |
// | frame P, same step         | LevelHandle.set_all_picksupPoints    | counter + 1, next point   |
// |                            |                                      | shown, this one hidden    |
// | frames P+1 ...             | passangerMovement.on_frame           | passengers walk on real   |
// |                            |                                      | time, even paused         |
// | frame B, physics step      | PassengrPath.on_trigger_enter        | passengers hidden,        |
// |                            |                                      | vehicle free, GameTime    |
// |                            |                                      | and control shown, timer  |
// |                            |                                      | + 30 s                    |
// | B + 2 s real, routine      | PassengrPath boarding routine        | completefade              |
// | frame D, physics step      | passangercontroller.on_trigger_enter | GameTime hidden, vehicle  |
// |                            | -> drop_step                         | held, passengers walk     |
// |                            |                                      | from the vehicle to the   |
// |                            |                                      | drop spots, timer + 30 s  |
// | D + 1 s real, routine      | passangercontroller drop routine     | chosen passenger tagged   |
// |                            |                                      | "Passenger",              |
// |                            |                                      | completefade,             |
// |                            |                                      | ShowCallPanel in 3 s      |
// | D + 4 s game, timed call   | passangercontroller.ShowCallPanel    | call panel by the route   |
// |                            |                                      | counter                   |
// | frame S, physics step      | PassengerStop.on_trigger_enter ->    | passengers idle, vehicle  |
// |                            | LevelHandle.set_all_picksupPoints    | free; on the last point:  |
// |                            |                                      | vehicle held, timer       |
// |                            |                                      | stopped for the win,      |
// |                            |                                      | GameCompleted in 0.5 s    |
// | S + 0.5 s game, timed call | LevelHandle.GameCompleted            | win routine of the mode   |
// | S + 3.5 s game, routine    | LevelHandle win routine              | the HUD's Win_game:       |
// |                            |                                      | success panel             |
//
// A finish point instead holds the vehicle and calls its own GameCompleted 0.5 s later, which
// wins at once in modes 1 and 3.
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
