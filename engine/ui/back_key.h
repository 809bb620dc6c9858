// The back key (Escape on the desktop, the back button of a phone): clicks the first button of
// an authored list that a player could press now, so a screen's own back button, its close
// button or the pause button does what the back key means there. Depends on the input module
// and the button.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/ref.h"
#include "engine/ui/button.h"

namespace engine::ui {

// List the buttons topmost screen first: when the back key goes down, the first one that is
// active in the hierarchy, enabled and interactable is clicked, and nothing else; when
// something drawn over it takes a tap at its centre (an ad's panel), nothing is. A screen
// with none of its buttons listed ignores the key, and so does every screen while one of
// `ignore_while` is shown (a loading screen, a start screen over the level). One per scene.
class BackKey : public Component {
public:
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<Object>> ignore_while;

    template <class V>
    void describe(V& v) {
        v.field("buttons", buttons);
        v.field("ignore_while", ignore_while);
    }

    void on_frame() override;
    // The button the back key would click now, or nullptr.
    Button* target() const;
};

}  // namespace engine::ui
