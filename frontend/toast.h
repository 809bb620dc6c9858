// A short message over the menu that goes away by itself ("Not enough coins"), for actions that
// would otherwise seem to do nothing. Depends on the component core and the UI text.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/text.h"

namespace engine {
class World;
}

// Sits on an object that stays active; shows `panel` with the message for `seconds` of real
// time, so it also goes away while the game is paused. A new message replaces the one on show.
class Toast : public engine::Component {
public:
    engine::Ref<engine::Object> panel;
    engine::Ref<engine::ui::Text> message;
    float seconds = 2;

    template <class V>
    void describe(V& v) {
        v.field("panel", panel);
        v.required("panel");
        v.field("message", message);
        v.required("message");
        v.field("seconds", seconds);
        v.method("Show", &Toast::Show);
    }

    void Show(std::string text);
    void on_frame() override;

private:
    double hide_at_ = -1;
};

namespace frontend {
// Logs the message and shows it on the scene's toast, when the scene has one.
void show_toast(engine::World& world, const std::string& text);
}  // namespace frontend
