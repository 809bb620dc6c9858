// A street lamp casts its one light from its head, turned with its post, only while it is lit
// and its object is active.
#include <gtest/gtest.h>

#include <vector>

#include "engine/content_error.h"
#include "engine/media/draw_registry.h"
#include "engine/media/light_source.h"
#include "engine/media/street_lamp.h"
#include "engine/testing/harness.h"

using engine::testing::Harness;

namespace {
// Gathers spot lights by asking each listed source to append its own; a source that casts nothing
// adds nothing.
std::vector<engine::SpotLight> spots(const engine::World& w) {
    std::vector<engine::SpotLight> out;
    for (const engine::LightSource* s : engine::listed_light_sources(w)) s->add_spot_lights(out);
    return out;
}
}  // namespace

TEST(StreetLamp, CastsFromItsHeadWhileLitAndActive) {
    Harness h;
    h.load_scene(R"({"name": "s", "objects": [
        {"name": "Lamp", "transform": {"position": [10, 0, 4], "rotation": [0, 90, 0]},
         "components": [{"type": "StreetLamp", "fields": {"head": [0, 7, 1.5], "aim": [0, -1, 0.2],
                         "range": 13}}]}]})");
    EXPECT_TRUE(spots(h.world()).empty()) << "dark by default";

    auto& lamp = h.component<engine::StreetLamp>("/Lamp");
    // No tick is needed after this: the lamp's state is read when the lights are gathered.
    lamp.lit = true;
    auto lit = spots(h.world());
    ASSERT_EQ(lit.size(), 1u);
    // Turned 90 degrees about y, the head's 1.5 m forward lies along +x.
    EXPECT_NEAR(lit[0].position.x, 11.5f, 1e-4f);
    EXPECT_NEAR(lit[0].position.y, 7.0f, 1e-4f);
    EXPECT_NEAR(lit[0].position.z, 4.0f, 1e-4f);
    // The aim turns with the post as the head does, so its 0.2 forward lies along +x. It is not
    // scaled to unit length: that would give about 0.196 and -0.981, outside the tolerance.
    EXPECT_NEAR(lit[0].direction.x, 0.2f, 1e-4f);
    EXPECT_NEAR(lit[0].direction.y, -1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(lit[0].range, 13.0f);

    h.object("/Lamp").set_active(false);
    EXPECT_TRUE(spots(h.world()).empty()) << "an inactive lamp is dark";
    h.object("/Lamp").set_active(true);
    lamp.set_enabled(false);
    EXPECT_TRUE(spots(h.world()).empty()) << "a disabled lamp is dark";
    // Enabled and active again, so that what follows is due to the destruction alone.
    lamp.set_enabled(true);
    h.world().destroy(h.object("/Lamp"));
    h.tick();
    // The list itself is checked, since an empty result from spots could also come from a lamp
    // that is listed but dark.
    EXPECT_TRUE(engine::listed_light_sources(h.world()).empty()) << "a destroyed lamp leaves";
}

// Each case sets one impossible value and leaves the other fields at their defaults: an aim with
// no direction, a range that reaches nothing, and an angle of 180 degrees, too wide for a cone.
TEST(StreetLamp, RejectsALightThatCannotShine) {
    for (const char* bad : {R"({"aim": [0, 0, 0]})", R"({"range": 0})", R"({"angle": 180})"}) {
        SCOPED_TRACE(bad);
        Harness h;
        EXPECT_THROW(h.load_scene(std::string(R"({"name": "s", "objects": [{"name": "Lamp",
            "components": [{"type": "StreetLamp", "fields": )") +
                                  bad + "}]}]}"),
                     engine::ContentError);
    }
}
