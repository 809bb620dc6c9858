// One finger on the screen as a frame sees it: where it is, how far it moved since the last
// frame and where it is in its life (down this frame, held, lifted).
#pragma once

#include <glm/vec2.hpp>

#include "engine/enum_names.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };
QD_ENUM_NAMES(TouchPhase, "Began", "Moved", "Stationary", "Ended", "Canceled")

struct Touch {
    int finger_id = 0;
    // Screen pixels, origin at the bottom left.
    glm::vec2 position{0.0f};
    // Movement since the previous frame; zero in the frame the finger went down.
    glm::vec2 delta_position{0.0f};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
