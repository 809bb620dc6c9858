// The input module: fingers (the mouse stands in for one), keys, typed text, screen size and
// tilt, as the platform feeds them, turned into one consistent picture per frame. Depends on
// glm and the core's process-state resets; the World's frame_started signal drives it.
#pragma once

#include <bitset>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/key.h"
#include "engine/input/touch.h"

namespace engine {

// Raw state goes in through the feeding calls at any time; readers see only what begin_frame
// made of it, so every component reads the same touches and keys for the whole frame.
//
// A finger reads Began in the first frame after it went down (even if it was lifted again
// before that frame), then Moved or Stationary, Ended in the first frame after it was lifted,
// and is gone the frame after. The mouse button drives finger 0 when it goes down while no
// finger is down; a finger going down cancels the mouse finger until the button is pressed
// again. Tilt is the acceleration in g on the device's axes (x to the right of the screen, y
// up it, z out of it): a device held upright and level reads (0, -1, 0), the default.
class Input {
public:
    static constexpr int kMouseFinger = 0;
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;

    // ---- feeding (the platform, or tests)
    void press_finger(int finger_id, glm::vec2 position);
    // Ignored for a finger that is not down.
    void move_finger(int finger_id, glm::vec2 position);
    void release_finger(int finger_id);
    // Every finger down reads Canceled next frame (focus lost, the system took the touches).
    void cancel_touches();
    void set_mouse(glm::vec2 position, bool button_down);
    void set_key(Key key, bool down);
    // Characters typed (UTF-8), for text fields; control characters are dropped.
    void type_text(std::string_view utf8);
    // Screen pixels; throws std::invalid_argument for a negative size.
    void set_screen_size(int width, int height);
    void set_tilt(glm::vec3 acceleration) { tilt_ = acceleration; }

    // Turns the raw state into this frame's touches and keys; the World's frame_started runs it.
    void begin_frame();

    // ---- reading (this frame)
    int touch_count() const { return static_cast<int>(touches_.size()); }
    // Throws std::out_of_range past touch_count().
    const Touch& touch(int index) const { return touches_.at(index); }
    // In the order the fingers went down.
    std::span<const Touch> touches() const { return touches_; }
    // The touch of a finger this frame, or nullptr.
    const Touch* find_touch(int finger_id) const;
    // Held at the start of this frame.
    bool key(Key key) const { return held_.test(index(key)); }
    // Went down (or up) since the previous frame; a key tapped between two frames reads both.
    bool key_pressed(Key key) const { return pressed_.test(index(key)); }
    bool key_released(Key key) const { return released_.test(index(key)); }
    // What was typed since the previous frame.
    std::string_view typed_text() const { return typed_; }
    glm::vec2 mouse_position() const { return mouse_position_; }
    glm::vec2 screen_size() const { return screen_size_; }
    glm::vec3 tilt() const { return tilt_; }

private:
    // A finger from going down until its end has been reported.
    struct RawFinger {
        int id;
        glm::vec2 position;
        glm::vec2 reported_position;
        bool down = true;
        bool reported = false;  // its Began has been read
        bool canceled = false;
        bool mouse = false;
        bool over = false;  // its end has been reported
    };

    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    RawFinger* find_down(int finger_id, bool mouse);
    bool any_finger_down() const;

    std::vector<RawFinger> raw_;
    std::vector<Touch> touches_;
    glm::vec2 mouse_position_{0.0f};
    bool mouse_button_ = false;
    std::bitset<kKeyCount> keys_down_, went_down_, went_up_;
    std::bitset<kKeyCount> held_, pressed_, released_;
    std::string typed_pending_, typed_;
    glm::vec2 screen_size_{kDefaultWidth, kDefaultHeight};
    glm::vec3 tilt_{0.0f, -1.0f, 0.0f};
};

// The process-wide input; a process reset puts it back to its first-launch state.
Input& input();

}  // namespace engine
