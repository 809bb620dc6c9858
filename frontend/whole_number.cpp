/*
 * Parses a coin label strictly: the whole text must be digits that fit an int.
 */
#include "frontend/whole_number.h"

#include <charconv>

namespace frontend {

std::optional<int> coin_amount(std::string_view text) {
    // `from_chars` accepts a leading minus, so the first character is checked separately.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12a" parses as 12 but stops before the end, so it gives nothing.
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace frontend
