// quarry-dash: loads the build list and plays from build index 0 in the game's window, without
// one (--headless), or renders a picture of a frame (--screenshot).
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/quarry-dash/autoplay.h"
#include "app/quarry-dash/game_start.h"
#include "app/quarry-dash/headless_run.h"
#include "app/quarry-dash/monkey.h"
#include "app/quarry-dash/options.h"
#include "app/quarry-dash/screenshot_run.h"
#include "app/quarry-dash/whole_game_autoplay.h"
#include "app/quarry-dash/window_run.h"
#include "engine/application.h"

namespace {

// Headless runs are told apart in a fixed order: a monkey seed first, then the whole game, then
// chosen levels, and the plain run when none of these is set. The window run sits after the
// switch, so every path returns a status.
int play(engine::World& world, const app::Options& options) {
    switch (options.mode) {
        case app::Mode::Headless:
            // Nothing is drawn: what is only there for the eye may rest.
            engine::app().set_draws_frames(false);
            if (options.monkey_seed)
                return app::run_monkey(world, *options.monkey_seed, options.frames, stdout);
            // A missing --pace reads as "best", and a name that pace_named gives no value for also
            // ends as Pace::Best.
            if (options.autoplay && options.autoplay_all)
                return app::run_whole_game(world, stdout,
                                           app::pace_named(options.autoplay_pace.value_or("best"))
                                               .value_or(app::Pace::Best));
            if (options.autoplay)
                return app::run_autoplay(world, options.autoplay_mode, options.autoplay_level,
                                         stdout, options.autoplay_vehicle,
                                         app::pace_named(options.autoplay_pace.value_or("best"))
                                             .value_or(app::Pace::Best));
            return app::run_headless(world, options);
        case app::Mode::Screenshot:
            return app::run_screenshot(world, options);
        case app::Mode::Window:
            break;
    }
    return app::run_window(world, options);
}

// play only borrows the world, so its status is kept until end_game has taken the world down. For
// a null world start_world has already printed the reason, which leaves only the status to give.
int run(const app::Options& options) {
    auto world = app::start_world(options);
    if (!world) return 1;
    const int status = play(*world, options);
    app::end_game(std::move(world));
    return status;
}

}  // namespace

// Exit status 2 is for a command line that cannot be used, 1 for an exception while starting or
// playing, 0 for help; otherwise the run decides.
int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quarry-dash: %s\n%s", e.what(), app::usage().c_str());
        return 2;
    }
    // Help comes after parsing, so --help beside a bad option still ends with status 2.
    if (options.help) {
        std::fputs(app::usage().c_str(), stdout);
        return 0;
    }
    try {
        return run(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quarry-dash: cannot start: %s\n", e.what());
        return 1;
    }
}
