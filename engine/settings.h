// The game's one settings store, in the data directory. Opened on first use from the default
// data directory unless the app or a test opened it somewhere else first.
// Depends on the settings store and data directory modules.
#pragma once

#include <filesystem>

#include "engine/settings_store.h"

namespace engine {

// The open store; opens <data dir>/settings.db on first use. Throws StoreError when the file
// cannot be opened or is not an intact settings file.
SettingsStore& settings();
// Opens the store of this data directory (creating it), closing any open one.
SettingsStore& open_settings(const std::filesystem::path& data_dir);
// Closes the store; values already set are on disk.
void close_settings();

}  // namespace engine
