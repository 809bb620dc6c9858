// Recolouring by facing: whole faces that turn towards a direction take the colour, the rest
// keep theirs (the kit's snow caps).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/model-kit/model_builder.h"

namespace {
// How many vertices of the model are white, and how many are its red.
std::pair<int, int> white_and_red(const model_kit::ModelBuilder& b) {
    const auto v = nlohmann::json::parse(b.to_text())["vertices"];
    int white = 0, red = 0;
    for (std::size_t i = 0; i < v.size(); i += 8) {
        const float r = v[i + 5], g = v[i + 6], bl = v[i + 7];
        white += r == 1 && g == 1 && bl == 1;
        red += r == 1 && g == 0 && bl == 0;
    }
    return {white, red};
}
}  // namespace

TEST(ModelKit, RecolourFacingTakesTheFacesTurnedThatWay) {
    const struct {
        float bevel;
        float min_cos;
        int white;  // vertices
    } cases[] = {
        {0.0f, 0.9f, 4},    // a sharp box: its top only
        {0.0f, -0.1f, 20},  // every face but the bottom
        {0.1f, 0.9f, 4},    // bevelled: the top, not the slanted strips
        {0.1f, 0.6f, 20},   // with the four strips along the top edges (0.71 up)
        {0.1f, 0.5f, 32},   // and the corner triangles (0.58 up)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "bevel " << c.bevel << ", min_cos " << c.min_cos);
        model_kit::ModelBuilder b;
        b.box({0, 0.5f, 0}, {1, 1, 1}, {1, 0, 0}, c.bevel);
        const int all = static_cast<int>(b.vertex_count());
        b.recolour_facing({0, 2, 0}, c.min_cos, {1, 1, 1});
        const auto [white, red] = white_and_red(b);
        EXPECT_EQ(white, c.white);
        EXPECT_EQ(red, all - c.white);
    }
    model_kit::ModelBuilder none;
    none.box({0, 0, 0}, {1, 1, 1}, {1, 0, 0});
    none.recolour_facing({0, 0, 0}, 0.0f, {1, 1, 1});
    EXPECT_EQ(white_and_red(none).first, 0) << "no direction, nothing turns towards it";
}
