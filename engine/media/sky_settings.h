// The sky a world is drawn under: one material per world, set by the scene's SkySettings
// component when it is enabled, or by code. Depends on the component core and Material.
#pragma once

#include "engine/component.h"
#include "engine/media/material.h"

namespace engine {

class World;

// The sky of a world (the current one by default); empty until something sets it. Kept per
// World: a new world starts without a sky, and a process reset forgets every world's.
Asset<Material> sky_material();
Asset<Material> sky_material(const World& world);
// The sky without copying its handle (which holds its name), for code that reads it every
// frame; nullptr when there is none.
Material* sky_material_of(const World& world);
void set_sky_material(Asset<Material> material);
void set_sky_material(const World& world, Asset<Material> material);

namespace media_detail {
// Forgets the sky kept for a world made at this address; run for every new world.
void forget_sky(const World& world);
}  // namespace media_detail

class SkySettings : public Component {
public:
    Asset<Material> material;

    template <class V>
    void describe(V& v) {
        v.field("material", material);
    }

    void on_enable() override;
};

}  // namespace engine
