/*
 * Builds shared materials from JSON and gives access to their named float properties.
 * load_material turns a bare name into a path under materials/ and asks the asset store for it;
 * the AssetLoader reads the file and from_json checks and copies it key by key. Each error thrown
 * here carries the file and the position of the bad value.
 */
#include "engine/media/material.h"

#include "engine/field_io.h"
#include "engine/scene_format.h"

namespace engine {

std::shared_ptr<Material> Material::from_json(const Json& j, const std::string& file,
                                              std::string name) {
    const LoadContext ctx{file, {}};
    // Without this test an empty array would pass as a material with every default, since there
    // would be no key to reject.
    if (!j.is_object()) throw_expected(ctx, "", "a material object", j);
    auto m = std::make_shared<Material>(std::move(name));
    for (const auto& [key, value] : j.items()) {
        const std::string at = join_pointer("", key);
        if (key == "color") {
            m->color_ = read_color(value, ctx, at);
        } else if (key == "floats") {
            if (!value.is_object()) throw_expected(ctx, at, "an object of named numbers", value);
            for (const auto& [property, number] : value.items())
                m->floats_[property] = read_number(number, ctx, join_pointer(at, property));
        } else if (key == "picture") {
            if (!value.is_string()) throw_expected(ctx, at, "a picture name", value);
            m->picture_ = value.get<std::string>();
        } else {
            // A misspelt key such as "colour" fails the load instead of quietly leaving the
            // default in place.
            throw ContentError(
                file, at, "unknown material key '" + key + "' (expected color, floats or picture)");
        }
    }
    return m;
}

float Material::get_float(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::set_float(std::string_view property, float value) {
    // Looks up by view first, so a string for the key is built only when the property is new.
    auto it = floats_.find(property);
    if (it == floats_.end())
        floats_.emplace(std::string(property), value);
    else
        it->second = value;
}

bool Material::has_float(std::string_view property) const {
    return floats_.find(property) != floats_.end();
}

std::shared_ptr<Material> AssetLoader<Material>::load(const std::filesystem::path& file,
                                                      const std::string& name) {
    return Material::from_json(read_json_file(file), file.string(), name);
}

Asset<Material> load_material(const std::string& name) {
    return assets().get<Material>("materials/" + name + ".json");
}

}  // namespace engine
