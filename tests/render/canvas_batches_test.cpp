/*
 * Feeds lists of coloured boxes to QuadBatcher and checks which of them end up sharing a draw. The
 * helper flattens a result into rows of a texture followed by quad indices, read by using a
 * batch's first and count as a range into the batcher's order array. A table then compares those
 * rows with hand-written groups, so both the order of batches and the order inside them count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/canvas_batches.h"

using engine::render::CanvasQuad;
using engine::render::QuadBatcher;
using engine::ui::Box;

namespace {

CanvasQuad quad(unsigned texture, Box box) {
    CanvasQuad q;
    q.texture = texture;
    q.box = box;
    return q;
}

// Each batch as its texture followed by its quads' indices, in drawing order.
std::vector<std::vector<unsigned>> grouped(const std::vector<CanvasQuad>& quads) {
    QuadBatcher batcher;
    batcher.batch(quads);
    std::vector<std::vector<unsigned>> out;
    for (const auto& b : batcher.batches()) {
        out.push_back({b.texture});
        for (std::uint32_t i = b.first; i < b.first + b.count; ++i)
            out.back().push_back(batcher.order()[i]);
    }
    return out;
}

using Groups = std::vector<std::vector<unsigned>>;

}  // namespace

TEST(CanvasBatches, QuadsJoinAnEarlierBatchOfTheirTextureOnlyOverWhatTheyDoNotCover) {
    const Box left{0, 0, 100, 50}, label_left{10, 10, 80, 30}, right{100, 0, 100, 50},
        label_right{110, 10, 80, 30};
    struct Case {
        const char* what;
        std::vector<CanvasQuad> quads;
        Groups groups;
    };
    // In the second case the last quad spans x 50 to 150 and y 20 to 70, crossing the label's 10
    // to 90 by 10 to 40. Joining batch 1 would draw it beneath the label, so it starts a third
    // batch.
    const Case cases[] = {
        {"buttons with labels side by side: the flat quads together",
         {quad(1, left), quad(7, label_left), quad(1, right), quad(8, label_right)},
         {{1, 0, 2}, {7, 1}, {8, 3}}},
        {"a quad over a label stays over it",
         {quad(1, left), quad(7, label_left), quad(1, {50, 20, 100, 50})},
         {{1, 0}, {7, 1}, {1, 2}}},
        {"sharing an edge is no overlap",
         {quad(1, left), quad(7, right), quad(1, {200, 0, 10, 10})},
         {{1, 0, 2}, {7, 1}}},
        {"neighbours of one texture", {quad(3, left), quad(3, right)}, {{3, 0, 1}}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(grouped(c.quads), c.groups) << c.what;
}
