// Plays a run's --tap taps into the input: the mouse stands in for the finger, as in the window,
// pressed at the start of the tap's frame and lifted at the start of the next; y is turned to the
// canvas's bottom-left origin.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "app/quarry-dash/options.h"

namespace app {

class TapPlayer {
public:
    explicit TapPlayer(const std::vector<Tap>& taps) : taps_(taps), next_(taps_.begin()) {}

    // Before the frame is ticked; `height` is the screen's height in pixels.
    void before_frame(long frame, int height);

private:
    const std::vector<Tap>& taps_;
    std::vector<Tap>::const_iterator next_;
    bool held_ = false;
    glm::vec2 held_at_{0};
};

}  // namespace app
