// quarry-dash: loads the build list and plays from build index 0, headless for now.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/quarry-dash/autoplay.h"
#include "app/quarry-dash/options.h"
#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/content_error.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "game/registry/register_game.h"

namespace {

constexpr double kHeadlessDelta = 1.0 / 60.0;

int run(const app::Options& options) {
    if (options.assets_dir) {
        engine::assets().set_root(*options.assets_dir);
    } else if (const char* assets = std::getenv("QUARRY_DASH_ASSETS"); assets && !*assets) {
        // Set but empty is a mistake to point out, not a request for the built-in folder.
        throw std::runtime_error(
            "QUARRY_DASH_ASSETS is set but empty: name the content folder, or unset it to use "
            "the built-in one");
    }
    const auto data_dir = engine::resolve_data_dir(options.data_dir);
    engine::log().write(engine::log_items::data_directory, "data directory: " + data_dir.string());
    // Opened before anything runs, so a damaged store stops the start with its path.
    engine::open_settings(data_dir);

    register_game_components();
    engine::World world;
    const auto& build = world.scenes().build_list();
    if (build.scenes.empty()) {
        std::fprintf(stderr,
                     "quarry-dash: the build list (%s) names no scenes yet, so there is no game "
                     "to start.\n",
                     engine::assets().resolve("build.json").c_str());
        return 1;
    }
    if (!options.headless) {
        std::fprintf(stderr,
                     "quarry-dash: the desktop window is not built yet; run with --headless.\n");
        return 1;
    }
    if (options.autoplay) return app::run_autoplay(world, options.mode, options.level, stdout);
    world.scenes().load_scene_now(0);
    for (long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        if (engine::app().quit_requested()) break;
        world.tick(kHeadlessDelta);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    app::Options options;
    try {
        options = app::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quarry-dash: %s\n%s", e.what(), app::usage().c_str());
        return 2;
    }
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
