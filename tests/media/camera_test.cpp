/*
 * Checks which camera counts as the main one and how clip planes are validated. The first test
 * loads one scene and switches objects and components on and off, asking for the main camera after
 * the changes, so the answer has to follow the current state and not that at load. The second
 * reads the defaults of a bare camera, then loads scenes with bad planes and expects a
 * ContentError naming the field.
 */
#include <gtest/gtest.h>

#include "engine/media/camera.h"
#include "engine/testing/harness.h"

using engine::testing::Harness;

TEST(Camera, MainCameraIsTheFirstActiveEnabledOneMarkedMain) {
    Harness h;
    EXPECT_EQ(engine::Camera::main_camera(), nullptr) << "no world content, no camera";
    // In scene order: Overview is not marked main, Hidden is inactive and Off is disabled, so
    // Chase is the first that qualifies and Top comes after it.
    h.load_scene(R"({"name": "s", "objects": [
        {"name": "Overview", "components": [{"type": "Camera"}]},
        {"name": "Hidden", "active": false, "components": [{"type": "Camera", "fields": {"main": true}}]},
        {"name": "Rig", "children": [
            {"name": "Off", "components": [{"type": "Camera", "enabled": false, "fields": {"main": true}}]},
            {"name": "Chase", "components": [{"type": "Camera", "fields": {"main": true, "depth": 1}}]}]},
        {"name": "Top", "components": [{"type": "Camera", "fields": {"main": true, "orthographic_size": 20}}]}]})");
    auto* chase = &h.component<engine::Camera>("/Rig/Chase");
    auto* top = &h.component<engine::Camera>("/Top");
    EXPECT_EQ(engine::Camera::main_camera(), chase) << "inactive and disabled ones are skipped";

    // Only the parent is switched off, which is enough to rule out Chase.
    h.object("/Rig").set_active(false);
    EXPECT_EQ(engine::Camera::main_camera(), top);
    h.object("/Hidden").set_active(true);
    EXPECT_EQ(engine::Camera::main_camera(), &h.component<engine::Camera>("/Hidden"))
        << "scene order decides";
    h.object("/Hidden").set_active(false);
    // Now Overview is the only camera still active and enabled.
    top->set_enabled(false);
    EXPECT_EQ(engine::Camera::main_camera(), nullptr) << "the unmarked camera is never main";
    h.object("/Rig").set_active(true);
    EXPECT_EQ(engine::Camera::main_camera(), chase);
}

TEST(Camera, ClipPlanesDefaultSensiblyAndBadOnesAreContentErrors) {
    Harness h;
    h.load_scene(
        R"({"name": "s", "objects": [{"name": "C", "components": [{"type": "Camera"}]}]})");
    const auto& camera = h.component<engine::Camera>("/C");
    EXPECT_FLOAT_EQ(camera.near_clip, 0.3f);
    EXPECT_FLOAT_EQ(camera.far_clip, 1000.0f);
    EXPECT_FALSE(camera.orthographic);
    struct Case {
        const char* fields;
        const char* problem;
    };
    // The near plane must be above 0, and the far plane must lie beyond it, so equal planes fail
    // too. When the two conflict, the error names far_clip.
    const Case cases[] = {{R"({"near_clip": 0})", "near_clip"},
                          {R"({"near_clip": 5, "far_clip": 5})", "far_clip"},
                          {R"({"far_clip": -1})", "far_clip"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        try {
            h.load_scene(std::string(R"({"name": "s", "objects": [{"name": "C", "components": [
                {"type": "Camera", "fields": )") +
                         c.fields + "}]}]}");
            ADD_FAILURE() << "loaded";
        } catch (const engine::ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}
