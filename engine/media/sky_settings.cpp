/*
 * Keeps one sky material and one lighting per world in a slot of that world. Readers look the slot
 * up without needing it to exist and fall back to an empty handle or default lighting; setters
 * write one half and leave the other.
 */
#include "engine/media/sky_settings.h"

#include "engine/world.h"

namespace engine {

namespace {
// A world's sky and lighting, in its slot.
struct Sky {
    Asset<Material> material;
    SceneLighting lighting;
};
}  // namespace

Asset<Material> sky_material(const World& w) {
    const Sky* sky = w.find_slot<Sky>();
    return sky ? sky->material : Asset<Material>();
}

Material* sky_material_of(const World& w) {
    const Sky* sky = w.find_slot<Sky>();
    return sky ? sky->material.get() : nullptr;
}

Asset<Material> sky_material() {
    const World* w = World::current();
    return w ? sky_material(*w) : Asset<Material>();
}

void set_sky_material(World& w, Asset<Material> material) {
    w.slot<Sky>().material = std::move(material);
}

void set_sky_material(Asset<Material> material) {
    set_sky_material(world(), std::move(material));
}

SceneLighting scene_lighting(const World& w) {
    const Sky* sky = w.find_slot<Sky>();
    return sky ? sky->lighting : SceneLighting();
}

SceneLighting scene_lighting() {
    const World* w = World::current();
    return w ? scene_lighting(*w) : SceneLighting();
}

void set_scene_lighting(World& w, const SceneLighting& lighting) {
    w.slot<Sky>().lighting = lighting;
}

// Copies the fields into the world, so later edits to them show only after the next enable. An
// unset material replaces the earlier sky too.
void SkySettings::on_enable() {
    set_sky_material(world(), material);
    set_scene_lighting(world(), lighting);
}

}  // namespace engine
