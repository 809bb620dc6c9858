/*
 * Checks what a texture cache hands back when a picture cannot be used: its white texture, with a
 * log entry in place of a failure. An empty name gives the same texture without an entry. The
 * cache makes GL textures, so the offscreen context is made current first, and the test skips
 * where there is none.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/asset_store.h"
#include "engine/render/render_log_items.h"
#include "engine/render/texture_cache.h"
#include "engine/testing/harness.h"
#include "engine/testing/temp_dir.h"
#include "offscreen.h"

TEST(TextureCache, UnknownPictureIsWhiteAndReportedOnce) {
    QD_NEED_OFFSCREEN();
    engine::testing::Harness h;
    engine::render::TextureCache textures;
    const GLuint white = textures.white();
    EXPECT_NE(white, 0u);
    EXPECT_EQ(textures.get(""), white) << "no picture is the white one, quietly";
    EXPECT_FALSE(h.log().has(engine::log_items::render_missing_picture));
    EXPECT_EQ(textures.get("no-such-picture"), white);
    EXPECT_EQ(textures.get("no-such-picture"), white);
    EXPECT_EQ(h.log().count(engine::log_items::render_missing_picture), 1u);
    EXPECT_TRUE(h.log().has(engine::log_items::render_missing_picture, "no-such-picture"));
    EXPECT_EQ(textures.get("../../etc/passwd"), white) << "names stay inside the assets folder";
}

// The explicit length 18 keeps the string's zero bytes, which would otherwise end it: 8 of
// signature, 4 of chunk length, 4 of chunk type, then 2 of the 13 header bytes announced.
TEST(TextureCache, DamagedPictureIsWhiteAndReportedWithItsFile) {
    QD_NEED_OFFSCREEN();
    engine::testing::Harness h;
    engine::testing::TempDir assets{"qd-pictures"};
    std::filesystem::create_directories(assets.path() / "pictures");
    // A PNG signature followed by a header chunk cut short.
    std::ofstream(assets.path() / "pictures" / "cut.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0", 18);
    engine::assets().set_root(assets.path());
    engine::render::TextureCache textures;
    EXPECT_EQ(textures.get("cut"), textures.white());
    EXPECT_TRUE(h.log().has(engine::log_items::render_bad_picture, "pictures/cut.png"));
    engine::assets().set_root({});
}
