/*
 * Turns queued SDL events into calls on the engine's input and application objects. Each pump()
 * first brings the screen size up to date, because mouse and touch positions are scaled by it,
 * then passes the queue through handle(), which sorts events by kind. Two tables carry state
 * between frames: held_as_ remembers what each pressed scancode was read as, and touches_ pairs
 * SDL's fingers with small engine ids. Losing focus empties both, so releases that arrive
 * afterwards find no entry and are dropped.
 */
#include "engine/platform_sdl/sdl_event_pump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/platform_sdl/sdl_window.h"

namespace engine::platform_sdl {

namespace {

// Touch devices seldom track more; a slot vector of this size is never grown in play.
constexpr std::size_t kTouchesKept = 10;

}  // namespace

// Position is tried before letter, so on a French AZERTY keyboard the key printed Z, which sits
// where W is on a US one, gives Key::W. A key matched by neither switch gives nullopt, and
// handle_key() then ignores it.
std::optional<Key> key_for(const SDL_Keysym& key) {
    switch (key.scancode) {
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_Q:
            return Key::Q;
        case SDL_SCANCODE_E:
            return Key::E;
        default:
            break;
    }
    switch (key.sym) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_r:
            return Key::R;
        case SDLK_f:
            return Key::F;
        case SDLK_p:
            return Key::P;
        case SDLK_m:
            return Key::M;
        case SDLK_c:
            return Key::C;
        case SDLK_SPACE:
            return Key::Space;
        // The desktop's back key: the game reads a back press as Escape.
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LSHIFT:
        case SDLK_RSHIFT:
            return Key::Shift;
        case SDLK_LCTRL:
        case SDLK_RCTRL:
            return Key::Control;
        case SDLK_F3:
            return Key::F3;
        case SDLK_F11:
            return Key::F11;
        default:
            return std::nullopt;
    }
}

SdlEventPump::SdlEventPump(SdlWindow* window) : window_(window) {
    // The array has no initialiser of its own, and handle_key() reads a slot before writing it, so
    // every slot must start as kNotHeld.
    held_as_.fill(kNotHeld);
    touches_.reserve(kTouchesKept);
    // Always on: an InputField only takes typed text while it is being edited.
    SDL_StartTextInput();
    // Gives the input module a screen size before the first pump().
    follow_window_size();
}

bool SdlEventPump::pump() {
    // Every frame rather than on resize events only: a move to a screen of another density
    // changes the drawable without a resize.
    follow_window_size();
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // Quitting waits until the queue is empty, so events queued behind the close request are still
    // delivered. closed_ is never cleared, so each later pump() calls quit() again and returns
    // false.
    if (closed_) engine::app().quit();
    return !closed_;
}

