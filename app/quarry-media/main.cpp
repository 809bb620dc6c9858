// quarry-media [assets folder]: writes the game's generated sounds and pictures (default: the
// source tree's assets/).
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/quarry-media/media_files.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : QD_ASSETS_DIR;
    try {
        const auto sounds = media_gen::make_sounds();
        const auto pictures = media_gen::make_pictures();
        media_gen::write_files(root, sounds);
        media_gen::write_files(root, pictures);
        std::cout << "wrote " << sounds.size() << " sounds and " << pictures.size()
                  << " pictures under " << root.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "quarry-media: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
