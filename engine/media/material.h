// A material: the colour, named float properties and picture an object is drawn with. Read from
// JSON under assets/materials/ and shared: every user of a material name holds the one instance,
// so a change shows on all of them. Depends on the asset store and the field readers.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/asset_store.h"
#include "engine/color.h"

namespace engine {

class Material {
public:
    explicit Material(std::string name = "Material") : name_(std::move(name)) {}

    // {"color": ..., "floats": {"_Name": number, ...}, "picture": "name"}, every key optional;
    // bad values and unknown keys are ContentErrors naming `file` and the location.
    static std::shared_ptr<Material> from_json(const nlohmann::json& j, const std::string& file,
                                               std::string name);

    const std::string& name() const { return name_; }
    const Color& color() const { return color_; }
    void set_color(const Color& color) { color_ = color; }
    // 0 for a property the material does not have.
    float get_float(std::string_view property) const;
    void set_float(std::string_view property, float value);
    bool has_float(std::string_view property) const;
    // The picture drawn on it, by name; empty for none.
    const std::string& picture() const { return picture_; }
    void set_picture(std::string picture) { picture_ = std::move(picture); }

private:
    std::string name_;
    Color color_;
    std::map<std::string, float, std::less<>> floats_;
    std::string picture_;
};

template <>
struct AssetLoader<Material> {
    static std::shared_ptr<Material> load(const std::filesystem::path& file,
                                          const std::string& name);
};

// "asphalt" → assets/materials/asphalt.json.
Asset<Material> load_material(const std::string& name);

}  // namespace engine
