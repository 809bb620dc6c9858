/*
 * Makes the UI types known by name and hooks touch routing into worlds. Extensions reach only
 * worlds made afterwards, so this has to run before the World that needs routing.
 */
#include "engine/ui/ui_components.h"

#include "engine/input/input_components.h"
#include "engine/reflect.h"
#include "engine/ui/back_key.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace engine::ui {

void register_components() {
    register_component<Rect>("Rect");
    register_component<Image>("Image");
    register_component<Text>("Text");
    register_component<Button>("Button");
    register_component<InputField>("InputField");
    register_component<BackKey>("BackKey");

    // The extension list is process-wide: adding it twice would route every touch twice per frame.
    static bool extended = false;
    if (extended) return;
    extended = true;
    // Routing reads this frame's touches: the input's extension must connect first.
    input_module::register_components();
    World::add_extension([](World& world) {
        // The slot lives as long as its world and outlasts the signal, so the captured reference
        // stays valid.
        PointerRouter& router = world.slot<PointerRouter>();
        world.frame_started().connect([&router] { router.route(); });
    });
}

}  // namespace engine::ui
