#include "engine/ui/button.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/type_registry.h"
#include "engine/world.h"

namespace engine::ui {

bool Button::click() {
    if (!interactable || !is_active_and_enabled()) return false;
    // Copied: a binding may change this button's own bindings.
    const std::vector<ButtonBinding> bindings = on_click;
    for (const auto& binding : bindings)
        world().guarded(*this, "click binding '" + binding.method + "'",
                        [&] { run_binding(binding); });
    world().guarded(*this, "click listener", [&] { listeners_.emit(); });
    return true;
}

void Button::run_binding(const ButtonBinding& binding) {
    Object& target = binding.target.require();
    for (const auto& c : target.components()) {
        if (!binding.component.empty() && c->type_name() != binding.component) continue;
        if (c->call(binding.method, binding.argument)) return;
        if (!binding.component.empty()) break;
    }
    throw std::invalid_argument(
        "\"" + target.path() + "\" has no " +
        (binding.component.empty() ? "component" : "'" + binding.component + "'") +
        " with a method '" + binding.method + "'");
}

}  // namespace engine::ui
