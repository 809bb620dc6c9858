/*
 * Proves that the worked example in the content guide still loads and plays by using the guide
 * itself as the fixture. Each JSON block is cut out of the markdown, written below the harness's
 * data directory, and loaded as scene 0 plus one crate instance. Pressing the HUD button must then
 * start the gate's opening animation without an error or warning in the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/asset_store.h"
#include "engine/media/animator.h"
#include "engine/template.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"

namespace {

namespace fs = std::filesystem;

// The JSON block that follows the line naming `file` in the content guide.
std::string guide_block(const std::string& guide, const std::string& file) {
    const auto named = guide.find("`" + file + "`:");
    // The empty result makes the caller's assertion fail with the file's name.
    if (named == std::string::npos) return {};
    const auto open = guide.find("```json\n", named);
    // The opening fence with its newline is 8 characters, so searching from there skips it and
    // finds the closing fence.
    const auto close = guide.find("```", open + 8);
    return guide.substr(open + 8, close - open - 8);
}

}  // namespace

TEST(ContentGuide, TheCompleteExampleLoadsAndPlays) {
    std::ifstream in(fs::path(QD_SOURCE_DIR) / "docs" / "content-format.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string guide = text.str();

    engine::testing::Harness h;
    const fs::path root = h.data_dir() / "assets";
    for (const char* file :
         {"assets/build.json", "assets/templates/crate.json", "assets/scenes/yard.json"}) {
        const std::string block = guide_block(guide, file);
        ASSERT_FALSE(block.empty()) << "the guide shows no " << file;
        // "assets/scenes/yard.json" becomes "scenes/yard.json" under the root.
        const fs::path path = root / fs::path(file).lexically_relative("assets");
        fs::create_directories(path.parent_path());
        std::ofstream(path) << block;
    }
    engine::assets().set_root(root);
    h.world().scenes().load_scene_now(0);
    h.world().instantiate(*engine::assets().get<engine::Template>("templates/crate.json"));
    h.tick();
    EXPECT_TRUE(h.press("/HUD/Open"));
    h.tick();
    EXPECT_EQ(h.component<engine::Animator>("/Gate").current_state(), "opening");
    EXPECT_TRUE(h.log().lines(engine::LogLevel::Error).empty());
    EXPECT_TRUE(h.log().lines(engine::LogLevel::Warning).empty());
}