void SdlEventPump::handle(const SDL_Event& event) {
    Input& in = engine::input();
    switch (event.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            handle_window(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handle_key(event.key);
            break;
        case SDL_TEXTINPUT:
            in.type_text(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            // SDL can send made-up mouse events for a touch. The same touch also arrives as a
            // finger event, so taking both would count it twice; this check holds even when no
            // SdlWindow has set the hints that turn them off.
            if (event.motion.which == SDL_TOUCH_MOUSEID) break;
            mouse_position_ = to_screen(event.motion.x, event.motion.y);
            in.set_mouse(mouse_position_, mouse_down_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
                break;
            // The button state is kept because motion events pass it on to set_mouse() along with
            // the new position.
            mouse_down_ = event.type == SDL_MOUSEBUTTONDOWN;
            mouse_position_ = to_screen(event.button.x, event.button.y);
            in.set_mouse(mouse_position_, mouse_down_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            handle_touch(event.tfinger);
            break;
        default:
            break;
    }
}

void SdlEventPump::handle_window(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            lose_focus();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine::app().notify_focus(true);
            break;
        // Applied in the middle of the queue, so positions in the events that follow are scaled by
        // the new size.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            follow_window_size();
            break;
        default:
            break;
    }
}

void SdlEventPump::handle_key(const SDL_KeyboardEvent& event) {
    const auto scancode = static_cast<std::size_t>(event.keysym.scancode);
    // Scancodes index held_as_ directly, so one outside the table is dropped. A negative value
    // becomes huge in the cast and fails the same test.
    if (scancode >= held_as_.size()) return;
    Input& in = engine::input();
    if (event.repeat) {
        // Held Backspace keeps erasing, as in any text field; other keys are simply held.
        if (held_as_[scancode] == static_cast<std::int8_t>(Key::Backspace)) {
            // A release followed at once by a press makes each repeat count as a new keystroke.
            in.set_key(Key::Backspace, false);
            in.set_key(Key::Backspace, true);
        }
        return;
    }
    if (event.state == SDL_PRESSED) {
        const std::optional<Key> key = key_for(event.keysym);
        // An unmapped key leaves its slot at kNotHeld, so its release is ignored too. A second
        // press without a release between keeps the first reading.
        if (!key || held_as_[scancode] != kNotHeld) return;
        held_as_[scancode] = static_cast<std::int8_t>(*key);
        in.set_key(*key, true);
        // Repeats returned earlier, so holding F11 toggles only once.
        if (*key == Key::F11 && window_) window_->toggle_fullscreen();
        return;
    }
    const std::int8_t held = held_as_[scancode];
    if (held == kNotHeld) return;
    // The slot is cleared before the search, or the search would always find this key itself. With
    // both Shift keys down, letting go of the left one finds Shift in the right one's slot and
    // sends nothing; letting go of the right one then releases Key::Shift.
    held_as_[scancode] = kNotHeld;
    if (std::find(held_as_.begin(), held_as_.end(), held) == held_as_.end())
        in.set_key(static_cast<Key>(held), false);
}

void SdlEventPump::handle_touch(const SDL_TouchFingerEvent& event) {
    const glm::vec2 screen = engine::input().screen_size();
    // Normalised to the window, top left at (0, 0).
    const glm::vec2 position{event.x * screen.x, (1.0f - event.y) * screen.y};
    Input& in = engine::input();
    const int id = touch_id(event.touchId, event.fingerId, event.type == SDL_FINGERDOWN);
    if (id < 0) return;
    if (event.type == SDL_FINGERDOWN) {
        in.press_finger(id, position);
    } else if (event.type == SDL_FINGERMOTION) {
        in.move_finger(id, position);
    } else {
        // The finger moves to where it was lifted before it is released, and its slot goes last,
        // which frees the id for the next touch.
        in.move_finger(id, position);
        in.release_finger(id);
        std::erase_if(touches_, [id](const TouchSlot& s) { return s.id == id; });
    }
}

// Finds the engine id of an SDL finger, or hands out a new one when the finger is going down. A
// slot is matched on device and finger together.
int SdlEventPump::touch_id(SDL_TouchID device, SDL_FingerID finger, bool going_down) {
    for (const auto& s : touches_)
        if (s.device == device && s.finger == finger) return s.id;
    // A finger with no slot, such as one still on the glass after lose_focus() cleared them, is
    // ignored until it is put down again.
    if (!going_down) return -1;
    // The lowest free id, so ids stay small and are reused like a phone's.
    int id = kFirstTouchFinger;
    // With ids 1 and 2 in use the next touch gets 3; if 1 has been lifted meanwhile, it gets 1.
    while (std::any_of(touches_.begin(), touches_.end(),
                       [id](const TouchSlot& s) { return s.id == id; }))
        ++id;
    touches_.push_back({device, finger, id});
    return id;
}

void SdlEventPump::lose_focus() {
    // Nothing held while the player is away may stay held: keys and fingers whose release
    // would go to another window are let go here.
    Input& in = engine::input();
    for (auto& held : held_as_) {
        if (held == kNotHeld) continue;
        in.set_key(static_cast<Key>(held), false);
        held = kNotHeld;
    }
    in.cancel_touches();
    touches_.clear();
    mouse_down_ = false;
    // A focus event carries no position, so the button is released at the last known one.
    in.set_mouse(mouse_position_, false);
    engine::app().notify_focus(false);
}

void SdlEventPump::follow_window_size() {
    // Without a window the screen size stays as the input module has it.
    if (!window_) return;
    const glm::ivec2 size = window_->drawable_size();
    engine::input().set_screen_size(size.x, size.y);
}

glm::vec2 SdlEventPump::to_screen(int x, int y) const {
    const glm::vec2 screen = engine::input().screen_size();
    glm::vec2 scale{1.0f};
    if (window_) {
        const glm::ivec2 points = window_->window_size();
        // A window reporting a zero size keeps the scale at 1 rather than dividing by zero.
        if (points.x > 0 && points.y > 0) scale = screen / glm::vec2(points);
    }
    // For a 1280x720 window with a 2560x1440 drawable the scale is 2, so the point (100, 50)
    // becomes (200, 1340).
    return {static_cast<float>(x) * scale.x, screen.y - static_cast<float>(y) * scale.y};
}

}  // namespace engine::platform_sdl
