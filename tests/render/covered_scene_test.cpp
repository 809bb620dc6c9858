/*
 * Draws a red box behind canvas panels and reads the centre pixel and the renderer's counters to
 * tell whether covered things were drawn. The fixture sets up the canvas pass and the box before
 * each test, and the tests then add panels to the live world. Panels stay there between draws, so
 * one must be switched off before the next is judged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/canvas_pass.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "scene_fixture.h"

using engine::Color;
using render_test::near;
using render_test::Rgba;

namespace {

// A red box in front of the camera, with the canvas drawn over the scene as the app does it.
class CoveredScene : public render_test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // A skip inside the base SetUp only returns from that function, so without this check the
        // lines below would still run.
        if (IsSkipped()) return;
        renderer->add_pass(std::make_unique<engine::render::CanvasPass>());
        load(render_test::box("Box", "[0, 0, 4]"));
    }
    // A plain image over the whole canvas, or over its left half.
    engine::Object& panel(Color color, bool whole) {
        engine::Object& o = h.world().create_object("Panel");
        auto& rect = o.add_component<engine::ui::Rect>();
        // The anchors alone set the extent: with a size of zero the panel spans exactly x 0 to 1,
        // or 0 to 0.5.
        rect.set_anchors({0, 0}, {whole ? 1.0f : 0.5f, 1});
        rect.set_size({0, 0});
        o.add_component<engine::ui::Image>().color = color;
        return o;
    }
};

TEST_F(CoveredScene, AnOpaquePanelOverTheWholeScreenLeavesTheSceneUndrawn) {
    struct Case {
        const char* what;
        Color color;
        bool whole;
        bool skipped;
        Rgba centre;
    };
    // Half-transparent green over red gives 0.5 * 255, about 128, in both channels. The half panel
    // ends at the middle, so the centre pixel stays red.
    const Case cases[] = {
        {"opaque, whole screen", {0, 1, 0, 1}, true, true, {0, 255, 0, 255}},
        {"see-through, whole screen", {0, 1, 0, 0.5f}, true, false, {128, 128, 0, 255}},
        {"opaque, half the screen", {0, 1, 0, 1}, false, false, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Object& o = panel(c.color, c.whole);
        const auto rgba = draw();
        EXPECT_EQ(renderer->stats().scene_skipped, c.skipped);
        EXPECT_EQ(renderer->stats().objects, c.skipped ? 0 : 1);
        EXPECT_TRUE(near(centre(rgba), c.centre, 3))
            << int(centre(rgba)[0]) << " " << int(centre(rgba)[1]) << " " << int(centre(rgba)[2]);
        // Otherwise the first opaque panel would still cover the scene in the later cases.
        o.set_active(false);
    }
    EXPECT_TRUE(near(centre(draw()), {255, 0, 0, 255}, 3)) << "the scene is back without it";
}

TEST_F(CoveredScene, WhatAnOpaquePanelHidesOnTheCanvasIsNotDrawnEither) {
    auto& under = panel({0, 0, 1, 1}, false);
    // Moved to the middle half so that it crosses the centre pixel; as the earlier object it lies
    // under the green panel.
    under.get_component<engine::ui::Rect>()->set_anchors({0.25f, 0}, {0.75f, 1});
    panel({0, 1, 0, 1}, true);
    const auto rgba = draw();
    EXPECT_TRUE(near(centre(rgba), {0, 255, 0, 255}, 3));
    EXPECT_EQ(renderer->stats().draw_calls, 1) << "the backdrop alone, without blending";
}

}  // namespace
