#include "engine/settings.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/data_dir.h"
#include "engine/process_state.h"

namespace engine {

namespace {

struct OpenState {
    std::unique_ptr<SettingsStore> store;
    // The directory chosen by the last open_settings; a closed store reopens there.
    std::optional<std::filesystem::path> data_dir;
    // Why that open failed. It stays the answer until a store is opened again: falling back to
    // another directory would write where the player did not choose.
    std::optional<std::string> failure;
};

OpenState& state() {
    static OpenState open;
    return open;
}

// A relaunch starts as a fresh process: nothing chosen, nothing failed. The file's contents are
// already on disk.
const ProcessReset reset_settings{[] { state() = OpenState{}; }};

}  // namespace

SettingsStore& settings() {
    OpenState& open = state();
    if (open.store) return *open.store;
    if (open.failure) throw StoreError(*open.failure);
    return open_settings(open.data_dir ? *open.data_dir : resolve_data_dir(std::nullopt));
}

SettingsStore& open_settings(const std::filesystem::path& data_dir) {
    OpenState& open = state();
    open.store.reset();
    open.data_dir = data_dir;
    open.failure.reset();
    try {
        open.store = std::make_unique<SettingsStore>(data_dir / kSettingsFileName);
    } catch (const StoreError& error) {
        open.failure = error.what();
        throw;
    }
    return *open.store;
}

void close_settings() {
    state().store.reset();
}

}  // namespace engine
