// Names for enum values in content files. An enum gets names by an overload of `enum_names`
// found by argument-dependent lookup, usually written with QD_ENUM_NAMES next to the enum:
//     enum class Scheme { Buttons, Wheel, Tilt };
//     QD_ENUM_NAMES(Scheme, "Buttons", "Wheel", "Tilt")
// Enums without names are read and written by number.
#pragma once

#include <array>
#include <string_view>

#define QD_ENUM_NAMES(Enum, ...)                               \
    [[maybe_unused]] inline constexpr auto enum_names(Enum) {  \
        return std::to_array<std::string_view>({__VA_ARGS__}); \
    }

namespace engine {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    enum_names(e);
};

}  // namespace engine
