/*
 * A hold runs from pointer_down to let_go, and lifting a finger ends it only for the finger that
 * started it. click checks the button's state again, so a button made non-interactable while held
 * is released without clicking.
 */
#include "engine/ui/button.h"

#include "engine/world.h"

namespace engine::ui {

bool Button::click() {
    if (!interactable || !is_active_and_enabled()) return false;
    run_bindings(*this, "click", on_click);
    raise(listeners_, "click listener");
    return true;
}

bool Button::pointer_down(int finger_id) {
    if (held_ || !interactable || !is_active_and_enabled()) return false;
    held_ = true;
    finger_ = finger_id;
    raise(pressed_, "press listener");
    return true;
}

void Button::pointer_up(int finger_id, bool over) {
    if (!held_ || finger_ != finger_id) return;
    // Let go before clicking: a binding may disable this button, and on_disable then finds held_
    // already false, so the release listeners run once.
    let_go();
    if (over) click();
}

void Button::let_go() {
    held_ = false;
    raise(released_, "release listener");
}

void Button::raise(Signal<>& signal, std::string_view what) {
    World& w = world();
    signal.emit_each([&](auto&& call) { w.guarded(*this, what, call); });
}

void Button::on_disable() {
    if (held_) let_go();
}

}  // namespace engine::ui
