// Templates: object trees kept outside any world (levels, vehicles, effects), loaded from files
// under assets/ and copied into the world with World::instantiate. Depends on the scene format.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/asset_store.h"
#include "engine/object.h"

namespace engine {

class Template {
public:
    Template(std::string name, std::unique_ptr<Object> root)
        : name_(std::move(name)), root_(std::move(root)) {}
    const std::string& name() const { return name_; }
    // The prototype tree; its components never run hooks.
    const Object& root() const { return *root_; }
    Object& root() { return *root_; }

private:
    std::string name_;
    std::unique_ptr<Object> root_;
};

template <>
struct AssetLoader<Template> {
    static std::shared_ptr<Template> load(const std::filesystem::path& file,
                                          const std::string& name);
};

}  // namespace engine
