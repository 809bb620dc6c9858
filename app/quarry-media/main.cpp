// quarry-media [assets folder]: writes the game's generated sounds, models and pictures (default:
// the source tree's assets/).
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/quarry-media/media_files.h"
#include "app/quarry-media/prop_models.h"
#include "app/quarry-media/vehicle_previews.h"

int main(int argc, char** argv) {
    // The first argument replaces the built-in assets folder; further arguments are ignored.
    const std::filesystem::path root = argc > 1 ? argv[1] : QD_ASSETS_DIR;
    try {
        const auto sounds = media_gen::make_sounds();
        const auto pictures = media_gen::make_pictures();
        // The models come first: the previews are drawn from them.
        const auto models = media_gen::make_models();
        // Written before the previews are rendered because the renderer is given only root, not
        // the models in memory.
        media_gen::write_files(root, models);
        std::string why;
        auto previews = media_gen::render_vehicle_previews(root, why);
        // An empty list means the renderer could not run, with the reason in `why`. That is no
        // failure: the flat sketches take the previews' place and the exit status stays 0.
        if (previews.empty()) {
            std::cerr << "quarry-media: vehicle previews drawn flat, the renderer cannot run: "
                      << why << "\n";
            previews = media_gen::make_vehicle_sketches();
        }
        media_gen::write_files(root, sounds);
        media_gen::write_files(root, pictures);
        media_gen::write_files(root, previews);
        const auto props = media_gen::make_prop_models();
        media_gen::write_files(root, props);
        // Reached only when every write succeeded. The model count joins cars and props; the
        // previews are not counted among the pictures.
        std::cout << "wrote " << sounds.size() << " sounds, " << models.size() + props.size()
                  << " models and " << pictures.size() << " pictures under " << root.string()
                  << "\n";
    } catch (const std::exception& e) {
        // Files written before the exception stay on disk.
        std::cerr << "quarry-media: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
