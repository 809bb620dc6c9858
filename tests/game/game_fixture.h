// The game's test fixture: the fixture content under tests/game/data, a harness with the game's
// components registered, and steps to start a level of a mode and drive the vehicle.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/asset_store.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "game/registry/register_game.h"
#include "game/state/first_run_seeding.h"

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        register_game_components();
        engine::assets().set_root(QD_TEST_DATA_DIR);
        seed_missing_keys();
    }

    engine::SettingsStore& store() { return engine::settings(); }

    // Loads the gameplay scene of the mode with the given level stored under the mode's level
    // key, switches on the HUD objects the mode needs, and runs the first frame.
    void open_level(int mode, int level, const std::vector<const char*>& huds) {
        store().set_int("mode", mode);
        const char* key = mode == 4 ? "parking_level" : mode == 3 ? "snow_level" : "level_no";
        store().set_int(key, level);
        const int scene = mode == 4 ? 2 : mode == 3 ? 4 : 3;
        h.world().scenes().load_scene_now(scene);
        for (const char* hud : huds) h.object(hud).set_active(true);
        h.tick();
    }
    // As open_level, then taps the start panel.
    void start_level(int mode, int level, const std::vector<const char*>& huds) {
        open_level(mode, level, huds);
        ASSERT_TRUE(h.press("/Canvas/Start"));
        h.tick();
    }

    engine::Object& vehicle() {
        engine::Object* v = h.world().find_with_tag("Player");
        if (!v) throw std::runtime_error("no vehicle in the scene");
        return *v;
    }
    // Puts the vehicle (the object tagged "Player") at a spot and runs frames until a physics
    // step has seen it there.
    void drive_to(const glm::vec3& spot) {
        vehicle().transform().set_position(spot);
        h.tick(3);
    }
    // Ticks until the condition holds, at most `seconds` of real time; false if it never did.
    template <class Condition>
    bool tick_until(Condition condition, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !condition(); ++i) h.tick();
        return condition();
    }
    bool tick_until_scene_loaded(int index) { return h.tick_until_scene_loaded(index); }
    bool shown(const char* path) { return h.object(path).active_in_hierarchy(); }

    engine::testing::Harness h;
};
