// A scene load that fails after the start (its file changed or was damaged while the game ran)
// takes the player back to the screen they came from with a notice, never leaves them on the
// loading screen, and the next showing of the loading panel loads again.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/asset_store.h"
#include "engine/scene_manager.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "engine/ui/text.h"
#include "frontend/Loading.h"
#include "frontend/frontend_log_items.h"
#include "frontend/load_error_notice.h"
#include "game/registry/register_game.h"

namespace {

// A screen with a loading panel over it, aimed at build index 1.
std::string screen_with_loader(bool at_once) {
    return R"({"name": "Screen", "objects": [{"name": "Canvas", "children": [
        {"name": "Levels"},
        {"name": "Loading", "active": false, "components": [{"type": "Loading", "fields": {
            "fill_bar": "/Canvas/Loading/Bar:Image", "prctage_txt": "/Canvas/Loading/Percent:Text",
            "scen_index": 1, "waitTime": 0.2, "is_gamePlay": )" +
           std::string(at_once ? "true" : "false") + R"(}}],
         "children": [{"name": "Bar", "components": [{"type": "Image", "fields": {"type": "Filled"}}]},
                      {"name": "Percent", "components": [{"type": "Text"}]}]}]}]})";
}

class LoaderFailure : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        register_game_components();
        std::filesystem::create_directories(assets.path() / "scenes");
        engine::assets().set_root(assets.path());
        write_target("{\"name\": \"Next\", \"objects\": [");  // cut short
        h.world().scenes().set_build_list({{"scenes/next.json", "scenes/next.json"}});
        h.world().scenes().load_scene_from_text(screen_with_loader(GetParam()), "screen", 0);
    }
    void TearDown() override { engine::assets().set_root({}); }
    void write_target(const std::string& text) {
        std::ofstream(assets.path() / "scenes" / "next.json") << text;
    }
    void show_loader() { h.object("/Canvas/Loading").set_active(true); }
    // Frames, with time for the background read, until `done` or 3 s of frames.
    template <class Done>
    bool tick_until(Done done) {
        for (int i = 0; i < 180 && !done(); ++i) {
            h.tick();
            h.world().scenes().wait_for_reads();
        }
        return done();
    }
    bool loader_shown() { return h.object("/Canvas/Loading").active_in_hierarchy(); }
    engine::Object* notice() {
        return h.world().find(std::string("/") + frontend::kLoadErrorNoticeName);
    }

    engine::testing::TempDir assets{"qd-loader"};
    engine::testing::Harness h;
};

TEST_P(LoaderFailure, GoesBackWithANoticeAndLoadsWhenShownAgain) {
    h.time().set_time_scale(0);  // shown from a paused screen
    show_loader();
    ASSERT_TRUE(tick_until([&] { return !loader_shown(); })) << "stuck on the loading screen";
    EXPECT_EQ(h.world().scenes().active_scene_name(), "Screen");
    EXPECT_TRUE(h.object("/Canvas/Levels").active_in_hierarchy()) << "the screen before";
    EXPECT_FLOAT_EQ(h.time().time_scale(), 0.0f) << "paused as it was";
    EXPECT_TRUE(h.log().has(frontend::log_items::scene_load_abandoned, "next.json"));
    ASSERT_NE(notice(), nullptr);
    EXPECT_NE(notice()->find("Detail")->get_component<engine::ui::Text>()->text.find("next.json"),
              std::string::npos);

    write_target(R"({"name": "Next", "objects": []})");
    show_loader();
    EXPECT_TRUE(tick_until([&] { return h.world().scenes().active_scene_name() == "Next"; }))
        << "the loader serves the next showing";
}

INSTANTIATE_TEST_SUITE_P(AtOnceAndBehindTheBar, LoaderFailure, ::testing::Bool());

}  // namespace
