// A one-line text field: a tap starts editing, typed text and Backspace change it, Enter or a
// tap elsewhere ends editing and runs the end-edit bindings and listeners. Depends on the
// component core and the input module.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/signal.h"
#include "engine/ui/binding.h"

namespace engine::ui {

class InputField : public Component {
public:
    // Shown while the text is empty.
    std::string placeholder;
    // Characters (not bytes) kept at most; 0 means no limit.
    unsigned character_limit = 0;
    bool interactable = true;
    // A binding without an argument is passed the text.
    std::vector<ButtonBinding> on_end_edit;

    template <class V>
    void describe(V& v) {
        v.field("text", text_, [this](std::string t) { set_text(std::move(t)); });
        v.field("placeholder", placeholder);
        v.field("character_limit", character_limit, [this](unsigned limit) {
            character_limit = limit;
            clip();
        });
        v.field("interactable", interactable);
        v.field("on_end_edit", on_end_edit);
    }

    const std::string& text() const { return text_; }
    // Cut to the character limit; runs no bindings.
    void set_text(std::string text);

    bool is_editing() const { return editing_; }
    // False when the field is not interactable or not active and enabled.
    bool begin_edit();
    // Stops editing and runs the end-edit bindings, then the listeners, with the text.
    void end_edit();
    Signal<const std::string&>::Id add_end_edit_listener(
        std::function<void(const std::string&)> listener) {
        return end_edit_listeners_.connect(std::move(listener));
    }
    void remove_end_edit_listener(Signal<const std::string&>::Id id) {
        end_edit_listeners_.disconnect(id);
    }

    // Takes this frame's typing while editing.
    void on_frame() override;
    // Stops editing without running anything.
    void on_disable() override { editing_ = false; }

private:
    void clip();

    std::string text_;
    Signal<const std::string&> end_edit_listeners_;
    bool editing_ = false;
};

}  // namespace engine::ui
