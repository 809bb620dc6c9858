/*
 * Plays scripted touches and key presses into the input, running harness frames after a change so
 * the game sees it. Taps, holds and drags are composed from down, move and up, so their frames add
 * up: a tap takes two, a drag `steps` plus two.
 */
#include "engine/testing/input_script.h"

#include <stdexcept>
#include <string>

#include "engine/input/input.h"
#include "engine/ui/rect.h"

namespace engine::testing {

void InputScript::down(glm::vec2 position, int finger_id) {
    input().press_finger(finger_id, position);
    harness_.tick();
}

void InputScript::move(glm::vec2 position, int finger_id) {
    input().move_finger(finger_id, position);
    harness_.tick();
}

void InputScript::up(int finger_id) {
    input().release_finger(finger_id);
    harness_.tick();
}

void InputScript::tap(glm::vec2 position, int finger_id) {
    down(position, finger_id);
    up(finger_id);
}

void InputScript::tap(std::string_view path, int finger_id) {
    tap(centre_of(path), finger_id);
}

void InputScript::hold(std::string_view path, int frames, int finger_id) {
    down(centre_of(path), finger_id);
    // The press frame has already run inside down, so a hold of 3 frames takes 5 in all, counting
    // the lift.
    harness_.tick(frames);
    up(finger_id);
}

void InputScript::drag(glm::vec2 from, glm::vec2 to, int steps, int finger_id) {
    down(from, finger_id);
    // Counting from 1 skips a move to `from`, where the finger already is, and ends at `to`: four
    // steps from x 0 to 100 visit 25, 50, 75 and 100. With 0 steps the finger lifts at `from`.
    for (int i = 1; i <= steps; ++i)
        move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)), finger_id);
    up(finger_id);
}

glm::vec2 InputScript::centre_of(std::string_view path) const {
    const auto* rect = harness_.object(path).get_component<ui::Rect>();
    if (!rect) throw std::out_of_range("\"" + std::string(path) + "\" has no Rect");
    return rect->screen_rect().centre();
}

void InputScript::key_down(Key key) {
    input().set_key(key, true);
    harness_.tick();
}

void InputScript::key_up(Key key) {
    input().set_key(key, false);
    harness_.tick();
}

void InputScript::hold_keys(std::initializer_list<Key> keys, int frames) {
    for (Key k : keys) input().set_key(k, true);
    harness_.tick(frames);
    for (Key k : keys) input().set_key(k, false);
    harness_.tick();
}

}  // namespace engine::testing
