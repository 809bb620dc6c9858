// The frame statistics F3 shows over the game: frames per second, frame time, what the
// renderer drew. Knows nothing of GL: it reads the renderer's figures and hands back lines.
#pragma once

#include <string>
#include <vector>

#include "engine/render/frame_stats.h"

namespace app {

class StatsOverlay {
public:
    static constexpr double kRefreshSeconds = 0.25;

    bool shown() const { return shown_; }
    // Empty while hidden.
    const std::vector<std::string>& lines() const { return lines_; }
    // Shows the lines from the next frame on, or takes them away.
    void toggle();
    // After each drawn frame; true when lines() changed. The lines are rebuilt a few times a
    // second from the frames since the last rebuild: steadier to read than one frame's figures,
    // and nothing is allocated on the frames between (nothing at all while hidden).
    bool frame_drawn(const engine::render::FrameStats& stats, double real_seconds);

private:
    bool shown_ = false;
    bool changed_ = false;
    int frames_ = 0;
    double seconds_ = 0;
    double drawing_ms_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace app
