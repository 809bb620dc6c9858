// The frame statistics F3 shows over the game: frames per second, frame time, what the
// renderer drew.
#pragma once

#include "engine/render/frame_renderer.h"

namespace app {

class StatsOverlay {
public:
    static constexpr double kRefreshSeconds = 0.25;

    bool shown() const { return shown_; }
    // Shows the lines from the next refresh on, or takes them away.
    void toggle(engine::render::FrameRenderer& renderer);
    // After each drawn frame. The lines are rebuilt a few times a second, from the frames since
    // the last rebuild: steadier to read than one frame's figures, and nothing is allocated on
    // the frames between (nothing at all while hidden).
    void frame_drawn(engine::render::FrameRenderer& renderer, double real_seconds);

private:
    bool shown_ = false;
    int frames_ = 0;
    double seconds_ = 0;
    double render_ms_ = 0;
};

}  // namespace app
