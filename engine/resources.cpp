/*
 * Maps a resource name to a JSON path and fetches it through the asset store, with the loader here
 * turning the file into a DataRecord. The record keeps its file path for the context that
 * read_as() passes to the field readers.
 */
#include "engine/resources.h"

#include "engine/scene_format.h"

namespace engine {

std::shared_ptr<DataRecord> AssetLoader<DataRecord>::load(const std::filesystem::path& file,
                                                          const std::string&) {
    return std::make_shared<DataRecord>(file.string(), read_json_file(file));
}

namespace {
std::string resource_asset(const std::string& name) {
    return "resources/" + name + ".json";
}
}  // namespace

Asset<DataRecord> load_resource(const std::string& name) {
    return assets().get<DataRecord>(resource_asset(name));
}

Asset<DataRecord> find_resource(const std::string& name) {
    // Checks the disk before loading, so a missing file, or a directory of that name, gives an
    // empty asset.
    if (!std::filesystem::is_regular_file(assets().resolve(resource_asset(name)))) return {};
    return load_resource(name);
}

}  // namespace engine
