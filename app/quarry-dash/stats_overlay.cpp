/*
 * Sums frame times over a short stretch and turns them into averaged text lines. Toggling clears
 * the sums and lines and leaves a mark that the next frame_drawn reports once, so the caller also
 * learns of hiding.
 */
#include "app/quarry-dash/stats_overlay.h"

#include <cstdio>

namespace app {

namespace {

std::string line(const char* format, double a, double b = 0) {
    char text[80];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

void StatsOverlay::toggle() {
    shown_ = !shown_;
    frames_ = 0;
    seconds_ = 0;
    drawing_ms_ = 0;
    lines_.clear();
    changed_ = true;
}

bool StatsOverlay::frame_drawn(const engine::render::FrameStats& stats, double real_seconds) {
    const bool toggled = changed_;
    changed_ = false;
    if (!shown_) return toggled;
    ++frames_;
    seconds_ += real_seconds;
    drawing_ms_ += stats.frame_ms;
    // The first frame after F3 shows at once, so the key visibly did something.
    if (seconds_ < kRefreshSeconds && !lines_.empty()) return toggled;
    const double n = frames_;
    // With 15 frames in 0.25 s this gives 60 fps and 16.7 ms a frame. Draw calls, triangles and
    // objects are the latest frame's, not averages.
    lines_ = {
        line("%.0f fps", seconds_ > 0 ? n / seconds_ : 0),
        line("frame %.1f ms, drawing %.1f ms", 1000 * seconds_ / n, drawing_ms_ / n),
        line("%.0f draw calls, %.0f triangles", stats.draw_calls, stats.triangles),
        line("%.0f objects", stats.objects),
    };
    frames_ = 0;
    seconds_ = 0;
    drawing_ms_ = 0;
    return true;
}

}  // namespace app
