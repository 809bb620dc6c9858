#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/platform_sdl/sdl_event_pump.h"
#include "engine/reflect.h"
#include "engine/testing/harness.h"

using engine::Key;
using engine::TouchPhase;
using engine::platform_sdl::SdlEventPump;

namespace {

// What the game sees of the platform's events: clicks bound to it and focus changes.
class Probe : public engine::Component {
public:
    int clicks = 0;
    std::vector<bool> focus;
    template <class V>
    void describe(V& v) {
        v.method("clicked", &Probe::clicked);
    }
    void clicked() { ++clicks; }
    void on_focus(bool focused) override { focus.push_back(focused); }
};

// SDL's event queue alone: what the platform delivers, with no display behind it. Coordinates
// are window coordinates (origin top left) on the default 1280×720 screen.
class Pump : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        engine::register_component<Probe>("Probe");
    }
    static void TearDownTestSuite() { SDL_Quit(); }
    void SetUp() override { SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT); }

    // Pushes the events, drains them through the pump and runs one frame.
    bool frame(std::vector<SDL_Event> events) {
        for (auto& e : events) EXPECT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        const bool running = pump.pump();
        h.tick();
        return running;
    }
    static SDL_Event mouse_button(bool down, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event key(bool down, SDL_Keycode sym, SDL_Scancode scancode) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scancode;
        return e;
    }
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    engine::testing::Harness h;
    SdlEventPump pump;
};

}  // namespace

TEST_F(Pump, AMouseClickOnAButtonFiresItsBinding) {
    // A 200×100 button in the canvas's top left corner: screen x 0..200, y 620..720.
    h.load_scene(R"({"name": "s", "objects": [{"name": "P", "components": [{"type": "Probe"}]},
        {"name": "Go", "components": [
        {"type": "Rect", "fields": {"anchor_min": [0, 1], "anchor_max": [0, 1], "pivot": [0, 1],
                                    "size": [200, 100]}},
        {"type": "Button", "fields": {"on_click": [{"target": "/P", "method": "clicked"}]}}]}]})");
    const int& clicks = h.component<Probe>("/P").clicks;

    frame({mouse_button(true, 1000, 50), mouse_button(false, 1000, 50)});
    h.tick();
    EXPECT_EQ(clicks, 0) << "a click beside the button";
    // Window y 50 is 50 px below the top edge: inside the button only once flipped.
    frame({mouse_button(true, 100, 50)});
    EXPECT_EQ(engine::input().touch(0).finger_id, engine::Input::kMouseFinger);
    EXPECT_EQ(engine::input().touch(0).position, glm::vec2(100, 670));
    frame({mouse_button(false, 100, 50)});
    EXPECT_EQ(clicks, 1);
    // The other buttons are not the pointer.
    SDL_Event right = mouse_button(true, 100, 50);
    right.button.button = SDL_BUTTON_RIGHT;
    frame({right});
    EXPECT_EQ(engine::input().touch_count(), 0);
}

TEST_F(Pump, KeysReachTheInputOncePerKeyHeld) {
    frame({key(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE), key(true, SDLK_F3, SDL_SCANCODE_F3)});
    EXPECT_TRUE(engine::input().key_pressed(Key::Escape)) << "Escape is the back key";
    EXPECT_TRUE(engine::input().key_pressed(Key::F3));

    // Driving keys go by place: the key where W is on a US keyboard drives on any layout.
    frame({key(true, SDLK_z, SDL_SCANCODE_W)});
    EXPECT_TRUE(engine::input().key(Key::W));

    // Both Shift keys are one engine key: it stays held until the second is let go, and
    // auto-repeat is not a new press.
    frame({key(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT), key(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT),
           key(false, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)});
    EXPECT_TRUE(engine::input().key(Key::Shift));
    SDL_Event repeat = key(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
    repeat.key.repeat = 1;
    frame({repeat});
    EXPECT_FALSE(engine::input().key_pressed(Key::Shift));
    // Except Backspace, which erases again on every repeat while held.
    frame({key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE)});
    SDL_Event again = key(true, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
    again.key.repeat = 1;
    frame({again});
    EXPECT_TRUE(engine::input().key_pressed(Key::Backspace));
    EXPECT_TRUE(engine::input().key(Key::Backspace));
    frame({key(false, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT)});
    EXPECT_FALSE(engine::input().key(Key::Shift));
    EXPECT_TRUE(engine::input().key_released(Key::Shift));

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "h\xc3\xa9", sizeof text.text.text);
    frame({text});
    EXPECT_EQ(engine::input().typed_text(), "h\xc3\xa9");
}

