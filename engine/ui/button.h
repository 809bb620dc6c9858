// A clickable button: authored click bindings (target object, optional component type, method
// and argument) plus listeners added at run time. Depends on the component and reflection core.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/method_arg.h"
#include "engine/ref.h"
#include "engine/signal.h"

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

private:
    void run_binding(const ButtonBinding& binding);
    Signal<> listeners_;
};

}  // namespace engine::ui
