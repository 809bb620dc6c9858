// Every scene of the build list, every template and every vehicle record under assets/ loads
// without an error, a warning or a gap in the references its components require.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "engine/asset_store.h"
#include "engine/log.h"
#include "engine/scene_data_check.h"
#include "engine/scene_format.h"
#include "engine/scene_manager.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "engine/world.h"
#include "frontend/register_frontend.h"
#include "game/state/CarsModel.h"
#include "tests/content/content_test_support.h"

namespace {

// Joins every log entry above or below Info into one "id: text" line each, so comparing the result
// with "" fails on a single complaint and prints all of them. It covers whatever the log holds
// since it was last cleared.
std::string complaints() {
    std::string out;
    for (const auto& e : engine::log().entries())
        if (e.level() != engine::LogLevel::Info)
            out += std::string(e.item.id) + ": " + e.text + "\n";
    return out;
}

// A file that can't be opened leaves an empty stream, which the parser rejects with an exception,
// so a missing file fails as loudly as a malformed one.
nlohmann::json read(const std::string& relative) {
    std::ifstream in(content_test::assets_root() / relative);
    return nlohmann::json::parse(in);
}

class GameContent : public ::testing::Test {
protected:
    void SetUp() override {
        register_frontend_components();
        engine::assets().set_root(content_test::assets_root());
        h.world().scenes().set_build_list(
            engine::BuildList::load(content_test::assets_root() / "build.json"));
        // Comes last, so that messages from the set-up itself are not counted against the content.
        h.log().clear();
    }
    engine::testing::Harness h;
};

TEST_F(GameContent, EveryBuildSceneLoadsAndRunsItsFirstSecondQuietly) {
    const int scenes = h.world().scenes().scene_count();
    // Without a lower bound, an empty build list would skip the loop and pass.
    ASSERT_GE(scenes, 5) << "the game's five build indices";
    for (int i = 0; i < scenes; ++i) {
        SCOPED_TRACE("build index " + std::to_string(i));
        // Cleared for each scene, so a complaint is reported under the index that caused it.
        h.log().clear();
        ASSERT_NO_THROW(h.world().scenes().load_scene_now(i));
        h.tick_seconds(1.0);
        EXPECT_EQ(complaints(), "");
    }
    // Scene files outside the build list load too (another scene may be added there later).
    const auto& listed = h.world().scenes().build_list().scenes;
    for (const auto& file : content_test::json_files("scenes")) {
        // Names here are relative to the assets folder, as in "scenes/menu.json"; a build list
        // entry matches only if it is spelled the same way.
        if (std::find(listed.begin(), listed.end(), file) != listed.end()) continue;
        SCOPED_TRACE(file);
        h.log().clear();
        ASSERT_NO_THROW(h.world().scenes().load_scene_from_text(read(file).dump(), file));
        h.tick();
        EXPECT_EQ(complaints(), "");
    }
}

TEST_F(GameContent, EveryTemplateAndVehicleRecordLoadsQuietly) {
    const auto templates = content_test::json_files("templates");
    const auto records = content_test::json_files("vehicles");
    ASSERT_FALSE(templates.empty());
    ASSERT_FALSE(records.empty());
    for (const auto& name : templates) {
        SCOPED_TRACE(name);
        // EXPECT rather than ASSERT, so one broken template doesn't hide the ones after it.
        EXPECT_NO_THROW(engine::assets().get<engine::Template>(name));
    }
    for (const auto& name : records) {
        SCOPED_TRACE(name);
        EXPECT_NO_THROW(engine::assets().get<CarsModel>(name));
    }
    // The log is not cleared between files, so this one check covers both loops.
    EXPECT_EQ(complaints(), "");
}

// Every file is built on its own, so one report lists the gaps of all of them.
TEST_F(GameContent, EveryRequiredReferenceIsSet) {
    std::string gaps;
    // Only SceneDataError is collected; any other exception, such as a parse error, leaves the
    // lambda and ends the test.
    const auto gaps_of = [&](const std::string& file, auto build) {
        try {
            build(read(file), file);
        } catch (const engine::SceneDataError& e) {
            gaps += std::string(e.what()) + "\n";
        }
    };
    for (const auto& file : content_test::json_files("scenes"))
        gaps_of(file, [](const nlohmann::json& j, const std::string& f) {
            (void)engine::build_scene(j, f);
        });
    for (const auto& file : content_test::json_files("templates"))
        gaps_of(file, [](const nlohmann::json& j, const std::string& f) {
            (void)engine::build_tree(j, f);
        });
    EXPECT_EQ(gaps, "");
}

}  // namespace
