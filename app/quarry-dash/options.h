// The command line of quarry-dash.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

enum class Mode { Window, Headless, Screenshot };

// A tap of a --screenshot or window run: at `position` in pixels (from the top left), pressed
// at the start of frame `frame` and lifted at the start of the next.
struct Tap {
    glm::ivec2 position{0};
    long frame = 0;
};

struct Options {
    Mode mode = Mode::Window;
    bool help = false;
    bool mute = false;
    // The window's or the screenshot's context is OpenGL ES 3.0 in place of desktop GL 3.3.
    bool gles = false;
    std::optional<std::filesystem::path> data_dir;
    std::optional<std::filesystem::path> assets_dir;
    // Where --screenshot writes its picture.
    std::optional<std::filesystem::path> screenshot;
    // Stop after this many frames; 0 runs until the game quits. A screenshot takes 1 unless told.
    long frames = 0;
    // The window's first size, the screenshot's size; the 1280×720 canvas when not given.
    std::optional<glm::ivec2> size;
    // Not in the usage text: asks the window to close after this many frames, the way the
    // desktop's close button does, so tests can check that path ends the program cleanly.
    long close_after = 0;
    // With --headless: the computer driver plays levels of `autoplay_mode` (every one in
    // order, or only `autoplay_level`) instead of the game starting from its first scene. With
    // --screenshot, --level starts that level of `autoplay_mode` (the start panel pressed, the
    // car standing) and pictures a frame of its play.
    bool autoplay = false;
    int autoplay_mode = 4;
    std::optional<int> autoplay_level;
    // With --autoplay: the whole game from the boot scene through the menus, every mode.
    bool autoplay_all = false;
    // With --autoplay or a level's screenshot: the car screen's index of the vehicle to drive
    // (default: its current car, the first).
    std::optional<int> autoplay_vehicle;
    // With --autoplay: "best" (the computer driver's own tuning) or "human" (a person's pace).
    std::optional<std::string> autoplay_pace;
    // With --headless: a seeded random player taps and presses keys (--frames, default 3000).
    std::optional<unsigned> monkey_seed;
    // With --screenshot or the window: taps to reach a screen, in frame order.
    std::vector<Tap> taps;
};

// The largest side --size accepts: well inside what GL drivers render to, and a picture that
// still fits comfortably in memory.
inline constexpr int kMaxSide = 8192;

// Throws std::invalid_argument with a message for the user on a bad command line: an unknown
// option, a missing, empty or repeated value, a value that is another option, or options that
// do not go together.
Options parse_options(const std::vector<std::string>& args);
std::string usage();

}  // namespace app
