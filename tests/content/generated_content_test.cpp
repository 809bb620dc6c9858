// The generated content under assets/ is what the tools make today: regenerating into a scratch
// folder gives the committed bytes, and nothing the tools write is missing from assets/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cstdlib>
#include <memory>

#include "app/quarry-media/media_files.h"
#include "app/quarry-media/vehicle_previews.h"
#include "app/quarry-menu-author/author.h"
#include "engine/content_error.h"
#include "engine/media/picture_file.h"
#include "tests/content/content_test_support.h"

namespace {

namespace fs = std::filesystem;

std::vector<char> bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class GeneratedContent : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = fs::path(::testing::TempDir()) / ("generated_" + std::to_string(getpid()));
        fs::remove_all(scratch);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }
    // The files that differ from the committed ones, or are not committed at all.
    std::string stale(const std::vector<std::string>& names) const {
        std::string out;
        for (const auto& name : names) {
            const fs::path committed = content_test::assets_root() / name;
            if (!fs::exists(committed))
                out += name + " is not committed\n";
            else if (bytes_of(committed) != bytes_of(scratch / name))
                out += name + " differs from what the tool makes\n";
        }
        return out;
    }
    fs::path scratch;
};

TEST_F(GeneratedContent, MenuScenesAndVehiclesMatchTheAuthor) {
    const auto written = menu_author::write_menu_content(scratch);
    ASSERT_FALSE(written.empty());
    EXPECT_EQ(stale(written), "") << "run quarry-menu-author and commit assets/";
}

TEST_F(GeneratedContent, SoundsModelsAndPicturesMatchTheMediaTool) {
    std::vector<std::string> names;
    for (auto files :
         {media_gen::make_sounds(), media_gen::make_models(), media_gen::make_pictures()}) {
        media_gen::write_files(scratch, files);
        for (const auto& f : files) names.push_back(f.name);
    }
    EXPECT_EQ(stale(names), "") << "run quarry-media and commit assets/";
}

// Software rendering may round a pixel differently on another machine: the rendered previews
// match when no more than one pixel in a hundred is off by more than a small step.
std::string unlike_pictures(const std::vector<std::uint8_t>& made, const fs::path& committed) {
    const auto bytes = bytes_of(committed);
    engine::PictureData a, b;
    try {
        a = engine::decode_png(made, "made");
        b = engine::decode_png(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
            committed.string());
    } catch (const engine::ContentError&) {
        return "unreadable";
    }
    if (a.size != b.size) return "of another size";
    int off = 0;
    const int count = a.size.x * a.size.y;
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 4; ++c)
            if (std::abs(a.rgba[i * 4 + c] - b.rgba[i * 4 + c]) > 24) {
                ++off;
                break;
            }
    return off * 100 > count
               ? std::to_string(off) + " of " + std::to_string(count) + " pixels differ"
               : "";
}

TEST_F(GeneratedContent, VehiclePreviewsAreTheRendererDrawingOfTheModels) {
    std::string why;
    const auto previews = media_gen::render_vehicle_previews(content_test::assets_root(), why);
    ASSERT_FALSE(previews.empty()) << why;
    for (const auto& p : previews) {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(unlike_pictures(p.bytes, content_test::assets_root() / p.name), "")
            << "run quarry-media and commit assets/";
    }
}

}  // namespace
