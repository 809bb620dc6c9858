/*
 * Draws small UI scenes through the canvas pass into an offscreen GL context and judges the pixels
 * read back and the counts the pass reports. A test builds objects in the harness world, then
 * calls draw(), which clears, renders and returns RGBA bytes. The helpers lit() and lit_at() take
 * positions from the bottom left and flip the row themselves. The context is shared with the other
 * render tests, so it is enlarged for a test and put back afterwards; without one the tests are
 * skipped.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas_fakes.h"
#include "engine/render/canvas_pass.h"
#include "engine/render/pixels.h"
#include "engine/render/texture_cache.h"
#include "engine/testing/harness.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "offscreen.h"

using canvas_test::ui_object;
using engine::render::CanvasPass;
using engine::render::FrameContext;
using engine::render::FrameStats;
using engine::ui::Box;
using engine::ui::FillMethod;
using engine::ui::FillOrigin;

namespace {

// 640x360: the canvas at half size, so canvas units are two to a pixel.
constexpr glm::ivec2 kScreen{640, 360};

class CanvasPassTest : public ::testing::Test {
protected:
    void SetUp() override {
        context_ = render_test::offscreen(why_);
        if (!context_) GTEST_SKIP() << why_;
        // The context is handed over at kSize, 64x48, so it has to grow after that call. The cache
        // and the pass are made last, when it is current.
        context_->resize(kScreen);
        textures_ = std::make_unique<engine::render::TextureCache>();
        pass_ = std::make_unique<CanvasPass>();
    }
    void TearDown() override {
        // Both go while the context still exists, the pass first, because draw() lends it the
        // texture cache through the frame.
        pass_.reset();
        textures_.reset();
        // GoogleTest calls TearDown() even after a skip in SetUp(), when context_ is still null.
        if (context_) context_->resize(render_test::kSize);
    }

    // Draws the canvas on black and reads it back, top row first.
    std::vector<std::uint8_t> draw(std::vector<std::string> overlay = {}) {
        glViewport(0, 0, kScreen.x, kScreen.y);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        overlay_ = std::move(overlay);
        // Counts start from zero at each draw, so a test that draws twice reads the second frame's
        // counts alone.
        stats = {};
        FrameContext frame{h.world(), kScreen, stats, overlay_, *textures_};
        pass_->draw(frame);
        return engine::render::read_rgba(kScreen);
    }
    // Lit pixels inside and outside a box given in screen pixels from the bottom left.
    static std::pair<int, int> lit(const std::vector<std::uint8_t>& rgba, const Box& box) {
        int inside = 0, outside = 0;
        for (int y = 0; y < kScreen.y; ++y)
            for (int x = 0; x < kScreen.x; ++x) {
                // y counts up from the bottom while the picture starts with its top row, so y = 0
                // reads row 359. The half added below tests the pixel's centre: with a box
                // starting at x = 220, column 219 (219.5) is outside and column 220 (220.5)
                // inside.
                const auto p = render_test::pixel(rgba, kScreen, x, kScreen.y - 1 - y);
                // Even the faintest colour counts as lit, so a soft edge spilling out of the box
                // is noticed.
                if (p[0] + p[1] + p[2] == 0) continue;
                (box.contains({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f})
                     ? inside
                     : outside)++;
            }
        return {inside, outside};
    }
    static bool lit_at(const std::vector<std::uint8_t>& rgba, glm::vec2 at) {
        const auto p = render_test::pixel(rgba, kScreen, static_cast<int>(at.x),
                                          kScreen.y - 1 - static_cast<int>(at.y));
        // Looks at red alone, which suits a red or white picture; a blue or green one would read
        // as unlit.
        return p[0] > 128;
    }

    engine::testing::Harness h;
    FrameStats stats;
    std::unique_ptr<CanvasPass> pass_;

private:
    std::string why_;
    engine::render::OffscreenContext* context_ = nullptr;
    std::unique_ptr<engine::render::TextureCache> textures_;
    std::vector<std::string> overlay_;
};

}  // namespace

TEST_F(CanvasPassTest, AFilledImageShowsItsShareOfTheRectFromItsOrigin) {
    // 400x200 canvas units in the middle: (220, 130) to (420, 230) on screen.
    auto& o = ui_object(h.world(), "Bar", nullptr, {0, 0}, {400, 200});
    auto& image = o.add_component<engine::ui::Image>();
    image.color = {1, 0, 0, 1};
    image.type = engine::ui::ImageType::Filled;
    const Box box{220, 130, 200, 100};
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        // Quarters lit: top left, top right, bottom left, bottom right.
        std::array<bool, 4> quarters;
    };
    // The radial rows pin the direction of the sweep: Start runs clockwise from the top, so a
    // quarter lights the top right and a half the whole right side, while End runs the other way.
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Start, 0.5f, {true, false, true, false}},
        {FillMethod::Horizontal, FillOrigin::End, 0.5f, {false, true, false, true}},
        {FillMethod::Vertical, FillOrigin::Start, 0.5f, {false, false, true, true}},
        {FillMethod::Vertical, FillOrigin::End, 0.5f, {true, true, false, false}},
        {FillMethod::Radial, FillOrigin::Start, 0.5f, {false, true, false, true}},
        {FillMethod::Radial, FillOrigin::End, 0.5f, {true, false, true, false}},
        {FillMethod::Radial, FillOrigin::Start, 0.25f, {false, true, false, false}},
        {FillMethod::Radial, FillOrigin::Start, 1.0f, {true, true, true, true}},
    };
    // A quarter of the box each way, (50, 25), puts the sample points in the middle of the
    // quarters, well away from the fill's edges: (270, 205) is the top left one, (370, 155) the
    // bottom right.
    const glm::vec2 q = glm::vec2(box.w, box.h) / 4.0f;
    const glm::vec2 centres[] = {box.min() + glm::vec2(q.x, 3 * q.y), box.min() + 3.0f * q,
                                 box.min() + q, box.min() + glm::vec2(3 * q.x, q.y)};
    for (const Case& c : cases) {
        image.fill_method = c.method;
        image.fill_origin = c.origin;
        image.set_fill_amount(c.amount);
        const auto rgba = draw();
        const std::string what =
            std::string(engine::ui::enum_names(c.method)[static_cast<int>(c.method)]) +
            (c.origin == FillOrigin::Start ? " start " : " end ") + std::to_string(c.amount);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(lit_at(rgba, centres[i]), c.quarters[i]) << what << " quarter " << i;
        const auto [inside, outside] = lit(rgba, box);
        // The tolerance is 2% of the whole box, 400 of its 20000 pixels, whatever the amount;
        // nothing at all may fall outside.
        EXPECT_NEAR(inside, c.amount * box.w * box.h, 0.02 * box.w * box.h) << what;
        EXPECT_EQ(outside, 0) << what;
    }
}

TEST_F(CanvasPassTest, ATextDrawsInsideItsRectAndNowhereElse) {
    // 600x100 canvas units: (170, 155) to (470, 205) on screen.
    auto& o = ui_object(h.world(), "Label", nullptr, {0, 0}, {600, 100});
    auto& text = o.add_component<engine::ui::Text>();
    text.font_size = 48;
    const Box box{170, 155, 300, 50};
    // The second text has 70 characters, which would leave about 4 pixels each on one line of this
    // box, so it tries wrapping and the rect's limits where the first one tries plain alignment.
    for (const std::string words :
         {"Quarry Dash",
          "Park the car in the bay before the timer reaches zero, then drive home"}) {
        for (const auto alignment :
             {engine::ui::TextAlignment::TopLeft, engine::ui::TextAlignment::Centre,
              engine::ui::TextAlignment::BottomRight}) {
            text.text = words;
            text.alignment = alignment;
            const auto [inside, outside] = lit(draw(), box);
            // A minimum of lit pixels is needed too, or a text that was never drawn would pass the
            // check for nothing outside.
            EXPECT_GT(inside, 200) << words;
            EXPECT_EQ(outside, 0) << words;
        }
    }
}

TEST_F(CanvasPassTest, ASteadyFrameReusesItsTexturesAndGroupsQuadsByTexture) {
    ui_object(h.world(), "Back", nullptr, {0, 0}, {1280, 720})
        .add_component<engine::ui::Image>()
        .color = {0, 0, 0.5f, 1};
    ui_object(h.world(), "Panel", nullptr, {0, 0}, {600, 400}).add_component<engine::ui::Image>();
    // Title is created between Panel and Play, so putting all flat quads in one call takes more
    // than joining neighbours. It spans 50 to 150 above the middle and Play 60 to 140 below, so
    // their order cannot be seen.
    ui_object(h.world(), "Title", nullptr, {0, 100}, {600, 100})
        .add_component<engine::ui::Text>()
        .text = "Level 3";
    ui_object(h.world(), "Play", nullptr, {0, -100}, {200, 80}).add_component<engine::ui::Image>();

    draw({"fps 60"});
    const std::size_t texts = pass_->cached_texts();
    // One for the title and one for the overlay line.
    EXPECT_EQ(texts, 2u);
    std::vector<unsigned> first;
    for (const auto& q : pass_->draw_list().quads()) first.push_back(q.texture);
    draw({"fps 60"});
    std::vector<unsigned> second;
    for (const auto& q : pass_->draw_list().quads()) second.push_back(q.texture);
    // Compares the texture ids in list order, so a remade texture with a new id or a changed quad
    // order both fail.
    EXPECT_EQ(second, first) << "the same textures";
    EXPECT_EQ(pass_->cached_texts(), texts);
    // The flat quads (back, panel, play, overlay box) in one call, each text in one of its own.
    EXPECT_EQ(stats.draw_calls, 3);
    // Six quads of two triangles: the four flat ones and the two texts.
    EXPECT_EQ(stats.triangles, 12);
}
