/*
 * Checks what a canvas draw list makes of a world of UI objects: which quads come out, in what
 * order, where on the window, in what colour and with which part of a texture. A test sets up
 * objects in a harness world, builds the list for a window size and compares the quads with the
 * expected ones. The canvas is 1280x720 units, scaled by the smaller of the two window ratios and
 * centred, with y growing upwards. Input goes through the same harness, so drawing and tapping are
 * tested against one layout. The texture fakes record the texts asked for, which shows the font
 * size, wrap width and alignment behind a quad.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "canvas_fakes.h"
#include "engine/input/input.h"
#include "engine/media/animator.h"
#include "engine/render/canvas_draw_list.h"
#include "engine/testing/harness.h"
#include "engine/testing/input_script.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "platform/adsim/presenter.h"

using canvas_test::FakeTextures;
using canvas_test::ui_object;
using engine::Color;
using engine::render::CanvasDrawList;
using engine::render::CanvasQuad;
using engine::render::LineAlign;
using engine::testing::Harness;
using engine::testing::InputScript;
using engine::ui::Box;
using engine::ui::TextAlignment;

namespace {

// gtest makes a new fixture for each test, so widgets and recorded texts do not carry over. Within
// a test the builds share one list and one texture record, which is why some tests clear the
// record before they count.
class CanvasDrawListTest : public ::testing::Test {
protected:
    // The result refers to quads held by the fixture's list, and the next call builds that same
    // list again. Copy a quad or box that must outlive another build().
    const std::vector<CanvasQuad>& build(glm::ivec2 size = {1280, 720},
                                         std::vector<std::string> overlay = {}) {
        // Moved into the fixture, the lines stay alive after this call returns, until the next
        // build replaces them.
        overlay_ = std::move(overlay);
        list.build(h.world(), size, overlay_, textures);
        return list.quads();
    }
    // The pictures of the quads, in drawing order.
    std::vector<std::string> pictures() {
        std::vector<std::string> names;
        // Builds afresh at the default size without overlay lines, so the names reflect the world
        // as it is at the call.
        for (const CanvasQuad& q : build()) names.push_back(textures.name_of(q.texture));
        return names;
    }
    engine::World& world() { return h.world(); }

    Harness h;
    FakeTextures textures;
    CanvasDrawList list;
    std::vector<std::string> overlay_;
};

// A Box is its bottom left corner plus a size, in window pixels. The tolerance of 0.01 pixel
// absorbs float rounding from scaling but not a box that is a whole pixel off.
void expect_box(const Box& got, const Box& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.w, want.w, 0.01) << what;
    EXPECT_NEAR(got.h, want.h, 0.01) << what;
}

}  // namespace

// Back is centred 300 left of the canvas centre, at (340, 360), so its 100x100 child starts at 340
// - 50 = 290 and 360 - 50 = 310. The two ways of leaving a widget out differ: an inactive object
// takes its children with it, while Off just has its Image disabled.
TEST_F(CanvasDrawListTest, DrawsActiveWidgetsParentsFirstSiblingsInOrder) {
    auto& back = ui_object(world(), "Back", nullptr, {-300, 0}, {400, 400}, "back");
    ui_object(world(), "Child", &back, {0, 0}, {100, 100}, "child");
    auto& hidden = ui_object(world(), "Hidden", &back, {0, 0}, {100, 100}, "hidden");
    ui_object(world(), "HiddenKid", &hidden, {0, 0}, {50, 50}, "hidden kid");
    hidden.set_active(false);
    ui_object(world(), "Off", &back, {0, 0}, {50, 50}, "off")
        .get_component<engine::ui::Image>()
        ->set_enabled(false);
    // A child of an object without a Rect is laid out on the whole canvas.
    auto& plain = world().create_object("Plain", &back);
    // Plain is a child of Back, yet Orphan is centred on the canvas and not on Back: 640 - 10 =
    // 630 and 360 - 5 = 355. Its place in the order still follows the object tree, before Front.
    ui_object(world(), "Orphan", &plain, {0, 0}, {20, 10}, "orphan");
    ui_object(world(), "Front", nullptr, {0, 0}, {100, 100}, "front");

    EXPECT_EQ(pictures(), (std::vector<std::string>{"back", "child", "orphan", "front"}));
    expect_box(build({1280, 720})[2].box, {630, 355, 20, 10}, "orphan");
    expect_box(build({1280, 720})[1].box, {290, 310, 100, 100}, "child inside back");
}

// The ad is shown before the scene is loaded, so an order by creation would put the panel under
// the Hud. The panel must also survive the scene change.
TEST_F(CanvasDrawListTest, AnAdPanelStaysOnTopAndTakesTheTapOverASceneLoadedAfterIt) {
    adsim::presenter().set_headless(false);
    adsim::ShowRequest ad;
    ad.title = "Google interstitial ad";
    ASSERT_TRUE(adsim::presenter().show(std::move(ad)));
    // The level's next button loads the next scene at once while the ad shows.
    h.load_scene(R"({"name": "level", "objects": [{"name": "Hud", "components": [
        {"type": "Rect", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]}},
        {"type": "Image", "fields": {"picture": "hud"}}, {"type": "Button"}]}]})");
    int hud_clicks = 0;
    // The Hud is a button stretched over the whole canvas. A tap that got past the ad panel would
    // therefore be counted here, wherever the close button lies.
    h.component<engine::ui::Button>("/Hud").add_listener([&] { ++hud_clicks; });

    const std::vector<CanvasQuad>& quads = build();
    ASSERT_FALSE(quads.empty());
    EXPECT_EQ(textures.name_of(quads.front().texture), "hud") << "the scene is drawn first";
    const Color panel{0.05f, 0.05f, 0.08f, 0.96f};
    EXPECT_EQ(quads[1].color, panel) << "the ad panel covers it";

    InputScript(h).tap("/Ad Overlay/Close");
    EXPECT_FALSE(adsim::presenter().showing()) << "the close button took the tap";
    EXPECT_EQ(hud_clicks, 0);
}

// A wholly see-through image (a tap blocker over the screen) or text would cost a blend per
// pixel and show nothing.
TEST_F(CanvasDrawListTest, WhollySeeThroughImagesAndTextsAreLeftOut) {
    auto& blocker = ui_object(world(), "Blocker", nullptr, {0, 0}, {1280, 720});
    blocker.add_component<engine::ui::Image>().color = {1, 1, 1, 0};
    auto& label = ui_object(world(), "Label", nullptr, {0, 0}, {400, 100});
    auto& text = label.add_component<engine::ui::Text>();
    text.text = "hidden";
    text.color = {1, 1, 1, 0};
    // One visible image in the same world shows that the others were left out for their zero
    // alpha, not because nothing was drawn at all.
    ui_object(world(), "Shown", nullptr, {0, 0}, {200, 100}, "button");
    EXPECT_EQ(pictures(), (std::vector<std::string>{"button"}));
}

// The tint multiplies the image's own colour: pressed is 0.78 on red, green and blue, so a green
// of 0.5 becomes 0.39. Disabled uses the same factors and halves the alpha as well.
TEST_F(CanvasDrawListTest, ButtonsTintTheirImageWhenHeldOrNotInteractable) {
    auto& o = ui_object(world(), "B", nullptr, {0, 0}, {200, 100}, "button");
    o.get_component<engine::ui::Image>()->color = {1, 0.5f, 1, 1};
    auto& button = o.add_component<engine::ui::Button>();
    InputScript script(h);
    // Each call builds again, so it reads the button's state at that moment.
    const auto colour = [&] { return build()[0].color; };

    EXPECT_EQ(colour(), (Color{1, 0.5f, 1, 1})) << "normal";
    script.down({640, 360});
    ASSERT_TRUE(button.is_held());
    EXPECT_EQ(colour(), (Color{0.78f, 0.39f, 0.78f, 1})) << "pressed";
    script.up();
    button.interactable = false;
    EXPECT_EQ(colour(), (Color{0.78f, 0.39f, 0.78f, 0.5f})) << "disabled";
}

// On a window that is not 16:9 a full-canvas backdrop or shade covers the margins too, a picture
// cropped to keep its shape; everything else stays on the centred canvas.
TEST_F(CanvasDrawListTest, FullCanvasImagesCoverTheWholeWindow) {
    auto& backdrop = ui_object(world(), "Backdrop", nullptr, {0, 0}, {1280, 720}, "backdrop");
    // The shade covers the canvas by stretched anchors and a size of zero, the backdrop by a fixed
    // size of 1280x720. Both ways must count as full canvas.
    auto& shade = ui_object(world(), "Shade", &backdrop, {0, 0}, {0, 0});
    auto* shade_rect = shade.get_component<engine::ui::Rect>();
    shade_rect->set_anchors({0, 0}, {1, 1});
    shade.add_component<engine::ui::Image>().color = {0, 0, 0, 0.5f};
    // The card is a child of the shade but must not follow it into the margins: widening the shade
    // is a matter of drawing and leaves the layout of its children alone.
    ui_object(world(), "Card", &shade, {0, 0}, {1280, 700}, "card");

    struct Case {
        glm::ivec2 size;
        glm::vec2 uv_top_left, uv_bottom_right;  // of the picture
        Box card;
    };
    // At 1024x768 the scale is 1024 / 1280 = 0.8, the canvas is 576 high and the margins are (768
    // - 576) / 2 = 96, so the card starts at 96 + 10 * 0.8 = 104. A 4:3 window shows 0.75 of a
    // 16:9 picture's width, hence 0.125 to 0.875. At 2560x1080 the scale is 1.5 and the crop is in
    // height instead.
    const Case cases[] = {
        {{1280, 720}, {0, 0}, {1, 1}, {0, 10, 1280, 700}},
        {{1024, 768}, {0.125f, 0}, {0.875f, 1}, {0, 104, 1024, 560}},
        {{2560, 1080}, {0, 0.125f}, {1, 0.875f}, {320, 15, 1920, 1050}},
    };
    for (const Case& c : cases) {
        const std::string at = std::to_string(c.size.x) + "x" + std::to_string(c.size.y);
        const std::vector<CanvasQuad>& quads = build(c.size);
        ASSERT_EQ(quads.size(), 3u) << at;
        const Box window{0, 0, static_cast<float>(c.size.x), static_cast<float>(c.size.y)};
        expect_box(quads[0].box, window, at + " backdrop");
        EXPECT_NEAR(quads[0].uv_top_left.x, c.uv_top_left.x, 1e-4) << at;
        EXPECT_NEAR(quads[0].uv_top_left.y, c.uv_top_left.y, 1e-4) << at;
        EXPECT_NEAR(quads[0].uv_bottom_right.x, c.uv_bottom_right.x, 1e-4) << at;
        EXPECT_NEAR(quads[0].uv_bottom_right.y, c.uv_bottom_right.y, 1e-4) << at;
        expect_box(quads[1].box, window, at + " shade");
        expect_box(quads[2].box, c.card, at + " card, one row short of the canvas");
    }
}

TEST_F(CanvasDrawListTest, AButtonIsDrawnWhereATapOnTheScreenReachesIt) {
    // Near a corner of the canvas, where the margins of a screen of another shape show most.
    auto& o = ui_object(world(), "Corner", nullptr, {40, 30}, {200, 80}, "button");
    auto* rect = o.get_component<engine::ui::Rect>();
    // With anchors and pivot both at (0, 0), the position (40, 30) is the button's bottom left
    // corner measured from that of the canvas.
    rect->set_anchors({0, 0}, {0, 0});
    rect->set_pivot({0, 0});
    int clicks = 0;
    o.add_component<engine::ui::Button>().add_listener([&] { ++clicks; });
    InputScript script(h);

    for (const glm::ivec2 size :
         {glm::ivec2{1920, 1080}, glm::ivec2{800, 600}, glm::ivec2{1000, 1000}}) {
        const std::string at = std::to_string(size.x) + "x" + std::to_string(size.y);
        const Box box = build(size).at(0).box;
        // The draw list gets the window size as an argument, but the input has to be told
        // separately. With different sizes the drawn box and the tapped area would drift apart.
        engine::input().set_screen_size(size.x, size.y);
        struct Case {
            glm::vec2 point;
            int clicks;
        };
        // The first two points are inside, the second one pixel in from the top right corner. The
        // third is one pixel left of the box. The last lies exactly on the top edge, which no
        // longer belongs to the button.
        const Case cases[] = {{box.centre(), 1},
                              {box.max() - glm::vec2(1), 1},
                              {box.min() - glm::vec2(1, 0), 0},
                              {{box.centre().x, box.max().y}, 0}};
        for (const Case& c : cases) {
            clicks = 0;
            script.tap(c.point);
            EXPECT_EQ(clicks, c.clicks) << at << " at " << c.point.x << ", " << c.point.y;
        }
    }
}

// The Rect spans x 440 to 840 and y 260 to 460. A 96x32 text thus starts at 440, 592 or 744
// across, and at 428, 344 or 260 from top to bottom; TopRight, for example, is 840 - 96 = 744 and
// 460 - 32 = 428.
TEST_F(CanvasDrawListTest, TextsSitInTheirRectByAlignmentScaledAndCutAtItsEdges) {
    auto& o = ui_object(world(), "Label", nullptr, {0, 0}, {400, 200});
    auto& text = o.add_component<engine::ui::Text>();
    text.text = "Quarry";  // 6 bytes: 96 x 32 at font size 32
    struct Case {
        TextAlignment alignment;
        glm::vec2 corner;
        LineAlign lines;
    };
    const Case cases[] = {
        {TextAlignment::TopLeft, {440, 428}, LineAlign::Left},
        {TextAlignment::Top, {592, 428}, LineAlign::Centre},
        {TextAlignment::TopRight, {744, 428}, LineAlign::Right},
        {TextAlignment::Left, {440, 344}, LineAlign::Left},
        {TextAlignment::Centre, {592, 344}, LineAlign::Centre},
        {TextAlignment::Right, {744, 344}, LineAlign::Right},
        {TextAlignment::BottomLeft, {440, 260}, LineAlign::Left},
        {TextAlignment::Bottom, {592, 260}, LineAlign::Centre},
        {TextAlignment::BottomRight, {744, 260}, LineAlign::Right},
    };
    for (const Case& c : cases) {
        text.alignment = c.alignment;
        // Without this the requests of earlier cases would pile up and the count of one per build
        // would fail.
        textures.texts.clear();
        const CanvasQuad quad = build().at(0);
        const std::string what =
            std::string(engine::ui::enum_names(c.alignment)[static_cast<int>(c.alignment)]);
        expect_box(quad.box, {c.corner.x, c.corner.y, 96, 32}, what);
        // The wrap width is the Rect's width, not that of the text, and the line alignment follows
        // the horizontal part of the alignment alone.
        ASSERT_EQ(textures.texts.size(), 1u);
        EXPECT_EQ(textures.texts[0].wrap_width, 400) << what;
        EXPECT_EQ(textures.texts[0].align, c.lines) << what;
    }

    // At 1920x1080 the canvas is 1.5 times larger: so is the font and the wrap width.
    textures.texts.clear();
    build({1920, 1080});
    EXPECT_EQ(textures.texts.at(0).pixel_size, 48);
    EXPECT_EQ(textures.texts.at(0).wrap_width, 600);

    // Too long for its Rect: only the part inside is drawn, with the matching texels.
    text.alignment = TextAlignment::Left;
    text.text = std::string(40, 'x');  // 640 wide
    const CanvasQuad cut = build().at(0);
    expect_box(cut.box, {440, 344, 400, 32}, "cut");
    EXPECT_NEAR(cut.uv_top_left.x, 0, 1e-5);
    // The box is cut from 640 to 400 pixels, so the texture has to stop at 400 / 640 = 0.625.
    // Otherwise the whole line would be squeezed into the Rect.
    EXPECT_NEAR(cut.uv_bottom_right.x, 400.0 / 640.0, 1e-5);
}

// The Text beside the field lends its colour and font size; its own string is not drawn. The
// field's value or the placeholder takes its place.
TEST_F(CanvasDrawListTest, AFieldShowsItsTextOrPlaceholderAndABlinkingCaretWhileEditing) {
    auto& o = ui_object(world(), "Name", nullptr, {0, 0}, {400, 60});
    auto& style = o.add_component<engine::ui::Text>();
    style.text = "not shown";
    style.color = {0, 0, 1, 1};
    style.font_size = 20;
    auto& field = o.add_component<engine::ui::InputField>();
    field.placeholder = "Your name";

    // A copy, since the next line builds the list again.
    CanvasQuad shown = build().at(0);
    ASSERT_EQ(build().size(), 1u);
    EXPECT_EQ(textures.texts.back().text, "Your name");
    EXPECT_EQ(textures.texts.back().wrap_width, 0) << "one line";
    EXPECT_EQ(shown.color, (Color{0, 0, 1, 0.5f})) << "the placeholder at half opacity";

    field.set_text("Zoe");
    shown = build().at(0);
    EXPECT_EQ(textures.texts.back().text, "Zoe");
    EXPECT_EQ(shown.color, (Color{0, 0, 1, 1}));

    ASSERT_TRUE(field.begin_edit());
    std::vector<bool> caret_shown;
    for (int frame = 0; frame < 120; ++frame) {
        h.tick();
        const std::vector<CanvasQuad>& quads = build();
        // The text is one quad and the caret a second one after it, so the count tells whether the
        // caret is shown in this frame.
        caret_shown.push_back(quads.size() == 2);
        if (quads.size() == 2) {
            EXPECT_EQ(quads[1].texture, FakeTextures::kWhite);
            EXPECT_NEAR(quads[1].box.x, quads[0].box.max().x, 0.01) << "after the text";
            EXPECT_NEAR(quads[1].box.h, 20, 0.01) << "a line high";
        }
        const double t = h.time().real_time();
        // The caret is on for the first half of each second of real time: at 1.3 s it shows, at
        // 1.7 s it does not.
        EXPECT_EQ(caret_shown.back(), std::fmod(t, 1.0) < 0.5) << "at " << t;
    }
    field.end_edit();
    EXPECT_EQ(build().size(), 1u) << "no caret once editing ends";
}

// The fake font is half its size wide per byte, so at 16 pixels "draw calls 12" is 13 * 8 = 104
// wide. With 6 pixels of padding on each side the box is 104 + 12 = 116 by 2 * 16 + 12 = 44. It
// comes after the scene and before the lines, so that it covers one and lies under the other.
TEST_F(CanvasDrawListTest, OverlayLinesGoTopLeftOverADarkBox) {
    ui_object(world(), "Full", nullptr, {0, 0}, {1280, 720}, "scene");
    const std::vector<CanvasQuad>& quads = build({1280, 720}, {"fps 60", "draw calls 12"});
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(textures.name_of(quads[0].texture), "scene");
    const Box dark = quads[1].box;
    EXPECT_EQ(quads[1].color, CanvasDrawList::kOverlayBox);
    const Box first = quads[2].box, second = quads[3].box;
    expect_box(first, {6, 720 - 6 - 16, 48, 16}, "first line");
    expect_box(second, {6, 720 - 6 - 32, 104, 16}, "second line");
    expect_box(dark, {0, 720 - 44, 116, 44}, "the box holds both lines");
    EXPECT_EQ(textures.texts.back().pixel_size, CanvasDrawList::kOverlayPixelSize);
}

// A 100×60 picture with borders of 10 left, 20 bottom, 30 right and 5 top pixels.
class NineSliceTextures : public FakeTextures {
public:
    // Borders are in picture pixels, and this size turns them into texture fractions: 10 of 100 on
    // the left gives 0.1, and 30 on the right gives 1 - 0.3 = 0.7.
    glm::ivec2 picture_size(const std::string& name) override {
        return name == "plate" ? glm::ivec2(100, 60) : glm::ivec2(0);
    }
};

TEST(CanvasNineSlice, CornersKeepTheirPixelSizeWhenThePanelStretches) {
    Harness h;
    NineSliceTextures textures;
    CanvasDrawList list;
    auto& o = ui_object(h.world(), "Panel", nullptr, {0, 0}, {400, 200}, "plate");
    // The order is left, bottom, right, top.
    o.get_component<engine::ui::Image>()->border = {10, 20, 30, 5};
    struct Case {
        glm::ivec2 screen;
        glm::vec2 size;
        float left, bottom, right, top;  // on screen
        std::size_t quads;
    };
    // In the last case left and right need 40 pixels but have 20, so both are halved to 5 and 15.
    // That leaves two columns by three rows, 6 quads. The height of 50 still holds the 25 of top
    // and bottom, so those keep their size.
    const Case cases[] = {
        {{1280, 720}, {400, 200}, 10, 20, 30, 5, 9},
        {{1280, 720}, {900, 120}, 10, 20, 30, 5, 9},    // stretched: same corners
        {{2560, 1440}, {400, 200}, 20, 40, 60, 10, 9},  // twice the canvas scale
        // Too narrow: left and right shrink together and no middle column is left.
        {{1280, 720}, {20, 50}, 5, 20, 15, 5, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " on " << c.screen.x);
        o.get_component<engine::ui::Rect>()->set_size(c.size);
        list.build(h.world(), c.screen, {}, textures);
        const auto& q = list.quads();
        ASSERT_EQ(q.size(), c.quads);
        const Box whole = engine::ui::canvas_to_screen(
            {640 - c.size.x / 2, 360 - c.size.y / 2, c.size.x, c.size.y}, glm::vec2(c.screen));
        // Top row first, left to right.
        expect_box(q[0].box, {whole.x, whole.y + whole.h - c.top, c.left, c.top}, "top left");
        expect_box(q.back().box, {whole.x + whole.w - c.right, whole.y, c.right, c.bottom},
                   "bottom right");
        if (c.quads == 9)
            expect_box(q[4].box,
                       {whole.x + c.left, whole.y + c.bottom, whole.w - c.left - c.right,
                        whole.h - c.bottom - c.top},
                       "middle");
        // Texture coordinates run down from the top, unlike the boxes. They are the same for all
        // the cases, the narrow one too: a shrunken corner still shows its whole piece of the
        // picture, only squeezed.
        EXPECT_NEAR(q[0].uv_bottom_right.x, 0.1, 1e-6);
        EXPECT_NEAR(q[0].uv_bottom_right.y, 5.0 / 60, 1e-6);
        EXPECT_NEAR(q.back().uv_top_left.x, 0.7, 1e-6);
        EXPECT_NEAR(q.back().uv_top_left.y, 40.0 / 60, 1e-6);
        for (const CanvasQuad& quad : q) EXPECT_EQ(quad.texture, q[0].texture) << "one texture";
    }
    o.get_component<engine::ui::Image>()->border = {};
    list.build(h.world(), {1280, 720}, {}, textures);
    EXPECT_EQ(list.quads().size(), 1u) << "no border: one stretched quad";
}

TEST_F(CanvasDrawListTest, AnAnimatorsFadeSlideAndScaleMoveItsWholeSubtree) {
    // Steps of 0.05 s give the short waits below several frames each.
    h.set_delta(0.05);
    auto& panel = ui_object(world(), "Panel", nullptr, {0, 0}, {400, 200}, "panel");
    ui_object(world(), "Child", &panel, {100, 0}, {50, 50}, "child");
    auto& animator = panel.add_component<engine::Animator>();
    animator.states = {{"fade", engine::StateEffect::Fade, engine::StateDirection::In, 1},
                       {"slide", engine::StateEffect::Slide, engine::StateDirection::In, 1},
                       {"grow", engine::StateEffect::Scale, engine::StateDirection::In, 1},
                       {"close", engine::StateEffect::Fade, engine::StateDirection::Out, 0.5f}};
    // The states were set after the component was added. Rebinding starts the animator on them,
    // with the first, the fade, as the default state.
    animator.rebind();
    // The child's centre is 100 right of the panel's, at (740, 360), so its box starts at 715,
    // 335.
    const Box child_box{715, 335, 50, 50};

    EXPECT_TRUE(build().empty()) << "a fade starts see-through: nothing to draw";
    h.tick_seconds(0.5);
    const auto& half = build();
    // Halfway through its second the fade is already past half opacity, so it is not linear. The
    // checks bound the value and do not fix the curve.
    EXPECT_GT(half[0].color.a, 0.5f);
    EXPECT_LT(half[0].color.a, 1);
    EXPECT_FLOAT_EQ(half[1].color.a, half[0].color.a) << "children fade with it";
    expect_box(half[1].box, child_box, "a fade moves nothing");
    h.tick_seconds(1.0);
    EXPECT_FLOAT_EQ(build()[0].color.a, 1) << "then holds";

    animator.play("slide");
    EXPECT_TRUE(build().empty()) << "a slide fades in too";
    h.tick_seconds(0.1);
    // The offset is negative while the panel is below its place. Taking it from the animator lets
    // the boxes be checked without assuming a curve.
    const float rise = animator.look().rise;
    EXPECT_LT(rise, -engine::Animator::kSlideDistance / 2) << "starts low";
    const auto& low = build();
    expect_box(low[0].box, {440, 260 + rise, 400, 200}, "from below");
    expect_box(low[1].box, {715, 335 + rise, 50, 50}, "child too");
    h.tick_seconds(1.0);
    expect_box(build()[1].box, child_box, "in place");

    animator.play("grow");
    h.tick_seconds(0.1);
    const float s = animator.look().scale;
    EXPECT_LT(s, 0.9f) << "starts small";
    EXPECT_GE(s, engine::Animator::kScaleFrom);
    const auto& small = build();
    expect_box(small[0].box, {640 - 200 * s, 360 - 100 * s, 400 * s, 200 * s}, "round the centre");
    // The child scales about the panel's centre, not its own. Its left edge is 715 - 640 = 75 from
    // there, so it moves to 640 + 75 * s while its size shrinks by the same factor.
    expect_box(small[1].box, {640 + 75 * s, 360 - 25 * s, 50 * s, 50 * s}, "child scaled in it");

    // A bool of a state's name plays it: the closing fades the subtree out, then skips it.
    animator.set_bool("close", true);
    EXPECT_EQ(animator.current_state(), "close");
    EXPECT_FLOAT_EQ(build()[0].color.a, 1);
    // The closing lasts 0.5 s, so it is over by now. The panel is still active, but at zero alpha
    // the subtree gives no quads.
    h.tick_seconds(0.6);
    EXPECT_TRUE(build().empty()) << "closed";
    // Shown again, the panel opens from its default state.
    panel.set_active(false);
    h.tick();
    panel.set_active(true);
    EXPECT_EQ(animator.current_state(), "fade");
    EXPECT_TRUE(build().empty());
    // The fade has just started again and hides the panel, so a full alpha right after this shows
    // that the animator's look is no longer applied.
    animator.set_enabled(false);
    EXPECT_FLOAT_EQ(build()[0].color.a, 1) << "a disabled animator leaves the drawing alone";
}

// Lit and held share the pressed size but pull the colour in opposite ways. The shrinking is about
// the button's centre and takes the children with it.
TEST_F(CanvasDrawListTest, PressedOrLitButtonsShrinkAndALitImageIsBrighter) {
    auto& o = ui_object(world(), "Gas", nullptr, {0, 0}, {200, 100}, "pedal");
    ui_object(world(), "Icon", &o, {0, 0}, {40, 40}, "icon");
    auto& image = *o.get_component<engine::ui::Image>();
    image.color = {0.5f, 0.5f, 0.5f, 0.8f};
    o.add_component<engine::ui::Button>();
    const float s = engine::render::kPressedScale;

    expect_box(build()[0].box, {540, 310, 200, 100}, "at rest");
    image.set_lit(true);
    const auto& lit = build();
    expect_box(lit[0].box, {640 - 100 * s, 360 - 50 * s, 200 * s, 100 * s}, "lit: pressed size");
    expect_box(lit[1].box, {640 - 20 * s, 360 - 20 * s, 40 * s, 40 * s}, "its icon with it");
    EXPECT_GT(lit[0].color.r, 0.5f) << "brighter";
    EXPECT_GT(lit[0].color.a, 0.8f);
    // Put out again first, so that the darkening measured below comes from the press alone.
    image.set_lit(false);
    InputScript script(h);
    // The icon lies under this point too, but it has no Button, and the press still reaches the
    // one on its parent.
    script.down({640, 360});
    expect_box(build()[0].box, {640 - 100 * s, 360 - 50 * s, 200 * s, 100 * s}, "held");
    EXPECT_LT(build()[0].color.r, 0.5f) << "a held button darkens";
    script.up();
}
