// The finish line of a race: it tells whether the player or the computer-driven opponent
// crossed first, brings the crossing cars to a stop and, 4 s after the player's crossing,
// reports the race won or lost to the racing HUD, once.
#pragma once

#include "engine/component.h"
#include "engine/media/camera.h"
#include "engine/ref.h"
#include "engine/routine.h"

class FinishTrigger : public engine::Component {
public:
    engine::Ref<engine::Object> particles;
    engine::Ref<engine::Camera> cam;
    bool isAI = false;
    // True while the player has not been beaten.
    bool isPlayer = false;

    template <class V>
    void describe(V& v) {
        // The effect and the camera it shows when the player crosses.
        v.field("particles", particles);
        v.required("particles");
        v.field("cam", cam);
        v.required("cam");
        v.field("isAI", isAI);
        v.field("isPlayer", isPlayer);
        v.method("GameLose", &FinishTrigger::GameLose);
        v.method("GameWin", &FinishTrigger::GameWin);
    }

    void on_enable() override;
    void on_trigger_enter(engine::Collider& other) override;

    void GameLose();

private:
    void GameWin();
    void opponent_crossed(engine::Object& opponent);
    void player_crossed(engine::Object& vehicle);
    engine::Routine stop_player(engine::Ref<engine::Object> vehicle);
    // Whether this call is the one that reports the race: the player's crossing was 4 s ago
    // and nothing was reported yet.
    bool result_due() const;
    // Hides the chosen vehicle's sound object and the vehicle.
    static void hide_vehicle();

    bool Fail = false;
    engine::Ref<engine::Object> Ai;
    // Game time at which the result of the player's first crossing is due; below 0 before it.
    double result_at_ = -1;
    bool reported_ = false;
};
