// A clickable button: authored click bindings (target object, optional component type, method
// and argument) plus listeners added at run time, and a held state for buttons kept pressed
// (pedals). Depends on the component and reflection core.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/signal.h"
#include "engine/ui/binding.h"

namespace engine::ui {

class PointerRouter;

// A finger that goes down on the button holds it until that finger is lifted; lifted over the
// button's Rect, it clicks. While held, other fingers on it are swallowed. Deactivating the
// button lets go of it (the release listeners run, no click).
//
// A press to a click, frame by frame (all of it in World::tick's frame_started, after the
// input has read the platform's touches, before physics):
//
//   frame  the finger     what runs
//   N      goes down      PointerRouter::route -> finger_down: the topmost button under it
//                         takes the finger (pointer_down): held, `pressed` listeners
//   N+1..  stays down     nothing: the button stays held (moving off it keeps the hold)
//   M      is lifted      finger_up -> pointer_up: let_go (`released` listeners), then, when
//                         lifted over the Rect, click(): the on_click bindings in order, each
//                         calling its method at once, then the click listeners; each binding
//                         and each listener a guarded call of its own
//   M      (later on)     a copy made by any of them is created and enabled at once
//   M+1    -              ... and starts and runs its first on_frame
//   >M     -              a binding's call_later("Name", s) runs in the timed-call phase of
//                         the first later frame whose game time reaches s (M+1 for s = 0)
//
// Harness::press calls click() directly, between frames.
class Button : public Component {
public:
    bool interactable = true;
    std::vector<ButtonBinding> on_click;

    template <class V>
    void describe(V& v) {
        v.field("interactable", interactable);
        v.field("on_click", on_click);
    }

    Signal<>::Id add_listener(std::function<void()> listener) {
        return listeners_.connect(std::move(listener));
    }
    void remove_listener(Signal<>::Id id) { listeners_.disconnect(id); }
    void remove_all_listeners() { listeners_.clear(); }

    // Runs the bindings in order, then the listeners; false (and nothing runs) when the button
    // is not interactable or not active and enabled.
    bool click();

    bool is_held() const { return held_; }
    // Raised when a finger takes hold of the button and when it lets go.
    Signal<>& pressed() { return pressed_; }
    Signal<>& released() { return released_; }

    void on_disable() override;

private:
    friend class PointerRouter;
    // False when the button cannot take the finger (already held, not interactable).
    bool pointer_down(int finger_id);
    void pointer_up(int finger_id, bool over);
    void let_go();
    // Each listener is a guarded call of its own, so one that throws leaves the rest to run.
    void raise(Signal<>& signal, std::string_view what);

    Signal<> listeners_;
    Signal<> pressed_;
    Signal<> released_;
    int finger_ = 0;
    bool held_ = false;
};

}  // namespace engine::ui
