/*
 * Follows the boot scene from the consent question through the loading panel to the menu. The
 * tests steer it in two ways: by settings stored before the load, and by editing the scene's JSON
 * to switch off the consent panel or change the loader. Game time is stepped by ticks, but the
 * menu is read in the background, so waiting for it takes real time as well.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/asset_store.h"
#include "engine/media/animator.h"
#include "engine/scene_format.h"
#include "engine/settings.h"
#include "engine/testing/harness.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "frontend/register_frontend.h"
#include "game/state/Loading.h"

namespace {

// The boot scene of the game's fixture content, and the loader it carries.
class Boot : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(QD_GAME_DATA_DIR);
    }
    void boot() { h.world().scenes().load_scene_now(0); }
    // The boot scene as authored, changed by `edit` before it is loaded.
    template <class Edit>
    void boot_edited(Edit edit) {
        // The edit works on a parsed copy that is loaded as text under index 0, so the fixture
        // file itself stays as it is.
        nlohmann::json doc = engine::read_json_file(engine::assets().resolve("scenes/boot.json"));
        edit(doc);
        h.world().scenes().load_scene_from_text(doc.dump(), "boot (edited)", 0);
    }
    bool shown(const char* path) { return h.object(path).active_in_hierarchy(); }
    float bar() { return h.component<engine::ui::Image>("/Canvas/Loading/Bar").fill_amount(); }
    std::string percent() { return h.component<engine::ui::Text>("/Canvas/Loading/Percent").text; }
    engine::SettingsStore& store() { return engine::settings(); }
    // Ticks, giving the background scene reader time, until the menu is loaded or 5 s passed.
    bool tick_until_menu(const std::function<void()>& each_frame = {}) {
        // Each pass sleeps for 1 ms, so 5000 passes give the reader at least 5 s. Ticks alone
        // could use up the passes before the file is read.
        for (int i = 0; i < 5000 && h.world().scenes().active_scene_name() != "Menu"; ++i) {
            if (each_frame) each_frame();
            h.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return h.world().scenes().active_scene_name() == "Menu";
    }

    engine::testing::Harness h;
};

}  // namespace

TEST_F(Boot, FirstLaunchAsksAndYesStoresTheAnswerThenLoadsAfterTheClosingAnimation) {
    boot();
    EXPECT_EQ(store().get_int("GDPR_CONSENT"), 1);
    EXPECT_TRUE(shown("/Canvas/Consent"));
    EXPECT_FALSE(shown("/Canvas/Loading"));
    // Two seconds at 60 frames a second, longer than the closing animation takes once the question
    // is answered.
    h.tick(120);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Boot") << "nothing loads until answered";

    ASSERT_TRUE(h.press("/Canvas/Consent/Yes"));
    EXPECT_EQ(store().get_int("GDPR_CONSENT"), 1);
    EXPECT_EQ(store().get_int("Privacy"), 1);
    EXPECT_TRUE(h.component<engine::Animator>("/Canvas/Consent").get_bool("back"));
    // The waits bracket the end of the closing animation: the loading panel is still hidden at
    // 1.35 s and shown by 1.45 s.
    h.tick_seconds(1.35);
    EXPECT_FALSE(shown("/Canvas/Loading"));
    h.tick_seconds(0.1);
    EXPECT_TRUE(shown("/Canvas/Loading"));
    EXPECT_FALSE(shown("/Canvas/Consent"));
}

TEST_F(Boot, NoStoresZeroAndLaterLaunchesSkipTheQuestion) {
    boot();
    ASSERT_TRUE(h.press("/Canvas/Consent/No"));
    EXPECT_EQ(store().get_int("GDPR_CONSENT"), 0);
    EXPECT_EQ(store().get_int("Privacy"), 1);

    // Stored settings survive a relaunch, but the components have to be registered again before a
    // scene is loaded.
    h.relaunch();
    register_frontend_components();
    boot();
    EXPECT_FALSE(shown("/Canvas/Consent")) << "answered is final";
    h.tick_seconds(1.45);
    EXPECT_TRUE(shown("/Canvas/Loading")) << "the authored panel still closes with its animation";
    EXPECT_EQ(store().get_int("GDPR_CONSENT"), 0);
}

TEST_F(Boot, OtherAnswersStoreNothingAndDeclinedBeforeAskingSkipsThePanel) {
    boot();
    // 2 is neither answer; calling the method by name passes a value no button of the panel is
    // pressed for.
    h.component<engine::Component>("/Boot").call("gdpr_btn_yes_no", 2);
    EXPECT_FALSE(store().has_key("Privacy"));

    h.relaunch();
    register_frontend_components();
    // A stored 0 without a Privacy key is enough to skip the panel, and loading shows at once with
    // no animation to wait for.
    store().set_int("GDPR_CONSENT", 0);
    boot();
    EXPECT_FALSE(shown("/Canvas/Consent"));
    EXPECT_TRUE(shown("/Canvas/Loading"));
}

TEST_F(Boot, ConsentPanelWithoutAnimatorSwitchesAtOnce) {
    // The second object is the canvas and its first child the consent panel; dropping its
    // components removes the Animator.
    boot_edited([](nlohmann::json& doc) { doc["objects"][1]["children"][0].erase("components"); });
    ASSERT_TRUE(h.press("/Canvas/Consent/Yes"));
    EXPECT_TRUE(shown("/Canvas/Loading"));
    EXPECT_FALSE(shown("/Canvas/Consent"));
}

TEST_F(Boot, ProgressBarFillsOverTheWaitAndTheSceneSwitchesAfterItIsFull) {
    store().set_int("Privacy", 1);
    // With the question answered and the panel authored inactive, no closing animation delays the
    // loader, so the bar starts with the first tick.
    boot_edited([](nlohmann::json& doc) { doc["objects"][1]["children"][0]["active"] = false; });
    ASSERT_TRUE(shown("/Canvas/Loading"));
    h.tick();
    // The wait is 3 s, or 180 frames, so one tick adds 1/180.
    EXPECT_NEAR(bar(), 1.0f / 180.0f, 1e-4f) << "about 0.0056 a frame at 60 frames a second";
    h.tick_seconds(1.0);
    // The cast cuts off the fraction: after 61 frames the bar is near 0.339 and the text reads 33
    // %.
    EXPECT_EQ(percent(), std::to_string(static_cast<int>(bar() * 100)) + " %");
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Boot") << "the scene waits for the full bar";
    int frames = 0;
    // About 119 frames remain, so the limit of 400 only ends the loop if the bar gets stuck.
    while (bar() < 1.0f && frames < 400) {
        h.tick();
        ++frames;
    }
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_EQ(percent(), "100 %");
    EXPECT_NEAR(h.time().time(), 3.0, 0.05);
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Boot");
    EXPECT_TRUE(tick_until_menu());
}

TEST_F(Boot, GameplayLoadSwitchesOnceLoadedWithoutMovingTheBar) {
    store().set_int("Privacy", 1);
    boot_edited([](nlohmann::json& doc) {
        doc["objects"][1]["children"][0]["active"] = false;
        // The canvas's second child is the loading panel, whose first component is the loader.
        doc["objects"][1]["children"][1]["components"][0]["fields"]["is_gamePlay"] = true;
    });
    // Stopped beforehand, so the last check can only pass if the loader itself sets the scale to
    // 1.
    h.time().set_time_scale(0);
    h.tick();
    EXPECT_TRUE(tick_until_menu([&] {
        // Checked before each tick until the menu is active, so any movement of the bar on the way
        // is caught.
        EXPECT_FLOAT_EQ(bar(), 0.0f);
        EXPECT_EQ(percent(), "loading");
    }));
    EXPECT_FLOAT_EQ(h.time().time_scale(), 1.0f) << "the loader sets the time scale back to 1";
}

TEST_F(Boot, AWaitOfZeroFillsTheBarAtOnceAndLoads) {
    store().set_int("Privacy", 1);
    boot_edited([](nlohmann::json& doc) {
        doc["objects"][1]["children"][0]["active"] = false;
        doc["objects"][1]["children"][1]["components"][0]["fields"]["waitTime"] = 0;
    });
    // Two ticks are enough here, against 180 frames with the authored wait.
    h.tick(2);
    EXPECT_FLOAT_EQ(bar(), 1.0f);
    EXPECT_EQ(percent(), "100 %");
    EXPECT_TRUE(tick_until_menu());
}
