/*
 * Turns asset names into file paths under one root folder and holds the process-wide store;
 * existing_file() builds on resolve(), so a name is checked before the disk is touched.
 */
#include "engine/asset_store.h"

#include "engine/file_kind.h"
#include "engine/process_state.h"

#ifndef QD_ASSETS_DIR
#define QD_ASSETS_DIR "assets"
#endif

namespace engine {

namespace {
std::filesystem::path default_root() {
    // An empty variable counts as unset.
    if (const char* env = std::getenv("QUARRY_DASH_ASSETS"); env && *env) return env;
    return QD_ASSETS_DIR;
}

const ProcessReset reset_assets{[] { assets().clear(); }};
}  // namespace

void AssetStore::set_root(std::filesystem::path root) {
    root_ = std::move(root);
    // Cache keys hold the asset's name but not the root, so entries from the old folder would
    // otherwise answer for the new one.
    cache_.clear();
}

std::filesystem::path AssetStore::resolve(const std::string& name) const {
    const std::filesystem::path rel(name);
    if (name.empty() || rel.is_absolute())
        throw AssetNameError(name, "expected an asset name relative to the assets folder");
    // Compares whole path components, so "a/../b" is refused while "a..b.json" passes.
    for (const auto& part : rel)
        if (part == "..")
            throw AssetNameError(name, "an asset name may not leave the assets folder");
    return (root_.empty() ? default_root() : root_) / rel;
}

std::filesystem::path AssetStore::existing_file(const std::string& name) const {
    auto file = resolve(name);
    const std::string kind = not_a_regular_file(file);
    if (kind.empty()) return file;
    throw AssetNameError(name, "expected the name of an asset file, but \"" + file.string() +
                                   "\" cannot be used: " + kind);
}

AssetStore& assets() {
    static AssetStore store;
    return store;
}

}  // namespace engine
