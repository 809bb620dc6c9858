/*
 * Carries out UI bindings by calling a named method on a component of the target object. A list is
 * run in order, each binding through the world's guarded call with a label naming the event and
 * method.
 */
#include "engine/ui/binding.h"

#include <stdexcept>

#include "engine/object.h"
#include "engine/world.h"

namespace engine::ui {

void run_binding(const ButtonBinding& binding, const MethodArg& fallback) {
    // Only an unset argument takes the fallback; a bound 0, false or empty string is still passed
    // as it is.
    const MethodArg& arg =
        std::holds_alternative<std::monostate>(binding.argument) ? fallback : binding.argument;
    Object& target = binding.target.require();
    for (const auto& c : target.components()) {
        if (!binding.component.empty() && c->type_name() != binding.component) continue;
        // A false result means this component did not take the call, so without a component name
        // the first one that accepts wins.
        if (c->call(binding.method, arg)) return;
        // A named component gets one try: a second of the same type is not asked.
        if (!binding.component.empty()) break;
    }
    throw std::invalid_argument(
        "\"" + target.path() + "\" has no " +
        (binding.component.empty() ? "component" : "'" + binding.component + "'") +
        " with a method '" + binding.method + "'");
}

void run_bindings(const Component& owner, std::string_view event,
                  const std::vector<ButtonBinding>& bindings, const MethodArg& fallback) {
    // Copied: a binding may change the owner's own bindings.
    const std::vector<ButtonBinding> copy = bindings;
    for (const auto& binding : copy)
        owner.world().guarded(owner, std::string(event) + " binding '" + binding.method + "'",
                              [&] { run_binding(binding, fallback); });
}

}  // namespace engine::ui
