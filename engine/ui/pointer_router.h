// Sends each frame's touches to the UI of one World: a finger going down presses the topmost
// button (or starts editing the topmost text field) under it, lifting it releases the button.
// Depends on the input module and the World's frame_started signal.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/ref.h"

namespace engine {
class Component;
class World;
}  // namespace engine

namespace engine::ui {

class Button;

// The UI element a finger going down at this screen point reaches: among active objects with a
// Rect holding the point and an active, interactable Button or InputField or an Image that
// blocks taps, the one drawn last (last in the canvas drawing order of engine/ui/draw_order.h);
// a blocking image takes the finger and does nothing with it. Inactive or non-interactable
// elements neither take the finger nor block it. nullptr when none.
Component* pointer_target(const World& world, glm::vec2 screen_point);

// One per World, in its slot (made by the UI module's extension); runs from frame_started,
// after the input.
class PointerRouter {
public:
    explicit PointerRouter(World& world) : world_(world) { holds_.reserve(kFingersKept); }

    void route();

private:
    static constexpr std::size_t kFingersKept = 10;
    struct Hold {
        int finger_id;
        Ref<Button> button;
    };

    void finger_down(int finger_id, glm::vec2 position);
    void finger_up(int finger_id, glm::vec2 position, bool canceled);

    World& world_;
    std::vector<Hold> holds_;
};

}  // namespace engine::ui
