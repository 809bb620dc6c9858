#include "engine/settings.h"

#include <memory>
#include <optional>

#include "engine/data_dir.h"
#include "engine/process_state.h"

namespace engine {

namespace {
std::unique_ptr<SettingsStore>& store() {
    static std::unique_ptr<SettingsStore> open;
    return open;
}
// A relaunch opens the file again; its contents are already on disk.
const ProcessReset reset_settings{[] { close_settings(); }};
}  // namespace

SettingsStore& settings() {
    if (!store()) open_settings(resolve_data_dir(std::nullopt));
    return *store();
}

SettingsStore& open_settings(const std::filesystem::path& data_dir) {
    store().reset();
    store() = std::make_unique<SettingsStore>(data_dir / kSettingsFileName);
    return *store();
}

void close_settings() {
    store().reset();
}

}  // namespace engine
