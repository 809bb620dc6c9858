// What an object is drawn as: a simple shape of a size, with a shared material. Renderers that
// are enabled on active objects are listed per world (draw_registry.h), so the desktop renderer
// reads a flat list instead of walking the tree each frame. Depends on the component core and
// Material.
#pragma once

#include <cstddef>
#include <glm/vec3.hpp>

#include "engine/component.h"
#include "engine/enum_names.h"
#include "engine/media/material.h"
#include "engine/media/model.h"

namespace engine {

class World;

// Every shape is centred on its object, in the object's space, and fills the box `size` (world
// units before the object's scale) exactly:
//   Box        the full extents along x, y and z.
//   Circle     a flat disc facing up (+y), size.x across x and size.z across z; size.y unused.
//   Cylinder   upright along y: size.x and size.z the diameters, size.y the height.
//   Sphere     the diameters along x, y and z (an ellipsoid when they differ).
//   Plane      a flat rectangle facing up (+y), size.x by size.z; size.y unused.
//   Capsule    upright along y: size.x and size.z the diameters, size.y the full height with
//              both rounded ends (squashed to a flat ellipsoid when less than the diameter).
//   RoundedBox a Box whose edges and corners are bevelled by a fifth of its smallest extent.
//   Model      the renderer's `model` as it was built (in metres, around the object's origin),
//              scaled by `size` along each axis: size 1 1 1 draws it at its own size.
// Values already in content files keep their meaning: new shapes are added at the end.
enum class Shape { Box, Circle, Cylinder, Sphere, Plane, Capsule, RoundedBox, Model };
QD_ENUM_NAMES(Shape, "Box", "Circle", "Cylinder", "Sphere", "Plane", "Capsule", "RoundedBox",
              "Model")

class Renderer : public Component {
public:
    Shape shape = Shape::Box;
    glm::vec3 size{1.0f};
    bool visible = true;

    Renderer() = default;
    ~Renderer() override;

    template <class V>
    void describe(V& v) {
        v.field("material", material_);
        v.field("shape", shape);
        v.field("size", size);
        v.field("visible", visible);
        v.field("model", model_);
    }

    // The shared material: a change through it shows on every user; nullptr when unset.
    Material* material() const { return material_.get(); }
    const Asset<Material>& material_asset() const { return material_; }
    void set_material(Asset<Material> material) { material_ = std::move(material); }
    // What a Model shape draws; nullptr when unset (the renderer then draws nothing).
    const Model* model() const { return model_.get(); }
    void set_model(Asset<Model> model) { model_ = std::move(model); }

    void on_enable() override;
    void on_disable() override;

private:
    friend class DrawRegistry;

    Asset<Material> material_;
    Asset<Model> model_;
    // Where the world's renderer list holds this one while it is listed.
    World* listed_in_ = nullptr;
    std::size_t list_index_ = 0;
};

}  // namespace engine
