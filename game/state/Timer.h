// The level timer: counts the level's seconds down on game time, shows them, and tells the
// mode's HUD once when the time runs out. A won level's timer stands still.
#pragma once

#include "engine/component.h"
#include "engine/media/animator.h"
#include "engine/process_state.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class Timer : public engine::Component {
public:
    static inline engine::Ref<Timer> instance;

    float StartTime = 0;
    float addTime = 0;
    engine::Ref<engine::ui::Text> timerText;

    template <class V>
    void describe(V& v) {
        v.field("StartTime", StartTime);
        v.field("addTime", addTime);
        v.field("timerText", timerText);
    }

    void on_enable() override;
    void on_start() override;
    void on_frame() override;
    void countdownTimer();

    // Called when the level is won or a delayed win is on its way (a complete route, a finish
    // point, a bay): the current timer stops, so a time-out can no longer fail a won level.
    static void stop_for_win();
    // Whether the current level's win is decided (on its way or shown): nothing is left to pause.
    static bool win_decided() { return instance && instance->stopped_for_win_; }

private:
    engine::Ref<engine::Animator> anime;
    // Set once the time-out is reported; cleared when the time is above 0 again, so a level
    // that gains time and runs out again is reported again, but never every frame.
    bool reported_ = false;
    bool stopped_for_win_ = false;

    static inline const engine::ProcessReset reset_{[] { instance = nullptr; }};
};
