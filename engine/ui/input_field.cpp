/*
 * Edits a UTF-8 string frame by frame between begin_edit and end_edit, cutting it at character
 * boundaries.
 */
#include "engine/ui/input_field.h"

#include "engine/input/input.h"
#include "engine/world.h"

namespace engine::ui {

namespace {
bool is_continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The byte length of the first `count` UTF-8 characters of `s` (all of it when shorter).
std::size_t prefix_bytes(const std::string& s, std::size_t count) {
    std::size_t chars = 0;
    // Counts lead bytes and stops at the one that starts character count + 1. For "aéb" and a
    // count of 2, é fills bytes 1 and 2, so the cut falls at byte 3, before b.
    for (std::size_t i = 0; i < s.size(); ++i)
        if (!is_continuation(s[i]) && chars++ == count) return i;
    return s.size();
}
}  // namespace

void InputField::clip() {
    if (character_limit > 0) text_.resize(prefix_bytes(text_, character_limit));
}

void InputField::set_text(std::string text) {
    text_ = std::move(text);
    clip();
}

bool InputField::begin_edit() {
    if (!interactable || !is_active_and_enabled()) return false;
    editing_ = true;
    return true;
}

void InputField::end_edit() {
    if (!editing_) return;
    // Cleared before the callbacks, so one that calls end_edit again returns at once.
    editing_ = false;
    // A copy, so a binding that calls set_text does not change what the listeners receive.
    const std::string text = text_;
    run_bindings(*this, "end-edit", on_end_edit, MethodArg(text));
    world().guarded(*this, "end-edit listener", [&] { end_edit_listeners_.emit(text); });
}

void InputField::on_frame() {
    if (!editing_ || !interactable) return;
    const Input& in = input();
    if (!in.typed_text().empty()) {
        text_ += in.typed_text();
        clip();
    }
    if (in.key_pressed(Key::Backspace) && !text_.empty()) {
        std::size_t end = text_.size() - 1;
        while (end > 0 && is_continuation(text_[end])) --end;
        text_.resize(end);
    }
    // Enter comes last, so text typed in the same frame is part of what is handed over.
    if (in.key_pressed(Key::Enter)) end_edit();
}

}  // namespace engine::ui
