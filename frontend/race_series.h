// The racing panel's view of the series: the race to play next ("Race 4 of 15") while races are
// left, and once the fifteenth is won (the racing HUD's next then stores 16) a race picker, so
// the series can be raced again from any race: a race button stores its race in "race_level"
// and the panel's loader starts the racing scene, whose HUD goes on from there race by race.
// Depends on the stored keys and the mode table.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"
#include "game/state/modes.h"

class RaceSeries : public engine::Component {
public:
    static constexpr int kRaces = game::mode_row(2).levels;

    // Shown while races are left (the next race's start), and once the series is done.
    engine::Ref<engine::Object> next_race;
    engine::Ref<engine::Object> picker;
    // "Race 4 of 15", or what the series is once it is done.
    engine::Ref<engine::ui::Text> status;

    template <class V>
    void describe(V& v) {
        v.field("next_race", next_race);
        v.required("next_race");
        v.field("picker", picker);
        v.required("picker");
        v.field("status", status);
        v.required("status");
        v.method("race_btn_pressed", &RaceSeries::race_btn_pressed);
    }

    void on_enable() override;
    // A race button of the picker: the series goes on from `race`.
    void race_btn_pressed(int race);

    // Whether every race of the series has been won and continued from ("race_level" past 15).
    static bool series_done();
};
