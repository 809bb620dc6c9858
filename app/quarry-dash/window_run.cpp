#include "app/quarry-dash/window_run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/quarry-dash/app_log_items.h"
#include "app/quarry-dash/frame_setup.h"
#include "app/quarry-dash/game_sound.h"
#include "app/quarry-dash/stats_overlay.h"
#include "app/quarry-dash/tap_player.h"
#include "app/quarry-dash/video_lifetime.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform_sdl/sdl_event_pump.h"
#include "engine/platform_sdl/sdl_window.h"
#include "engine/render/gl.h"
#include "platform/adsim/presenter.h"
#include "platform/android/bridge.h"

namespace app {

namespace {

using Clock = std::chrono::steady_clock;

// A longer frame (the window dragged, the machine busy) is played as this long, so the car
// does not jump through walls after a stall.
constexpr double kLongestFrame = 0.1;
// Without vsync (or with the window out of sight) the loop waits for this frame time itself
// instead of spinning a core.
constexpr std::chrono::duration<double> kPacedFrame{1.0 / 60.0};

// The desktop's share puts the text on the clipboard, for as long as the window lives.
class ClipboardHook {
public:
    ClipboardHook() {
        android::set_clipboard_hook(
            [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    }
    ~ClipboardHook() { android::set_clipboard_hook(nullptr); }
    ClipboardHook(const ClipboardHook&) = delete;
    ClipboardHook& operator=(const ClipboardHook&) = delete;
};

std::string gl_name() {
    const auto text = [](GLenum what) {
        const auto* s = reinterpret_cast<const char*>(glGetString(what));
        return std::string(s ? s : "?");
    };
    // An ES context names itself ("OpenGL ES 3.2 Mesa ..."); a desktop one gives the number only.
    const std::string version = text(GL_VERSION);
    return (version.starts_with("OpenGL") ? version : "OpenGL " + version) + " on " +
           text(GL_RENDERER);
}

void ask_window_to_close(const engine::platform_sdl::SdlWindow& window) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = window.id();
    SDL_PushEvent(&close);
}

}  // namespace

int run_window(engine::World& world, const Options& options) {
    keep_video_until_exit();
    engine::platform_sdl::WindowSettings settings;
    if (options.size) settings.size = *options.size;
    settings.gles = options.gles;
    std::string why;
    const auto window = engine::platform_sdl::SdlWindow::open(settings, why);
    if (!window) {
        std::fprintf(stderr,
                     "quarry-dash: cannot open the game's window: %s. Run with --headless to "
                     "play without one.\n",
                     why.c_str());
        return 1;
    }
    const glm::ivec2 drawable = window->drawable_size();
    engine::log().write(log_items::window_opened,
                        "window " + std::to_string(drawable.x) + "x" + std::to_string(drawable.y) +
                            ", " + gl_name() +
                            (window->vsync() ? ", vsync" : ", paced without vsync"));
    engine::platform_sdl::SdlEventPump pump(window.get());
    const ClipboardHook clipboard;
    // A shown ad stays up as an overlay until the player closes it.
    adsim::presenter().set_headless(false);
    const auto renderer = make_frame_renderer();
    GameSound sound(options.mute);
    StatsOverlay stats;

    TapPlayer taps(options.taps);
    world.scenes().load_scene_now(0);
    // The first frame is played as one paced frame long, not as the time the set-up took.
    auto last = Clock::now() - std::chrono::duration_cast<Clock::duration>(kPacedFrame);
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (options.close_after > 0 && frame == options.close_after) ask_window_to_close(*window);
        if (!pump.pump()) {
            engine::log().write(log_items::window_closed,
                                "the window was closed after " + std::to_string(frame) + " frames");
            break;
        }
        if (engine::app().quit_requested()) break;
        taps.before_frame(frame, window->drawable_size().y);
        const auto now = Clock::now();
        const double real =
            std::min(std::chrono::duration<double>(now - last).count(), kLongestFrame);
        last = now;
        world.tick(real);
        if (engine::input().key_pressed(engine::Key::F3)) stats.toggle();
        sound.update(world);
        renderer->draw(world, window->drawable_size());
        if (stats.frame_drawn(renderer->stats(), real)) renderer->set_overlay_lines(stats.lines());
        window->swap();
        if (!window->vsync() || window->out_of_sight())
            std::this_thread::sleep_until(now + kPacedFrame);
    }
    return 0;
}

}  // namespace app
