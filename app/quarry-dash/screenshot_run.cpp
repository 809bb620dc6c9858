/*
 * Turns the command line's options into one PNG and an exit status. A GL context is opened first,
 * offscreen if possible and otherwise in a hidden window, because the renderer, the drawing and
 * the reading back of pixels all rely on it. Then a scene is loaded or a level or race entered,
 * frames are ticked with the taps fed in ahead of each, and the world is drawn once. Each step
 * that can fail prints its reason to stderr and ends the run there.
 */
#include "app/quarry-dash/screenshot_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/quarry-dash/app_log_items.h"
#include "app/quarry-dash/autoplay.h"
#include "app/quarry-dash/frame_setup.h"
#include "app/quarry-dash/game_start.h"
#include "app/quarry-dash/race_autoplay.h"
#include "app/quarry-dash/tap_player.h"
#include "app/quarry-dash/video_lifetime.h"
#include "engine/application.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/platform_sdl/sdl_window.h"
#include "engine/render/offscreen_context.h"
#include "engine/render/pixels.h"

#include <glm/vector_relational.hpp>

namespace app {

namespace {

bool display_available() {
    // A variable that is set but empty counts as no display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v && *v) return true;
    return false;
}

// Something GL draws the picture into: the offscreen context, else a hidden window.
struct DrawTarget {
    std::unique_ptr<engine::render::OffscreenContext> offscreen;
    std::unique_ptr<engine::platform_sdl::SdlWindow> window;
};

// On failure `why` holds the reasons of both attempts joined into one sentence, and the target is
// left empty.
bool open_target(DrawTarget& target, glm::ivec2 size, bool gles, std::string& why) {
    target.offscreen = engine::render::OffscreenContext::create(
        size, why, gles ? engine::render::GlApi::Es : engine::render::GlApi::Desktop);
    if (target.offscreen) return true;
    if (!display_available()) {
        why += ", and there is no display for a hidden window";
        return false;
    }
    keep_video_until_exit();
    engine::platform_sdl::WindowSettings settings;
    settings.size = size;
    settings.hidden = true;
    settings.gles = gles;
    std::string window_why;
    target.window = engine::platform_sdl::SdlWindow::open(settings, window_why);
    // The drawable may come out smaller than asked for, and the picture is read back at full
    // `size`, so both sides must reach it: 1280×700 is refused for a 1280×720 picture.
    if (target.window && glm::all(glm::greaterThanEqual(target.window->drawable_size(), size))) {
        engine::log().write(log_items::screenshot_in_hidden_window,
                            "no offscreen drawing (" + why + "): drawing in a hidden window");
        return true;
    }
    why += target.window ? ", and the hidden window is smaller than the picture"
                         : ", nor a hidden window: " + window_why;
    target.window.reset();
    return false;
}

}  // namespace

int run_screenshot(engine::World& world, const Options& options) {
    const glm::ivec2 size = options.size.value_or(
        glm::ivec2(engine::Input::kDefaultWidth, engine::Input::kDefaultHeight));
    // Declared before the renderer, so it is destroyed after it and the context outlives what
    // draws with it.
    DrawTarget target;
    std::string why;
    if (!open_target(target, size, options.gles, why)) {
        std::fprintf(stderr, "quarry-dash: cannot draw a screenshot: %s\n", why.c_str());
        return 1;
    }
    // The same height later turns the taps' y over, so the input's screen and the picture must
    // agree.
    engine::input().set_screen_size(size.x, size.y);
    const auto renderer = make_frame_renderer();
    if (options.autoplay_level) {
        // A level's picture: started as the autoplay starts it, then played by taps alone.
        why = unplayable_choice(world, options.autoplay_mode, options.autoplay_level,
                                options.autoplay_vehicle);
        if (!why.empty()) {
            std::fprintf(stderr, "quarry-dash: %s\n", why.c_str());
            return 2;
        }
        // enter_race ticks once itself, so the loop below starts from the scene's second tick.
        if (options.autoplay_mode == 2) {
            // A race's picture: frames from the racing scene's first, the search included.
            enter_race(world, *options.autoplay_level, options.autoplay_vehicle);
        } else if (const LevelStart started =
                       start_level(world, options.autoplay_mode, *options.autoplay_level,
                                   options.autoplay_vehicle);
                   !started.car) {
            std::fprintf(stderr, "quarry-dash: cannot start mode %d level %d: %s\n",
                         options.autoplay_mode, *options.autoplay_level, started.failure.c_str());
            return 1;
        }
    } else {
        world.scenes().load_scene_now(0);
    }
    TapPlayer taps(options.taps);
    // Frames count from 0: with 60 frames the last is 59, and a tap set for frame 60 is not
    // played. A quit request ends the ticking early, but the picture is still drawn.
    for (long frame = 0; frame < options.frames; ++frame) {
        if (engine::app().quit_requested()) break;
        taps.before_frame(frame, size.y);
        world.tick(kFixedDelta);
        // Scenes are read off the main thread; waiting here keeps the frame on which one arrives
        // independent of disk speed.
        world.scenes().wait_for_reads();
    }
    // Only the pictured frame is drawn: the frames before it change nothing that is seen.
    renderer->draw(world, size);
    const auto rgba = engine::render::read_rgba(size);
    // `options.screenshot` must be set by now, as it is dereferenced unchecked.
    if (!engine::render::write_png(*options.screenshot, size, rgba, why)) {
        std::fprintf(stderr, "quarry-dash: cannot write the screenshot: %s\n", why.c_str());
        return 1;
    }
    engine::log().write(
        log_items::screenshot_written,
        options.screenshot->string() + ", " + std::to_string(size.x) + "x" +
            std::to_string(size.y) + ", frame " + std::to_string(options.frames) +
            (engine::render::current_gl_api() == engine::render::GlApi::Es ? ", OpenGL ES"
                                                                           : ", OpenGL"));
    return 0;
}

}  // namespace app
