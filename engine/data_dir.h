// Where the game keeps the player's own files (settings, saves) on this machine.
// Depends on the process environment (QUARRY_DASH_DATA_DIR, XDG_DATA_HOME, HOME) only.
#pragma once

#include <filesystem>
#include <optional>

namespace engine {

inline constexpr const char* kSettingsFileName = "settings.db";

// First match wins: the command-line flag, $QUARRY_DASH_DATA_DIR, $XDG_DATA_HOME/quarry-dash
// (only when absolute), $HOME/.local/share/quarry-dash. An empty flag or an empty
// QUARRY_DASH_DATA_DIR is refused; an empty or relative XDG_DATA_HOME is ignored, as the base
// directory convention says; without HOME (or with an empty one) the account's home directory
// is used. Throws std::runtime_error, naming what was wrong, when no directory results.
std::filesystem::path resolve_data_dir(std::optional<std::filesystem::path> flag);

}  // namespace engine
