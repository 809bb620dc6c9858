// quarry-media [assets folder]: writes the game's generated sounds and pictures (default: the
// source tree's assets/).
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/quarry-media/media_files.h"
#include "app/quarry-media/prop_models.h"
#include "app/quarry-media/vehicle_previews.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : QD_ASSETS_DIR;
    try {
        const auto sounds = media_gen::make_sounds();
        const auto pictures = media_gen::make_pictures();
        std::string why;
        auto previews = media_gen::render_vehicle_previews(root, why);
        if (previews.empty()) {
            std::cerr << "quarry-media: vehicle previews drawn flat, the renderer cannot run: "
                      << why << "\n";
            previews = media_gen::make_vehicle_sketches();
        }
        media_gen::write_files(root, sounds);
        media_gen::write_files(root, pictures);
        media_gen::write_files(root, previews);
        media_gen::write_files(root, media_gen::make_prop_models());
        std::cout << "wrote " << sounds.size() << " sounds and " << pictures.size()
                  << " pictures under " << root.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "quarry-media: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
