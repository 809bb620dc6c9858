// The command line of quarry-dash.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> assets_dir;
    // Headless runs stop after this many frames; 0 runs until the game quits.
    long frames = 0;
    // With --headless: the computer driver plays levels of `mode` (every one in order, or only
    // `level`) instead of the game starting from its first scene.
    bool autoplay = false;
    int mode = 4;
    std::optional<int> level;
};

// Throws std::invalid_argument with a message for the user on a bad command line: an unknown
// option, a missing, empty or repeated value, or a value that is another option.
Options parse_options(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
