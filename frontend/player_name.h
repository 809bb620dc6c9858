// Cleans a typed or pasted player name before it is stored and shown beside the opponent.
// Depends on ICU for decoding and for where one visible character ends.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace frontend {

// Visible characters kept at most; the name has to fit its label on the opponent screen.
inline constexpr std::size_t kPlayerNameLimit = 20;

// Valid UTF-8 with no control characters: invalid bytes are dropped, tabs and line breaks become
// spaces, other controls and the bidirectional embeddings, overrides and isolates (which would
// reorder the text shown after the name) are removed; the left-to-right, right-to-left and
// Arabic letter marks stay, as a right-to-left name may need them. Spaces are collapsed and
// trimmed, and the result is cut after kPlayerNameLimit visible characters, never inside one.
std::string clean_player_name(std::string_view typed);

}  // namespace frontend