TEST_F(Pump, TouchesAreFingersOfTheirOwnBesideTheMouse) {
    frame({mouse_button(true, 10, 10), finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)});
    const engine::Touch* touch = engine::input().find_touch(SdlEventPump::kFirstTouchFinger);
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->position, glm::vec2(320, 360));

    frame({finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f)});
    touch = engine::input().find_touch(SdlEventPump::kFirstTouchFinger);
    EXPECT_EQ(touch->phase, TouchPhase::Moved);
    EXPECT_EQ(touch->position, glm::vec2(640, 540));
    EXPECT_EQ(touch->delta_position, glm::vec2(320, 180));
    EXPECT_NE(engine::input().find_touch(SdlEventPump::kFirstTouchFinger + 1), nullptr);

    frame({finger(SDL_FINGERUP, 7, 0.5f, 0.25f)});
    EXPECT_EQ(engine::input().find_touch(SdlEventPump::kFirstTouchFinger)->phase,
              TouchPhase::Ended);
    // A lifted finger's id is free for the next one.
    frame({finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f)});
    EXPECT_EQ(engine::input().find_touch(SdlEventPump::kFirstTouchFinger)->phase,
              TouchPhase::Began);
}

TEST_F(Pump, FocusChangesReachComponentsAndLetGoOfWhatWasHeld) {
    h.load_scene(R"({"name": "s", "objects": [{"name": "P", "components": [{"type": "Probe"}]}]})");
    std::vector<bool> heard;
    engine::app().add_focus_listener([&](bool focused) { heard.push_back(focused); });

    frame({key(true, SDLK_UP, SDL_SCANCODE_UP), finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
    ASSERT_TRUE(engine::input().key(Key::Up));
    frame({window(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_EQ(h.component<Probe>("/P").focus, std::vector<bool>{false});
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(engine::input().key(Key::Up)) << "a held key is let go when focus goes";
    EXPECT_EQ(engine::input().touch(0).phase, TouchPhase::Canceled);
    // Its release, delivered late, changes nothing.
    frame({key(false, SDLK_UP, SDL_SCANCODE_UP), window(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(engine::input().key_released(Key::Up));
    EXPECT_EQ(h.component<Probe>("/P").focus, (std::vector<bool>{false, true}));
}

TEST_F(Pump, QuitAndWindowCloseEndTheProgram) {
    for (const SDL_EventType type : {SDL_QUIT, SDL_WINDOWEVENT}) {
        SCOPED_TRACE(type);
        engine::app().reset();
        SdlEventPump fresh;
        SDL_Event e = type == SDL_QUIT ? SDL_Event{} : window(SDL_WINDOWEVENT_CLOSE);
        e.type = type;
        EXPECT_TRUE(fresh.pump());
        EXPECT_EQ(SDL_PushEvent(&e), 1);
        EXPECT_FALSE(fresh.pump());
        EXPECT_TRUE(engine::app().quit_requested());
    }
}

TEST(KeyFor, DrivingKeysByPlaceTheRestByLetter) {
    const struct {
        SDL_Keycode sym;
        SDL_Scancode place;
        std::optional<Key> key;
    } cases[] = {
        {SDLK_z, SDL_SCANCODE_W, Key::W},  // the key above A on a French keyboard drives forward
        {SDLK_q, SDL_SCANCODE_A, Key::A},
        {SDLK_a, SDL_SCANCODE_Q, Key::Q},
        {SDLK_c, SDL_SCANCODE_J, Key::C},  // the view toggle is the key marked C wherever it is
        {SDLK_m, SDL_SCANCODE_SEMICOLON, Key::M},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, Key::Escape},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, Key::Enter},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, Key::Control},
        {SDLK_F11, SDL_SCANCODE_F11, Key::F11},
        {SDLK_F5, SDL_SCANCODE_F5, std::nullopt},
        {SDLK_x, SDL_SCANCODE_X, std::nullopt},
    };
    for (const auto& c : cases) {
        SDL_Keysym keysym{};
        keysym.sym = c.sym;
        keysym.scancode = c.place;
        EXPECT_EQ(engine::platform_sdl::key_for(keysym), c.key) << SDL_GetKeyName(c.sym);
    }
}
