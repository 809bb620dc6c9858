// The generated content under assets/ is what the tools make today: regenerating into a scratch
// folder gives the committed bytes, and nothing the tools write is missing from assets/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <cstdlib>
#include <memory>

#include <nlohmann/json.hpp>
#include "app/quarry-author/dressing_kinds.h"
#include "app/quarry-media/media_files.h"
#include "app/quarry-media/prop_models.h"
#include "app/quarry-media/vehicle_previews.h"
#include "app/quarry-menu-author/author.h"
#include "engine/content_error.h"
#include "engine/media/model.h"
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

// The dressing's models are the media tool's, and each is the size the level tool places it
// at: standing on the ground, as wide, deep and high as its kind says; the snow twin has the
// same shape with white on its tops.
TEST_F(GeneratedContent, DressingModelsMatchTheMediaToolAndTheirKinds) {
    const auto files = media_gen::make_prop_models();
    media_gen::write_files(scratch, files);
    std::vector<std::string> names;
    for (const auto& f : files) names.push_back(f.name);
    EXPECT_EQ(stale(names), "") << "run quarry-media and commit assets/";
    for (const auto& kind : author::kDressingKinds) {
        SCOPED_TRACE(kind.model);
        const std::string plain = media_gen::prop_model_text(kind.model, false);
        const std::string snow = media_gen::prop_model_text(kind.model, true);
        const auto model =
            engine::Model::from_json(nlohmann::json::parse(plain), kind.model, kind.model);
        const auto capped =
            engine::Model::from_json(nlohmann::json::parse(snow), kind.model, kind.model);
        EXPECT_NEAR(model->low().y, 0.0f, 1e-3f);
        const glm::vec3 span = model->high() - model->low();
        // A lamp's arm reaches past its base, a tree's crown past its footprint by a little.
        const glm::vec3 tolerance = kind.kind == author::Dressing::LampPost
                                        ? glm::vec3(0.05f, 0.1f, author::kLampHead.z + 0.5f)
                                        : glm::vec3(0.12f) * kind.size + 0.05f;
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(span[a], kind.size[a], tolerance[a]) << "axis " << a;
        EXPECT_EQ(capped->vertex_count(), model->vertex_count());
        EXPECT_EQ(capped->indices(), model->indices());
        // The highest vertex is on a top face: white under snow, never in the plain model.
        auto top_colour = [](const engine::Model& m) {
            const auto& v = m.vertices();
            std::size_t top = 0;
            for (std::size_t i = 0; i < m.vertex_count(); ++i)
                if (v[i * 8 + 1] > v[top * 8 + 1]) top = i;
            return glm::vec3(v[top * 8 + 5], v[top * 8 + 6], v[top * 8 + 7]);
        };
        auto least = [](glm::vec3 c) { return std::min({c.r, c.g, c.b}); };
        EXPECT_GT(least(top_colour(*capped)), 0.85f);
        EXPECT_LT(least(top_colour(*model)), 0.85f);
    }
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
