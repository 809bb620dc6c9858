#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/canvas_log_items.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_rasterizer.h"
#include "engine/render/text_texture_cache.h"
#include "engine/testing/harness.h"

using engine::render::LineAlign;
using engine::render::RgbaImage;
using engine::render::TextLine;
using engine::render::TextMetrics;
using engine::render::TextRasterizer;
using engine::render::TextRequest;
using engine::render::TextTextureCache;

namespace {

// Ten pixels per character (not per byte).
int ten_per_char(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so leaving them out counts characters: the
    // two bytes of an accented letter give 10, not 20.
    return 10 * static_cast<int>(std::count_if(s.begin(), s.end(), [](char c) {
               return (static_cast<unsigned char>(c) & 0xc0) != 0x80;
           }));
}

// Lines come back as byte ranges into the text. Each is cut out here and its stored width checked
// against a fresh measurement, so a width that still includes a dropped space fails in every case
// of the table.
std::vector<std::string> lines_of(std::string_view text, int wrap_width) {
    std::vector<TextLine> lines;
    engine::render::wrap_text(text, wrap_width, ten_per_char, lines);
    std::vector<std::string> out;
    for (const TextLine& l : lines) {
        out.emplace_back(text.substr(l.begin, l.end - l.begin));
        EXPECT_EQ(l.width, ten_per_char(out.back())) << out.back();
    }
    return out;
}

using Lines = std::vector<std::string>;

}  // namespace

TEST(CanvasTextLayout, WrapsAtSpacesWithinTheWidthAndCutsOnlyWordsTooLongForIt) {
    struct Case {
        const char* text;
        int width;
        Lines lines;
    };
    // A width of 0 means no wrapping, and a line may fill the width exactly: "Park the" is 80 wide
    // and stays whole at 80. Spaces at a break are dropped, even two in a row, while an empty line
    // between newlines is kept. In the "Quarrydash" row the rest "sh" cannot take "go" along,
    // since "sh go" would need 50 of 40.
    const Case cases[] = {
        {"Park the car", 0, {"Park the car"}},
        {"Park the car", 80, {"Park the", "car"}},
        {"Park the car", 120, {"Park the car"}},
        {"Park  the car", 50, {"Park", "the", "car"}},
        {"Level\n\ncomplete", 0, {"Level", "", "complete"}},
        {"Level complete\nNext", 100, {"Level", "complete", "Next"}},
        {"Quarrydash go", 40, {"Quar", "ryda", "sh", "go"}},
        {"\xc3\xa9t\xc3\xa9s", 20, {"\xc3\xa9t", "\xc3\xa9s"}},  // never inside a character
        {"W", 5, {"W"}},                                         // one character at least
        {"", 100, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lines_of(c.text, c.width), c.lines) << c.text << " @" << c.width;
}

namespace {

// Counts the pixels that are not fully transparent: alpha is the last of the four bytes, hence the
// start at 3.
int covered(const RgbaImage& image) {
    int n = 0;
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) n += image.pixels[i] > 0;
    return n;
}

}  // namespace

TEST(CanvasTextRaster, DrawsWrappedLinesWithinTheWidthAtTheFontsLineSpacing) {
    engine::testing::Harness h;
    TextRasterizer raster;
    RgbaImage image;
    TextMetrics m;
    // A wrap width of 0 gives the natural width, which the next call builds on.
    ASSERT_TRUE(raster.rasterize("Level complete", 24, 0, LineAlign::Left, image, m));
    const glm::ivec2 one_line = image.size;
    EXPECT_GT(one_line.x, 100);
    EXPECT_EQ(one_line.y, m.line_height);
    EXPECT_GE(m.line_height, 24);
    EXPECT_GT(covered(image), 100);
    EXPECT_EQ(m.caret, glm::ivec2(one_line.x, 0));

    // One pixel less than the text needs forces a break at its only space, giving two lines
    // whatever the font's exact widths.
    ASSERT_TRUE(raster.rasterize("Level complete", 24, one_line.x - 1, LineAlign::Right, image, m));
    EXPECT_LE(image.size.x, one_line.x - 1);
    EXPECT_EQ(image.size.y, 2 * m.line_height);
    EXPECT_EQ(m.caret, glm::ivec2(image.size.x, m.line_height))
        << "right aligned lines end at the edge";

    // Empty text counts as success, not failure. The same image and metrics are passed again, so
    // the zero size also shows that the earlier picture was replaced.
    ASSERT_TRUE(raster.rasterize("", 24, 0, LineAlign::Left, image, m));
    EXPECT_EQ(image.size, glm::ivec2(0, 0));
    EXPECT_GE(m.line_height, 24) << "an empty text still knows its line height, for a caret";
}

