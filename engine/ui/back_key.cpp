#include "engine/ui/back_key.h"

#include "engine/input/input.h"
#include "engine/object.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"

namespace engine::ui {

Button* BackKey::target() const {
    for (const Ref<Object>& screen : ignore_while)
        if (screen && screen->active_in_hierarchy()) return nullptr;
    for (const Ref<Button>& button : buttons) {
        if (!button || !button->interactable || !button->is_active_and_enabled() ||
            !button->object().active_in_hierarchy())
            continue;
        // Under a panel shown over the scene (an ad, a screen's shade) the player could not
        // press it either, and neither can the back key.
        const Rect* rect = button->object().get_component<Rect>();
        if (rect && pointer_target(world(), rect->screen_rect().centre()) != button.get())
            return nullptr;
        return button.get();
    }
    return nullptr;
}

void BackKey::on_frame() {
    if (!input().key_pressed(Key::Escape)) return;
    if (Button* button = target()) button->click();
}

}  // namespace engine::ui
