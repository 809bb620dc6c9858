// The race's badge on the racing HUD: "Race 4 of 15", from the stored "race_level" as the race
// start reads it.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class RaceNumber : public engine::Component {
public:
    engine::Ref<engine::ui::Text> label;

    template <class V>
    void describe(V& v) {
        v.field("label", label);
        v.required("label");
    }

    void on_enable() override;
};
