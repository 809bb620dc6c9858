// Scripted fingers and keys for tests: each step feeds the input as the platform would and runs
// the harness one frame, so a test reads like what a player does, frame by frame.
// Depends on the harness, the input module and UI Rects (to aim at objects).
#pragma once

#include <glm/vec2.hpp>
#include <initializer_list>
#include <string_view>

#include "engine/input/key.h"
#include "engine/testing/harness.h"

namespace engine::testing {

class InputScript {
public:
    explicit InputScript(Harness& harness) : harness_(harness) {}

    // Each runs one frame after feeding: the finger reads Began, Moved, Ended in that frame.
    void down(glm::vec2 position, int finger_id = 0);
    void move(glm::vec2 position, int finger_id = 0);
    void up(int finger_id = 0);
    // down then up: two frames; a button under the point clicks in the second.
    void tap(glm::vec2 position, int finger_id = 0);
    // A tap at the centre of the object's Rect on the current screen.
    void tap(std::string_view path, int finger_id = 0);
    // A finger down on the object's Rect centre, held for `frames` more frames, then lifted.
    void hold(std::string_view path, int frames, int finger_id = 0);
    // Down at `from`, `steps` frames of even moves ending at `to`, then up.
    void drag(glm::vec2 from, glm::vec2 to, int steps, int finger_id = 0);

    // The centre of the object's Rect in screen pixels; throws when it has none.
    glm::vec2 centre_of(std::string_view path) const;

    // Each runs one frame: the key reads pressed (or released) in that frame.
    void key_down(Key key);
    void key_up(Key key);
    // The keys go down together, stay held for `frames` frames, then go up (one more frame).
    void hold_keys(std::initializer_list<Key> keys, int frames);

private:
    Harness& harness_;
};

}  // namespace engine::testing
