/*
 * Reads a scene-format JSON file, builds its object tree and wraps it, under the caller's name, as
 * a shared template.
 */
#include "engine/template.h"

#include "engine/scene_format.h"

namespace engine {

std::shared_ptr<Template> AssetLoader<Template>::load(const std::filesystem::path& file,
                                                      const std::string& name) {
    return std::make_shared<Template>(name, build_tree(read_json_file(file), file.string()));
}

}  // namespace engine
