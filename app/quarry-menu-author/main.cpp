// quarry-menu-author [assets folder]: writes the boot and menu scenes and the vehicle files
// (default: the source tree's assets/).
#include <exception>
#include <filesystem>
#include <iostream>

#include "app/quarry-menu-author/author.h"

int main(int argc, char** argv) {
    const std::filesystem::path root = argc > 1 ? argv[1] : QD_ASSETS_DIR;
    try {
        const auto written = menu_author::write_menu_content(root);
        std::cout << "wrote " << written.size() << " files under " << root.string() << "\n";
    } catch (const std::exception& e) {
        std::cerr << "quarry-menu-author: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
