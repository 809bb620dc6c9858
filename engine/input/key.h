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
    C,
};
QD_ENUM_NAMES(Key, "Up", "Down", "Left", "Right", "W", "A", "S", "D", "Q", "E", "R", "F", "P", "M",
              "Space", "Escape", "Enter", "Backspace", "Tab", "Shift", "Control", "C")

inline constexpr std::size_t kKeyCount = enum_names(Key{}).size();
static_assert(static_cast<std::size_t>(Key::C) + 1 == kKeyCount, "every key has a name");

}  // namespace engine
