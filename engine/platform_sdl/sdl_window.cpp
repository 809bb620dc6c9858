/*
 * Opens an SDL window with a current OpenGL context and closes both again. open() does the work in
 * the order SDL needs: hints, video subsystem, context attributes, window, context, then vsync. A
 * failure returns nullptr with the reason in `why`, and once the SdlWindow object exists its
 * destructor undoes whatever was reached. The other methods ask SDL for the current state, so no
 * copy of size or fullscreen can fall out of step.
 */
#include "engine/platform_sdl/sdl_window.h"

#include <SDL.h>

#include <string_view>

namespace engine::platform_sdl {

namespace {

// Reads SDL's last error, so call it before any other SDL call can replace that text. The result
// is "what: detail", or just `what` if SDL gave no detail.
std::string sdl_error(const char* what) {
    const char* detail = SDL_GetError();
    return std::string(what) + (detail && *detail ? ": " + std::string(detail) : std::string());
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowSettings& settings, std::string& why) {
    // Touches arrive as fingers and the mouse as the mouse: neither may pose as the other, or
    // one tap would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // A game paused by losing focus should not also vanish from a second screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = sdl_error("no display to open a window on");
        return nullptr;
    }
    // Where no display answers, SDL falls back to drivers that draw nowhere: a window nobody
    // sees that runs until killed is worse than saying so.
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name ? name : "";
    if (!settings.hidden && (driver == "offscreen" || driver == "dummy")) {
        // No SdlWindow exists yet to do this in its destructor, so the subsystem is released by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        why = "no display to open a window on (SDL found only its " + std::string(driver) +
              " driver)";
        return nullptr;
    }
    // From here on an early return destroys w, which frees the window, the context and the video
    // subsystem. The private constructor rules out std::make_unique.
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS,
                        settings.gles ? 0 : SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    w->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.size.x, settings.size.y, flags);
    if (!w->window_) {
        why = sdl_error("cannot open a window with OpenGL");
        return nullptr;
    }
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) {
        why = sdl_error(settings.gles ? "the display offers no OpenGL ES 3.0 context"
                                      : "the display offers no OpenGL 3.3 core context");
        return nullptr;
    }
    if (SDL_GL_MakeCurrent(w->window_, w->context_) != 0) {
        why = sdl_error("cannot make the window's OpenGL context current");
        return nullptr;
    }
    // Needs the current context from the step above. A refusal does not fail open(); it only
    // leaves vsync() false.
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and the subsystem last. Either pointer may be null after
    // a partial open().
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 SdlWindow::drawable_size() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 SdlWindow::window_size() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

std::uint32_t SdlWindow::id() const {
    return SDL_GetWindowID(window_);
}

void SdlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::fullscreen() const {
    // The desktop flag includes the plain fullscreen bit, so this is true for both kinds of
    // fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::out_of_sight() const {
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0;
}

void SdlWindow::toggle_fullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine::platform_sdl
