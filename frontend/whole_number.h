// Reads a label's text as a whole number of coins, as the screens' purchases need it.
#pragma once

#include <optional>
#include <string_view>

namespace frontend {

// The text as a whole number of at least 0; nothing for anything else (signs, spaces,
// fractions, digits beyond int range), so a purchase can stop rather than guess.
std::optional<int> coin_amount(std::string_view text);

}  // namespace frontend
