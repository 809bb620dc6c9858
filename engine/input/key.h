// The keyboard keys the game reads, with their names for content and logs.
#pragma once

#include <cstddef>

#include "engine/enum_names.h"

namespace engine {

enum class Key {
    Up,
    Down,
    Left,
    Right,
    W,
    A,
    S,
    D,
    Q,
    E,
    R,
    F,
    P,
    M,
    Space,
    Escape,
    Enter,
    Backspace,
    Tab,
    Shift,
    Control,
    // The view toggle.
    C,
    // Desktop keys: the statistics overlay, fullscreen.
    F3,
    F11,
};
QD_ENUM_NAMES(Key, "Up", "Down", "Left", "Right", "W", "A", "S", "D", "Q", "E", "R", "F", "P", "M",
              "Space", "Escape", "Enter", "Backspace", "Tab", "Shift", "Control", "C", "F3", "F11")

inline constexpr std::size_t kKeyCount = enum_names(Key{}).size();
static_assert(static_cast<std::size_t>(Key::F11) + 1 == kKeyCount, "every key has a name");

}  // namespace engine
