/*
 * Keeps the sky material and the lighting of each world in two process-wide tables keyed by the
 * world's address. SkySettings writes both when enabled, code may write either, and readers get an
 * empty handle or the default lighting where no entry exists.
 */
#include "engine/media/sky_settings.h"

#include <unordered_map>

#include "engine/process_state.h"
#include "engine/world.h"

namespace engine {

namespace {
// Keyed by address only: an entry outlives its world until a world made at the same address
// forgets it, or a process reset clears them all.
std::unordered_map<const World*, Asset<Material>>& skies() {
    static std::unordered_map<const World*, Asset<Material>> all;
    return all;
}

std::unordered_map<const World*, SceneLighting>& lightings() {
    static std::unordered_map<const World*, SceneLighting> all;
    return all;
}

const ProcessReset reset_skies{[] {
    skies().clear();
    lightings().clear();
}};
}  // namespace

Asset<Material> sky_material(const World& w) {
    // Uses find, not the index operator, so that reading never adds an entry.
    auto it = skies().find(&w);
    return it == skies().end() ? Asset<Material>() : it->second;
}

Material* sky_material_of(const World& w) {
    auto it = skies().find(&w);
    // The pointer is borrowed from the stored handle and does not keep the material alive; fetch
    // it again rather than holding it across a change of sky.
    return it == skies().end() ? nullptr : it->second.get();
}

Asset<Material> sky_material() {
    const World* w = World::current();
    return w ? sky_material(*w) : Asset<Material>();
}

void set_sky_material(const World& w, Asset<Material> material) {
    skies()[&w] = std::move(material);
}

void set_sky_material(Asset<Material> material) {
    set_sky_material(world(), std::move(material));
}

SceneLighting scene_lighting(const World& w) {
    auto it = lightings().find(&w);
    return it == lightings().end() ? SceneLighting() : it->second;
}

SceneLighting scene_lighting() {
    const World* w = World::current();
    return w ? scene_lighting(*w) : SceneLighting();
}

void set_scene_lighting(const World& w, const SceneLighting& lighting) {
    lightings()[&w] = lighting;
}

namespace media_detail {
void forget_sky(const World& w) {
    skies().erase(&w);
    lightings().erase(&w);
}
}  // namespace media_detail

void SkySettings::on_enable() {
    // Copies the fields into the tables, so a later edit of them shows only at the next enable.
    // When several are enabled in one world, the last one wins.
    set_sky_material(world(), material);
    set_scene_lighting(world(), lighting);
}

}  // namespace engine
