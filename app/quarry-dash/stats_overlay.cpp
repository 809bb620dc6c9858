#include "app/quarry-dash/stats_overlay.h"

#include <cstdio>
#include <string>
#include <vector>

namespace app {

namespace {

std::string line(const char* format, double a, double b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, format, a, b);
    return text;
}

}  // namespace

void StatsOverlay::toggle(engine::render::FrameRenderer& renderer) {
    shown_ = !shown_;
    frames_ = 0;
    seconds_ = 0;
    render_ms_ = 0;
    if (!shown_) renderer.set_overlay_lines({});
}

void StatsOverlay::frame_drawn(engine::render::FrameRenderer& renderer, double real_seconds) {
    if (!shown_) return;
    ++frames_;
    seconds_ += real_seconds;
    render_ms_ += renderer.stats().frame_ms;
    if (seconds_ < kRefreshSeconds && frames_ > 1) return;
    const auto& stats = renderer.stats();
    const double n = frames_;
    renderer.set_overlay_lines({
        line("%.0f fps", seconds_ > 0 ? n / seconds_ : 0),
        line("frame %.1f ms, drawing %.1f ms", 1000 * seconds_ / n, render_ms_ / n),
        line("%.0f draw calls, %.0f triangles", stats.draw_calls, stats.triangles),
        line("%.0f objects", stats.objects),
    });
    frames_ = 0;
    seconds_ = 0;
    render_ms_ = 0;
}

}  // namespace app
