/*
 * Checks the lists of renderers, cameras and light sources that each world keeps for drawing, and
 * the sky material and scene lighting held with them. The tests switch, copy and destroy objects,
 * then compare the lists. Activity and enabling show in a list at once, while a destroyed object
 * or component leaves only after the next tick. Light sources can also be attached to a world by
 * hand, and leave when detached or freed, or when the world ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/media/camera.h"
#include "engine/media/draw_registry.h"
#include "engine/media/light_source.h"
#include "engine/media/material.h"
#include "engine/media/renderer.h"
#include "engine/media/sky_settings.h"
#include "engine/testing/harness.h"

using engine::testing::Harness;

namespace {
// Names are sorted so that the tests do not depend on the order of the list. Duplicates are kept,
// so a renderer listed twice would fail the comparison.
std::vector<std::string> listed(const engine::World& w) {
    std::vector<std::string> names;
    for (const engine::Renderer* r : engine::listed_renderers(w))
        names.push_back(r->object().name());
    std::sort(names.begin(), names.end());
    return names;
}
using Names = std::vector<std::string>;

// A light source that belongs to no object, so the tests decide themselves when it is attached,
// detached and freed. Its one spot light has default values, since only the lists are compared.
struct Lamp : engine::LightSource {
    void add_spot_lights(std::vector<engine::SpotLight>& out) const override { out.push_back({}); }
};
}  // namespace

TEST(DrawRegistry, ListsTheRenderersEnabledOnActiveObjects) {
    Harness h;
    h.load_scene(R"({"name": "s", "objects": [
        {"name": "A", "components": [{"type": "Renderer"}]},
        {"name": "Off", "components": [{"type": "Renderer", "enabled": false}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Renderer"}]},
        {"name": "Rig", "children": [{"name": "B", "components": [{"type": "Renderer"}]},
                                     {"name": "C", "components": [{"type": "Renderer"}]}]}]})");
    EXPECT_EQ(listed(h.world()), (Names{"A", "B", "C"}));

    h.object("/Rig").set_active(false);
    EXPECT_EQ(listed(h.world()), (Names{"A"})) << "a parent's activity counts";
    // Three different ways into the list: the object itself is activated, the component is
    // enabled, and a parent becomes active again.
    h.object("/Hidden").set_active(true);
    h.component<engine::Renderer>("/Off").set_enabled(true);
    h.object("/Rig").set_active(true);
    EXPECT_EQ(listed(h.world()), (Names{"A", "B", "C", "Hidden", "Off"}));

    engine::Object& copy = h.world().instantiate(h.object("/Rig/B"));
    // The rename lets the sorted names tell the copy apart from the B it was made from.
    copy.set_name("Copy");
    h.world().destroy(h.object("/A"));
    h.world().destroy(*h.object("/Rig/C").get_component<engine::Renderer>());
    // Five renderers were listed and the copy makes six; A and C are marked for destruction but
    // still count. The tick then takes those two away and leaves four.
    EXPECT_EQ(listed(h.world()).size(), 6u) << "destruction waits for the end of the frame";
    h.tick();
    EXPECT_EQ(listed(h.world()), (Names{"B", "Copy", "Hidden", "Off"}));

    // Cameras are listed the same way.
    auto& camera = h.object("/Rig/B").add_component<engine::Camera>();
    EXPECT_EQ(engine::listed_cameras(h.world()).size(), 1u);
    h.object("/Rig").set_active(false);
    EXPECT_TRUE(engine::listed_cameras(h.world()).empty());
    // The rig is made active again before the camera is destroyed, so the empty list at the end
    // comes from the destruction and not from the inactive parent.
    h.object("/Rig").set_active(true);
    h.world().destroy(camera);
    h.tick();
    EXPECT_TRUE(engine::listed_cameras(h.world()).empty());
}

TEST(DrawRegistry, EachWorldHasItsOwnListsAndANewOneStartsEmpty) {
    Harness h;
    h.load_scene(
        R"({"name": "s", "objects": [{"name": "A", "components": [{"type": "Renderer"}]}]})");
    Lamp lamp;
    lamp.attach(h.world());
    {
        engine::World other;
        EXPECT_TRUE(engine::listed_renderers(other).empty());
        EXPECT_TRUE(engine::listed_light_sources(other).empty());
        other.create_object("X").add_component<engine::Renderer>();
        EXPECT_EQ(listed(other), (Names{"X"}));
        EXPECT_EQ(listed(h.world()), (Names{"A"}));
    }
    // The other world has ended by now, and its end must not take along sources attached to this
    // one.
    EXPECT_EQ(engine::listed_light_sources(h.world()).size(), 1u);
    {
        // This lamp goes out of scope without a detach, so its destruction alone has to take it
        // off the list; a pointer left there would dangle.
        Lamp brief;
        brief.attach(h.world());
        EXPECT_EQ(engine::listed_light_sources(h.world()).size(), 2u);
    }
    EXPECT_EQ(engine::listed_light_sources(h.world()).size(), 1u) << "a freed source leaves";
    lamp.detach();
    EXPECT_TRUE(engine::listed_light_sources(h.world()).empty());
    h.relaunch();
    EXPECT_TRUE(engine::listed_renderers(h.world()).empty());
}

// An optional holds its value inside itself, so reset followed by emplace builds the second world
// at the first one's address. Anything still kept under that address would show up in the new
// world.
TEST(DrawRegistry, AWorldsListsAndSkyGoWithItAndANewWorldAtItsAddressStartsClean) {
    Harness h;
    auto night = std::make_shared<engine::Material>("night");
    std::weak_ptr<engine::Material> kept = night;
    engine::SceneLighting dusk;
    dusk.fog_density = 0.5f;
    Lamp outliving;
    std::optional<engine::World> w;
    w.emplace();
    const engine::World* address = &*w;
    // The material is moved in, leaving the test with only a weak pointer. It can expire only once
    // the world's side has dropped the last owner.
    engine::set_sky_material(*w, engine::Asset<engine::Material>("night", std::move(night)));
    engine::set_scene_lighting(*w, dusk);
    w->create_object("R").add_component<engine::Renderer>();
    w->create_object("C").add_component<engine::Camera>();
    outliving.attach(*w);

    w.reset();
    EXPECT_TRUE(kept.expired()) << "the sky's material went with its world";
    EXPECT_EQ(outliving.attached_to(), nullptr) << "a source outliving its world is let go";

    w.emplace();
    // The checks below prove nothing about reuse unless the address really is the same, so a
    // difference stops the test here.
    ASSERT_EQ(&*w, address);
    EXPECT_FALSE(engine::sky_material(*w));
    EXPECT_FLOAT_EQ(engine::scene_lighting(*w).fog_density, engine::SceneLighting().fog_density);
    EXPECT_TRUE(engine::listed_renderers(*w).empty());
    EXPECT_TRUE(engine::listed_cameras(*w).empty());
    EXPECT_TRUE(engine::listed_light_sources(*w).empty());
    // The lamp was already let go when the first world ended, so a second detach must do no harm,
    // to the new world at that address either.
    outliving.detach();
    EXPECT_TRUE(engine::listed_light_sources(*w).empty());
}

TEST(SkySettings, SetTheWorldsLightAndFogFromSceneData) {
    Harness h;
    // Before the scene is loaded the world has the default lighting, so the values below must come
    // from the SkySettings component.
    EXPECT_FLOAT_EQ(engine::scene_lighting(h.world()).fog_density,
                    engine::SceneLighting().fog_density);
    h.load_scene(R"({"name": "s", "objects": [{"name": "Sky", "components": [
        {"type": "SkySettings", "fields": {"sun_direction": [0, -1, 0], "sun_color": [1, 0.5, 0],
         "ambient_color": [0.1, 0.1, 0.2], "fog_density": 0.02}}]}]})");
    const engine::SceneLighting l = engine::scene_lighting(h.world());
    EXPECT_EQ(l.sun_direction, glm::vec3(0, -1, 0));
    // The scene gives three numbers for a colour; the fourth, alpha, comes out as 1.
    EXPECT_EQ(l.sun_color, (engine::Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(l.ambient_color, (engine::Color{0.1f, 0.1f, 0.2f, 1}));
    EXPECT_FLOAT_EQ(l.fog_density, 0.02f);
    // A sun direction of length zero points nowhere, and fog cannot have a negative density; both
    // must fail while the scene loads.
    for (const char* bad : {R"({"sun_direction": [0, 0, 0]})", R"({"fog_density": -1})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(h.load_scene(std::string(R"({"name": "s", "objects": [{"name": "Sky",
            "components": [{"type": "SkySettings", "fields": )") +
                                  bad + "}]}]}"),
                     engine::ContentError);
    }
}
