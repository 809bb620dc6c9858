/*
 * Prepares the process for play and takes it down afterwards. start_world settles the content
 * folder and the settings store first, then registers the component types, and only then makes a
 * World and checks what it would play. end_game takes back the world that start_world handed out.
 */
#include "app/quarry-dash/game_start.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "admediation/adapters/network_initialization.h"
#include "app/quarry-dash/content_check.h"
#include "engine/application.h"
#include "engine/asset_store.h"
#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/log_items.h"
#include "engine/settings.h"
#include "frontend/register_frontend.h"

namespace app {

std::unique_ptr<engine::World> start_world(const Options& options) {
    // The option wins: with --assets the variable is not looked at, so an empty one stops only a
    // run without the option.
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

    // The content check below builds scene objects, so their component types must be registered by
    // then.
    register_frontend_components();
    auto world = std::make_unique<engine::World>();
    if (world->scenes().build_list().scenes.empty()) {
        std::fprintf(stderr,
                     "quarry-dash: the build list (%s) names no scenes yet, so there is no game "
                     "to start.\n",
                     engine::assets().resolve("build.json").c_str());
        return nullptr;
    }
    check_start_content(world->scenes());
    return world;
}

void end_game(std::unique_ptr<engine::World> world) {
    // Without the reset the world would live until the parameter is destroyed, after the adapters
    // are released.
    world.reset();
    Korvale::NetworkInitialization::ReleaseAdapters();
}

}  // namespace app
