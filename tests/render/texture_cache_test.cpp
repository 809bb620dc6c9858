/*
 * Checks which texture handle the cache returns for empty, unknown and out-of-folder names: the
 * shared white one each time, with a log item counted for an unknown name.
 */
#include <gtest/gtest.h>

#include "engine/render/render_log_items.h"
#include "engine/render/texture_cache.h"
#include "engine/testing/harness.h"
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
    // Asking again for the same name must give white without a second log item, so the count below
    // stays 1.
    EXPECT_EQ(textures.get("no-such-picture"), white);
    EXPECT_EQ(h.log().count(engine::log_items::render_missing_picture), 1u);
    EXPECT_TRUE(h.log().has(engine::log_items::render_missing_picture, "no-such-picture"));
    EXPECT_EQ(textures.get("../../etc/passwd"), white) << "names stay inside the assets folder";
}
