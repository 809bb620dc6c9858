// A scene load that fails after the start (its file changed or was damaged while the game ran)
// takes the player back with a notice, never leaves them on the loading screen or on a screen
// with nothing to press, and the next showing of the loading panel loads again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frontend/register_frontend.h"
#include "game/state/Loading.h"
#include "game/state/game_log_items.h"
#include "game/state/load_error_notice.h"

namespace {

constexpr const char* kCutShort = "{\"name\": \"Next\", \"objects\": [";

// A screen with a loading panel over it aimed at `target`; with `pressable`, the screen has a
// button of its own (a level screen); without, its caller hid everything (the HUD's next).
std::string screen_with_loader(bool at_once, int target, bool pressable) {
    const std::string levels =
        pressable ? R"({"name": "Levels", "components": [{"type": "Rect"}, {"type": "Button"}]},)"
                  : R"({"name": "Levels", "active": false},)";
    return R"({"name": "Screen", "objects": [{"name": "Canvas", "children": [)" + levels +
           R"({"name": "Loading", "active": false, "components": [{"type": "Loading", "fields": {
            "fill_bar": "/Canvas/Loading/Bar:Image", "prctage_txt": "/Canvas/Loading/Percent:Text",
            "scen_index": )" +
           std::to_string(target) + R"(, "waitTime": 0.2, "is_gamePlay": )" +
           (at_once ? "true" : "false") + R"(}}],
         "children": [{"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
                      {"name": "Percent", "components": [{"type": "Text"}]}]}]}]})";
}

// Build index 0 is the screen (given as text), 1 the main menu, 2 the scene to load.
class LoaderFailure : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        register_frontend_components();
        std::filesystem::create_directories(assets.path() / "scenes");
        engine::assets().set_root(assets.path());
        write("menu", R"({"name": "Menu", "objects": []})");
        write("next", kCutShort);
        h.world().scenes().set_build_list(
            {{"scenes/menu.json", "scenes/menu.json", "scenes/next.json"}});
    }
    void TearDown() override { engine::assets().set_root({}); }
    void write(const std::string& scene, const std::string& text) {
        std::ofstream(assets.path() / "scenes" / (scene + ".json")) << text;
    }
    void open_screen(int target, bool pressable) {
        h.world().scenes().load_scene_from_text(screen_with_loader(GetParam(), target, pressable),
                                                "screen", 0);
    }
    void show_loader() { h.object("/Canvas/Loading").set_active(true); }
    // Frames, each waiting for the background read, until `done` or 3 s of frames.
    template <class Done>
    bool tick_until(Done done) {
        for (int i = 0; i < 180 && !done(); ++i) {
            h.tick();
            h.world().scenes().wait_for_reads();
        }
        return done();
    }
    bool loader_shown() {
        engine::Object* loading = h.world().find("/Canvas/Loading");
        return loading && loading->active_in_hierarchy();
    }
    std::string scene() { return h.world().scenes().active_scene_name(); }
    engine::Object* notice() {
        return h.world().find(std::string("/") + game::kLoadErrorNoticeName);
    }
    std::string notice_text(const char* line) {
        return notice()->find(line)->get_component<engine::ui::Text>()->text;
    }

    engine::testing::TempDir assets{"qd-loader"};
    engine::testing::Harness h;
};

TEST_P(LoaderFailure, GoesBackToTheScreenWithANoticeAndLoadsWhenShownAgain) {
    open_screen(2, true);
    h.time().set_time_scale(0);  // shown from a paused screen
    show_loader();
    ASSERT_TRUE(tick_until([&] { return !loader_shown(); })) << "stuck on the loading screen";
    EXPECT_EQ(scene(), "Screen");
    EXPECT_TRUE(h.object("/Canvas/Levels").active_in_hierarchy()) << "the screen before";
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f) << "paused as it was";
    EXPECT_TRUE(h.log().has(game::log_items::scene_load_abandoned, "next.json"));
    ASSERT_NE(notice(), nullptr);
    EXPECT_NE(notice_text("Detail").find("next.json"), std::string::npos);

    write("next", R"({"name": "Next", "objects": []})");
    show_loader();
    EXPECT_TRUE(tick_until([&] { return scene() == "Next"; }))
        << "the loader serves the next showing";
}

TEST_P(LoaderFailure, WithNothingLeftToPressGoesToTheMainMenuWithTheNotice) {
    open_screen(2, false);
    show_loader();
    ASSERT_TRUE(tick_until([&] { return scene() == "Menu"; })) << "left on an empty screen";
    ASSERT_NE(notice(), nullptr) << "the notice comes along";
    EXPECT_NE(notice_text("Detail").find("next.json"), std::string::npos);
}

TEST_P(LoaderFailure, AMainMenuThatFailsIsTriedAgainFromTheNotice) {
    write("menu", kCutShort);
    open_screen(1, false);
    show_loader();
    ASSERT_TRUE(tick_until([&] { return !loader_shown(); }));
    ASSERT_NE(notice(), nullptr);
    EXPECT_NE(notice_text("Title").find("try again"), std::string::npos);

    write("menu", R"({"name": "Menu", "objects": []})");
    ASSERT_TRUE(notice()->get_component<engine::ui::Button>()->click());
    EXPECT_TRUE(tick_until([&] { return scene() == "Menu"; }));
}

INSTANTIATE_TEST_SUITE_P(BehindTheBarAndAtOnce, LoaderFailure, ::testing::Bool());

}  // namespace