TEST(CanvasTextRaster, AMissingFontIsReportedOnceAndDrawsNothing) {
    engine::testing::Harness h;
    TextRasterizer raster("/nonexistent/fonts/DejaVuSans.ttf");
    RgbaImage image;
    TextMetrics m;
    EXPECT_FALSE(raster.rasterize("Play", 24, 0, LineAlign::Left, image, m));
    // Another pixel size, so a report made once per size would be counted twice.
    EXPECT_FALSE(raster.rasterize("Play", 30, 0, LineAlign::Left, image, m));
    EXPECT_TRUE(image.pixels.empty());
    EXPECT_EQ(h.log().count(engine::log_items::canvas_font_missing), 1u);
    EXPECT_TRUE(
        h.log().has(engine::log_items::canvas_font_missing, "/nonexistent/fonts/DejaVuSans.ttf"));
}

namespace {

// Stands in for the GPU: it ignores the pixels, counts uploads and lists the ids not yet released.
class CountingMaker : public engine::render::TextureMaker {
public:
    unsigned upload(glm::ivec2, const std::uint8_t*) override {
        ++uploads;
        // Ids start at 1 and are not reused, so 0 stays free to mean no texture and a remade
        // texture can be told from the old one.
        live.push_back(++last);
        return last;
    }
    void release(unsigned texture) override { std::erase(live, texture); }

    int uploads = 0;
    unsigned last = 0;
    std::vector<unsigned> live;
};

}  // namespace

TEST(CanvasTextCache, KeepsATextureWhileItsTextIsAskedForAndFreesItAfterwards) {
    engine::testing::Harness h;
    TextRasterizer raster;
    CountingMaker maker;
    {
        // The inner block ends the cache's life before the maker's, so its last releases can be
        // checked.
        TextTextureCache cache(raster, maker);
        const TextRequest coins{"Coins 120", 24, 300, LineAlign::Left};
        const unsigned first = cache.get(coins).texture;
        ASSERT_NE(first, 0u);
        // Each request differs from the first in one field: size, wrap width, alignment or text.
        // All four must count towards the cache key.
        for (const TextRequest other : {TextRequest{"Coins 120", 25, 300, LineAlign::Left},
                                        TextRequest{"Coins 120", 24, 200, LineAlign::Left},
                                        TextRequest{"Coins 120", 24, 300, LineAlign::Right},
                                        TextRequest{"Coins 121", 24, 300, LineAlign::Left}})
            EXPECT_NE(cache.get(other).texture, first) << other.text;
        EXPECT_EQ(maker.uploads, 5);

        // Asked for every frame, the texture stays; the others go once unasked for long enough.
        for (std::uint64_t frame = 0; frame <= TextTextureCache::kKeepFrames; ++frame) {
            EXPECT_EQ(cache.get(coins).texture, first);
            // Runs one time more than kKeepFrames, since the loop includes its end value; the
            // other four requests were last asked for before the first of these calls.
            cache.end_frame();
        }
        EXPECT_EQ(maker.uploads, 5) << "no texture made again";
        EXPECT_EQ(maker.live, std::vector<unsigned>{first});
        EXPECT_EQ(cache.size(), 1u);
    }
    EXPECT_TRUE(maker.live.empty()) << "the cache frees what it holds when it goes";
}
