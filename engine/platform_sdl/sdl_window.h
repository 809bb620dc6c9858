// The desktop glue over SDL2: the game's window with an OpenGL 3.3 core or OpenGL ES 3.0
// context, and the pump that turns SDL's events into the engine's input and application events.
// Depends on SDL2 and the engine core and input module; only the app and tests link it, so
// nothing else in the engine knows SDL.
#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine::platform_sdl {

struct WindowSettings {
    std::string title = "Quarry Dash";
    // In screen coordinates; the drawable may be larger on a high-density display.
    glm::ivec2 size{1280, 720};
    // For a context with no visible window (a screenshot where offscreen rendering is missing).
    bool hidden = false;
    // An OpenGL ES 3.0 context in place of desktop OpenGL 3.3 core.
    bool gles = false;
};

// A resizable window whose GL context is current from open() on. Owns SDL's video subsystem
// while it lives.
class SdlWindow {
public:
    // nullptr and a one-line reason in `why` when there is no display, or the display cannot give
    // the GL context asked for.
    static std::unique_ptr<SdlWindow> open(const WindowSettings& settings, std::string& why);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // What GL draws into, in pixels: the game's screen size.
    glm::ivec2 drawable_size() const;
    // In screen coordinates, the space SDL reports the mouse in.
    glm::ivec2 window_size() const;
    std::uint32_t id() const;
    // False when the driver refused to wait for the display (a virtual display, some drivers);
    // the app then paces its frames itself.
    bool vsync() const { return vsync_; }
    void swap();
    // Desktop fullscreen (the desktop's resolution, no mode switch) and back.
    void toggle_fullscreen();
    bool fullscreen() const;
    // Minimised or hidden: nothing is shown, and swapping may not wait for the display.
    bool out_of_sight() const;

private:
    SdlWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool vsync_ = false;
};

}  // namespace engine::platform_sdl
