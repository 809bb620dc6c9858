/*
 * Checks the layout arithmetic of Rect and Box against boxes worked out by hand. Plain tables
 * cover a rect within a given parent box and the step from canvas to screen; a loaded scene then
 * joins the two through a chain of parents. Boxes are written as x, y, width, height, with y
 * growing upwards from the bottom left corner.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/testing/harness.h"
#include "engine/ui/rect.h"

using engine::testing::Harness;
using engine::ui::Box;
using engine::ui::Rect;

namespace engine::ui {
// Googletest finds this by argument-dependent lookup, so it has to live in the namespace of Box.
// With it, a failed comparison shows the four numbers.
void PrintTo(const Box& b, std::ostream* os) {
    *os << "(" << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}
}  // namespace engine::ui

TEST(Rect, AnchorsPivotAndOffsetPlaceTheRectInItsParent) {
    struct Case {
        const char* what;
        glm::vec2 anchor_min, anchor_max, pivot, position, size;
        Box parent;
        Box expected;
    };
    const Box canvas = engine::ui::kCanvas;
    // Width is the parent's width times the anchor span, plus the size. The left edge is the point
    // between the anchors picked by the pivot, plus the position, minus pivot times width; y works
    // alike. For the inset top right corner that gives 1280 - 10 - 200 = 1070 and 720 - 10 - 100 =
    // 610.
    const Case cases[] = {
        {"centred by default",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 50},
         canvas,
         {590, 335, 100, 50}},
        {"bottom left corner",
         {0, 0},
         {0, 0},
         {0, 0},
         {10, 20},
         {100, 50},
         canvas,
         {10, 20, 100, 50}},
        {"top right corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         canvas,
         {1070, 610, 200, 100}},
        {"pivot at the top left",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {0, 0},
         {100, 100},
         canvas,
         {640, 260, 100, 100}},
        {"stretched over the parent", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, canvas, canvas},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -20},
         canvas,
         {20, 10, 1240, 700}},
        {"stretched, pivot and offset",
         {0, 0},
         {1, 1},
         {0, 0},
         {5, 5},
         {-10, -10},
         canvas,
         {5, 5, 1270, 710}},
        {"bar along the bottom",
         {0, 0},
         {1, 0},
         {.5f, 0},
         {0, 0},
         {0, 80},
         canvas,
         {0, 0, 1280, 80}},
        {"inside a moved parent",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {50, 50},
         {100, 100, 200, 100},
         {175, 125, 50, 50}},
        {"right half of a moved parent",
         {.5f, 0},
         {1, 1},
         {0, 0},
         {0, 0},
         {0, 0},
         {100, 100, 200, 100},
         {200, 100, 100, 100}},
    };
    for (const Case& c : cases) {
        // A Rect outside any scene is enough, because resolve() is handed the parent box.
        Rect r;
        r.set_anchors(c.anchor_min, c.anchor_max);
        r.set_pivot(c.pivot);
        r.set_anchored_position(c.position);
        r.set_size(c.size);
        EXPECT_EQ(r.resolve(c.parent), c.expected) << c.what;
    }
}

TEST(Rect, TheCanvasIsScaledUniformlyToFitTheScreenAndCentred) {
    struct Case {
        glm::vec2 screen;
        Box expected;
    };
    const Box box{590, 335, 100, 50};
    // The scale is the smaller of width / 1280 and height / 720, and what is left over is split
    // evenly between both sides. At 640 by 480 the scale is 0.5 and the canvas 360 high, which
    // leaves 60 below: y = 335 * 0.5 + 60 = 227.5.
    const Case cases[] = {
        {{1280, 720}, box},
        {{2560, 1440}, {1180, 670, 200, 100}},
        {{1920, 720}, {910, 335, 100, 50}},   // wider: margins left and right
        {{1280, 1440}, {590, 695, 100, 50}},  // taller: margins below and above
        {{640, 480}, {295, 227.5f, 50, 25}},
        {{0, 0}, {0, 0, 0, 0}},  // a minimised window
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::ui::canvas_to_screen(box, c.screen), c.expected)
            << c.screen.x << "x" << c.screen.y;
}

TEST(Rect, ResolvesThroughParentRectsAndFollowsTheScreen) {
    Harness h;
    // Panel hangs from the bottom right corner: x = 1280 - 20 - 400 = 860. Pedal spans the left
    // half of it less 10, so 200 - 10 = 190 wide, and its full height.
    h.load_scene(R"({"name": "s", "objects": [
      {"name": "Panel", "components": [{"type": "Rect", "fields": {
          "anchor_min": [1, 0], "anchor_max": [1, 0], "pivot": [1, 0],
          "anchored_position": [-20, 20], "size": [400, 200]}}],
       "children": [
         {"name": "Pedal", "components": [{"type": "Rect", "fields": {
             "anchor_min": [0, 0], "anchor_max": [0.5, 1], "pivot": [0, 0], "size": [-10, 0]}}]},
         {"name": "Group", "children": [
           {"name": "Loose", "components": [{"type": "Rect", "fields": {"size": [10, 10]}}]}]}
       ]}
    ]})");
    auto& panel = h.component<Rect>("/Panel");
    auto& pedal = h.component<Rect>("/Panel/Pedal");
    EXPECT_EQ(panel.reference_rect(), (Box{860, 20, 400, 200}));
    EXPECT_EQ(pedal.reference_rect(), (Box{860, 20, 190, 200}));
    EXPECT_EQ(h.component<Rect>("/Panel/Group/Loose").reference_rect(), (Box{635, 355, 10, 10}))
        << "a parent without a Rect lays out against the canvas";

    // The left edge stays at 1280 - 120 - 300 = 860, while Pedal shrinks to 150 - 10 = 140. No
    // tick comes before the check, so the change has to show at once.
    panel.set_anchored_position({-120, 20});
    panel.set_size({300, 100});
    EXPECT_EQ(pedal.reference_rect(), (Box{860, 20, 140, 100})) << "children follow their parent";

    // Twice the reference size doubles each number of the screen box; the reference box must not
    // change with the screen.
    engine::input().set_screen_size(2560, 1440);
    EXPECT_EQ(pedal.screen_rect(), (Box{1720, 40, 280, 200}));
    EXPECT_EQ(pedal.reference_rect(), (Box{860, 20, 140, 100}));
}

TEST(Rect, BoxesShareAnEdgeWithoutBothHoldingIt) {
    // A box holds its lower edges but not its upper ones, so x = 10 belongs to the right box alone
    // and a point on the seam never hits both.
    const Box left{0, 0, 10, 10}, right{10, 0, 10, 10};
    EXPECT_TRUE(left.contains({0, 0}));
    EXPECT_FALSE(left.contains({10, 5}));
    EXPECT_TRUE(right.contains({10, 5}));
    // The point lies between -5 and 0, so a check that swapped the edges of a negative width would
    // accept it.
    const Box inverted{0, 0, -5, 5};
    EXPECT_FALSE(inverted.contains({-1, 1})) << "a negative size holds nothing";
}
