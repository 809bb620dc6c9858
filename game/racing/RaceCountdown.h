// The start lights of a race, in words: while the race start's intro is up it counts 3, 2, 1 down
// to the opponent's release and holds the player's car on its handbrake, its controls off, so
// neither car jumps the start; at the release it shows "GO!" for a second and hands the car
// back. The search's own view (a still camera: no car stands in the scene yet for the chase
// camera to follow) is put away when the count starts. Depends on the race start and the
// vehicle package.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class RaceCountdown : public engine::Component {
public:
    // Seconds "GO!" stays up after the release.
    static constexpr double kGoSeconds = 1.0;

    engine::Ref<engine::Object> panel;
    engine::Ref<engine::ui::Text> label;
    // Optional.
    engine::Ref<engine::Object> search_view;

    template <class V>
    void describe(V& v) {
        v.field("search_view", search_view);
        v.field("panel", panel);
        v.required("panel");
        v.field("label", label);
        v.required("label");
    }

    void on_enable() override;
    void on_frame() override;

    // What the count shows `left` seconds of scaled time before the release: "3", "2", "1".
    static std::string count_at(double left);

private:
    // Holds the player's car or hands it back.
    static void hold_player(bool hold);

    enum class Phase { Waiting, Counting, Go, Done };
    Phase phase_ = Phase::Waiting;
    double since_ = 0;
};
