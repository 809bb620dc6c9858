// Shows "Level n" for the level being played.
#pragma once

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

class ShowLevelNo : public engine::Component {
public:
    // Must be set in scene data: on_start writes straight to it and does not search its own object
    // for a text, as Timer does.
    engine::Ref<engine::ui::Text> levelno;

    template <class V>
    void describe(V& v) {
        v.field("levelno", levelno);
        v.required("levelno");
    }

    void on_start() override;
};
