/*
 * Drives the overlay frame by frame with made-up figures and durations. frame_drawn returns true
 * when the shown lines have changed, which includes their removal after the second toggle.
 */
#include <gtest/gtest.h>

#include "app/quarry-dash/stats_overlay.h"

using app::StatsOverlay;
using Lines = std::vector<std::string>;

TEST(StatsOverlay, F3ShowsAveragedFiguresAFewTimesASecondAndTakesThemAway) {
    StatsOverlay overlay;
    engine::render::FrameStats stats;
    stats.draw_calls = 12;
    stats.triangles = 3400;
    stats.objects = 57;
    stats.frame_ms = 4;
    EXPECT_FALSE(overlay.frame_drawn(stats, 0.02)) << "hidden: nothing to show";

    overlay.toggle();
    ASSERT_TRUE(overlay.frame_drawn(stats, 0.02)) << "the first frame after F3 shows at once";
    EXPECT_EQ(overlay.lines(), (Lines{"50 fps", "frame 20.0 ms, drawing 4.0 ms",
                                      "12 draw calls, 3400 triangles", "57 objects"}));

    // Then each quarter second of frames is averaged into one refresh.
    int refreshes = 0;
    // Four frames of 0.0625 s fill the quarter second: drawing times 6, 2, 6 and 2 average 4.0 ms,
    // and 1 / 0.0625 gives 16 fps. The last two frames add up to 0.125 s, too little for a second
    // refresh.
    for (int i = 0; i < 6; ++i) {
        stats.frame_ms = i % 2 ? 2 : 6;
        refreshes += overlay.frame_drawn(stats, 0.0625);
    }
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(overlay.lines()[0], "16 fps");
    EXPECT_EQ(overlay.lines()[1], "frame 62.5 ms, drawing 4.0 ms");

    overlay.toggle();
    EXPECT_TRUE(overlay.frame_drawn(stats, 0.02)) << "the lines go when F3 is pressed again";
    EXPECT_TRUE(overlay.lines().empty());
    EXPECT_FALSE(overlay.frame_drawn(stats, 0.02));
}
