// An authored call by name: a target object, optionally a component type, a method and an
// optional argument. Buttons run them when clicked, text fields when editing ends.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/method_arg.h"
#include "engine/ref.h"

namespace engine {
class Component;
}

namespace engine::ui {

struct ButtonBinding {
    Ref<Object> target;
    // The component type to call; empty calls the first component that has the method.
    std::string component;
    std::string method;
    MethodArg argument;

    template <class V>
    void describe(V& v) {
        v.field("target", target);
        v.field("component", component);
        v.field("method", method);
        v.field("argument", argument);
    }
};

// Calls the binding's method with its argument, or with `fallback` when it has none; throws
// when the target is gone or has no such method.
void run_binding(const ButtonBinding& binding, const MethodArg& fallback = {});

// Runs each binding in order as a hook of `owner` named "<event> binding '<method>'": a failing
// one is logged and the rest still run.
void run_bindings(const Component& owner, std::string_view event,
                  const std::vector<ButtonBinding>& bindings, const MethodArg& fallback = {});

}  // namespace engine::ui
