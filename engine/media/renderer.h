// What an object is drawn as: a simple shape of a size, with a shared material. Depends on the
// component core and Material.
#pragma once

#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/media/material.h"

namespace engine {

enum class Shape { Box, Circle };
QD_ENUM_NAMES(Shape, "Box", "Circle")

class Renderer : public Component {
public:
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    bool visible = true;

    template <class V>
    void describe(V& v) {
        v.field("material", material_);
        v.field("shape", shape);
        v.field("size", size);
        v.field("visible", visible);
    }

    // The shared material: a change through it shows on every user; nullptr when unset.
    Material* material() const { return material_.get(); }
    const Asset<Material>& material_asset() const { return material_; }
    void set_material(Asset<Material> material) { material_ = std::move(material); }

private:
    Asset<Material> material_;
};

}  // namespace engine
