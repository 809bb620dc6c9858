// The game's one settings store, in the data directory. Opened on first use from the default
// data directory unless the app or a test chose one first; once chosen, only that directory is
// used, and a failed open stays failed.
// Depends on the settings store and data directory modules.
#pragma once

#include <filesystem>

#include "engine/settings_store.h"

namespace engine {

// The open store. When none is open it opens <data dir>/settings.db of the directory last given
// to open_settings, or of the default one when none was given. Throws StoreError when the file
// cannot be opened or is not an intact settings file, and again, with the same message, on
// every call after open_settings failed (never trying another directory).
SettingsStore& settings();
// Opens the store of this data directory (creating it), closing any open one. On failure it
// throws StoreError and settings() keeps reporting that failure.
SettingsStore& open_settings(const std::filesystem::path& data_dir);
// Closes the store; values already set are on disk. settings() reopens the same directory.
void close_settings();

}  // namespace engine
