// The sky a world is drawn under: one material per world, and the light and fog that go with
// it, set by the scene's SkySettings component when it is enabled, or by code. Depends on the
// component core and Material.
#pragma once

#include <glm/vec3.hpp>
#include <string>

#include "engine/color.h"
#include "engine/component.h"
#include "engine/media/material.h"

namespace engine {

class World;

// The sky of a world (the current one by default); empty until something sets it. Kept in
// the World (World::slot): a new world starts without a sky, and the sky goes with its world.
Asset<Material> sky_material();
Asset<Material> sky_material(const World& world);
// The sky without copying its handle (which holds its name), for code that reads it every
// frame; nullptr when there is none.
Material* sky_material_of(const World& world);
void set_sky_material(Asset<Material> material);
void set_sky_material(World& world, Asset<Material> material);

// The sun, the ambient light and the fog of a world; the defaults are a bright, clear day.
struct SceneLighting {
    // The way the sunlight travels (towards the ground); need not be normalised.
    glm::vec3 sun_direction{-0.35f, -1.0f, 0.45f};
    Color sun_color{1.0f, 0.96f, 0.88f, 1.0f};
    // The light on surfaces facing the sky; surfaces facing the ground get a darker share.
    Color ambient_color{0.58f, 0.62f, 0.70f, 1.0f};
    // Per world unit: how quickly distant things fade into the sky's horizon colour (0: none).
    float fog_density = 0.004f;
    // How much of the sunlight a shadow takes away (0: no shadows, 1: only the ambient light).
    float shadow_strength = 0.85f;
};

// The lighting of a world (the current one by default): the defaults until something sets it.
SceneLighting scene_lighting();
SceneLighting scene_lighting(const World& world);
void set_scene_lighting(World& world, const SceneLighting& lighting);

class SkySettings : public Component {
public:
    Asset<Material> material;
    SceneLighting lighting;

    template <class V>
    void describe(V& v) {
        v.field("material", material);
        v.field("sun_direction", lighting.sun_direction);
        v.field("sun_color", lighting.sun_color);
        v.field("ambient_color", lighting.ambient_color);
        v.field("fog_density", lighting.fog_density);
        v.field("shadow_strength", lighting.shadow_strength);
        v.check("sun_direction", [this] {
            const glm::vec3& d = lighting.sun_direction;
            return d.x == 0 && d.y == 0 && d.z == 0 ? std::string("a direction, found [0, 0, 0]")
                                                    : std::string();
        });
        v.check("fog_density", [this] {
            return lighting.fog_density >= 0
                       ? std::string()
                       : "a density of 0 or more, found " + std::to_string(lighting.fog_density);
        });
        v.check("shadow_strength", [this] {
            const float s = lighting.shadow_strength;
            return s >= 0 && s <= 1 ? std::string()
                                    : "a strength from 0 to 1, found " + std::to_string(s);
        });
    }

    void on_enable() override;
};

}  // namespace engine
