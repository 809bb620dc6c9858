// Shared by the content tests: the game's assets folder and every scene and template in it.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace content_test {

inline std::filesystem::path assets_root() {
    const char* env = std::getenv("QUARRY_DASH_ASSETS");
    return env && *env ? std::filesystem::path(env)
                       : std::filesystem::path(QD_SOURCE_DIR) / "assets";
}

// Relative names ("scenes/menu.json") of the files under a folder of the assets, sorted.
inline std::vector<std::string> json_files(const std::string& folder) {
    std::vector<std::string> out;
    const auto root = assets_root();
    if (!std::filesystem::exists(root / folder)) return out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file() && entry.path().extension() == ".json")
            out.push_back(std::filesystem::relative(entry.path(), root).generic_string());
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace content_test
