/*
 * Collects raw finger, mouse, key and text events and turns them into a per-frame snapshot. The
 * feeding calls change raw_, the key edge bits and the pending text; begin_frame then derives
 * touches_, the held and edge key sets and the typed text from them, and clears what was pending.
 * Mouse position and screen size skip that step and are readable at once.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <stdexcept>

#include "engine/process_state.h"

namespace engine {

namespace {
Input g_input;
// Assigns over the existing object, so references handed out by input() stay valid across a reset.
const ProcessReset reset_input{[] { g_input = Input{}; }};
}  // namespace

Input& input() {
    return g_input;
}

// Lifted and canceled entries are skipped, so an id can go down again while its old entry still
// waits to report its end. The mouse flag is matched too, because a real finger may also have id
// 0. The pointer goes stale once raw_ grows or is erased from.
Input::RawFinger* Input::find_down(int finger_id, bool mouse) {
    for (auto& f : raw_)
        if (f.id == finger_id && f.mouse == mouse && f.down && !f.canceled) return &f;
    return nullptr;
}

bool Input::any_finger_down() const {
    return std::any_of(raw_.begin(), raw_.end(),
                       [](const RawFinger& f) { return !f.mouse && f.down && !f.canceled; });
}

void Input::press_finger(int finger_id, glm::vec2 position) {
    // A finger takes over from the mouse; a mouse press nobody has seen yet never happened.
    std::erase_if(raw_, [](const RawFinger& f) { return f.mouse && !f.reported; });
    if (RawFinger* mouse = find_down(kMouseFinger, true)) mouse->canceled = true;
    // A repeated press of a finger already down only moves it, which keeps one live entry per id.
    if (RawFinger* f = find_down(finger_id, false)) {
        f->position = position;
        return;
    }
    raw_.push_back({finger_id, position, position});
}

void Input::move_finger(int finger_id, glm::vec2 position) {
    if (RawFinger* f = find_down(finger_id, false)) f->position = position;
}

void Input::release_finger(int finger_id) {
    if (RawFinger* f = find_down(finger_id, false)) f->down = false;
}

void Input::cancel_touches() {
    // Fingers nobody has seen yet simply never happened.
    std::erase_if(raw_, [](const RawFinger& f) { return !f.reported; });
    // A finger already lifted keeps down == false and still reads Ended, not Canceled.
    for (auto& f : raw_)
        if (f.down) f.canceled = true;
}

void Input::set_mouse(glm::vec2 position, bool button_down) {
    mouse_position_ = position;
    RawFinger* finger = find_down(kMouseFinger, true);
    if (finger) {
        finger->position = position;
        if (!button_down) finger->down = false;
    } else if (button_down && !mouse_button_ && !any_finger_down()) {
        raw_.push_back({kMouseFinger, position, position});
        raw_.back().mouse = true;
    }
    // Stored last because the test above needs the previous button state: a button still held
    // after a finger took over must not start a new mouse finger.
    mouse_button_ = button_down;
}

void Input::set_key(Key key, bool down) {
    const std::size_t i = index(key);
    // Edges are recorded only on a change, so key repeat does not count as another press. A tap
    // between frames sets both edge bits and leaves keys_down_ clear.
    if (down && !keys_down_.test(i)) went_down_.set(i);
    if (!down && keys_down_.test(i)) went_up_.set(i);
    keys_down_.set(i, down);
}

void Input::type_text(std::string_view utf8) {
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and get
    // dropped as control characters.
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) typed_pending_.push_back(c);
}

void Input::set_screen_size(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("screen size must not be negative");
    screen_size_ = {static_cast<float>(width), static_cast<float>(height)};
}

void Input::begin_frame() {
    touches_.clear();
    for (auto& f : raw_) {
        Touch t;
        t.finger_id = f.id;
        t.position = f.position;
        t.delta_position = f.position - f.reported_position;
        // Tested first so that Began always precedes an end. A finger pressed at x = 10 and moved
        // to 14 before the frame reads Began at 14 with no delta; moving on to 17 then gives a
        // delta of 3.
        if (!f.reported) {
            t.delta_position = glm::vec2(0.0f);
            t.phase = TouchPhase::Began;
            f.reported = true;
        } else if (f.canceled) {
            t.phase = TouchPhase::Canceled;
            f.over = true;
        } else if (!f.down) {
            t.phase = TouchPhase::Ended;
            f.over = true;
        } else {
            t.phase =
                t.delta_position == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        f.reported_position = f.position;
        touches_.push_back(t);
    }
    // A finger lifted before its Began was read stays one more frame to report its end.
    std::erase_if(raw_, [](const RawFinger& f) { return f.over; });
    held_ = keys_down_;
    pressed_ = went_down_;
    released_ = went_up_;
    went_down_.reset();
    went_up_.reset();
    typed_.swap(typed_pending_);
    typed_pending_.clear();
}

// A finger lifted and pressed again between two frames has two touches with one id; the older one,
// reading Ended, is returned.
const Touch* Input::find_touch(int finger_id) const {
    for (const auto& t : touches_)
        if (t.finger_id == finger_id) return &t;
    return nullptr;
}

}  // namespace engine
