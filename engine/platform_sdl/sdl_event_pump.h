// Drains SDL's event queue into the engine once per frame: the mouse as finger 0, touches as
// fingers of their own, keys, typed text, the window's size, focus changes and the request to
// close. Depends on SDL2's event queue only (no display is needed to feed it, which is how tests
// drive it), the input module and engine/application.
#pragma once

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <vector>

#include "engine/input/key.h"

namespace engine::platform_sdl {

class SdlWindow;

// Which engine key an SDL key stands for, if the game reads it. The driving keys go by their
// place on the keyboard (scancode), so W A S D drive on any layout; the rest go by the letter
// printed on them.
std::optional<Key> key_for(const SDL_Keysym& key);

class SdlEventPump {
public:
    // The first finger id given to a touch: the mouse finger is 0, and a touch never shares it.
    static constexpr int kFirstTouchFinger = 1;

    // With a window, positions are mapped from its coordinates to its drawable and the screen
    // size follows the drawable; F11 toggles its fullscreen. Without one (tests), event
    // coordinates are screen pixels of engine::input().screen_size(). Starts text input.
    explicit SdlEventPump(SdlWindow* window = nullptr);

    // Feeds every pending event to engine::input() and engine::app(). Returns false once the
    // window was closed or the system asked the program to end; engine::app().quit() has then
    // been called.
    bool pump();

private:
    struct TouchSlot {
        SDL_TouchID device;
        SDL_FingerID finger;
        int id;
    };

    void handle(const SDL_Event& event);
    void handle_window(const SDL_WindowEvent& event);
    void handle_key(const SDL_KeyboardEvent& event);
    void handle_touch(const SDL_TouchFingerEvent& event);
    void lose_focus();
    void follow_window_size();
    // Window coordinates (origin top left) to screen pixels (origin bottom left).
    glm::vec2 to_screen(int x, int y) const;
    int touch_id(SDL_TouchID device, SDL_FingerID finger, bool going_down);

    SdlWindow* window_;
    bool closed_ = false;
    bool mouse_down_ = false;
    glm::vec2 mouse_position_{0.0f};
    // The engine key each held scancode went down as (kNotHeld otherwise): its release is read
    // the same way even if the layout changed meanwhile, and an engine key stays down while any
    // of its keys is (both Shift keys).
    static constexpr std::int8_t kNotHeld = -1;
    std::array<std::int8_t, SDL_NUM_SCANCODES> held_as_;
    std::vector<TouchSlot> touches_;
};

}  // namespace engine::platform_sdl
