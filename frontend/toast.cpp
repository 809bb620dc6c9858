/*
 * Shows a message panel and hides it once a real-time deadline has passed.
 */
#include "frontend/toast.h"

#include "engine/log.h"
#include "engine/object.h"
#include "engine/world.h"
#include "frontend/frontend_log_items.h"

void Toast::Show(std::string text) {
    message->text = std::move(text);
    panel->set_active(true);
    // Shown at 10.0 with seconds at 2, it hides on the first frame at or after 12.0; a new message
    // restarts the wait.
    hide_at_ = world().time().real_time() + seconds;
}

void Toast::on_frame() {
    if (hide_at_ >= 0 && world().time().real_time() >= hide_at_) {
        // -1 means no deadline is pending.
        hide_at_ = -1;
        panel->set_active(false);
    }
}

namespace frontend {

void show_toast(engine::World& world, const std::string& text) {
    engine::log().write(log_items::toast_shown, "toast: " + text);
    if (Toast* toast = world.find_first<Toast>()) toast->Show(text);
}

}  // namespace frontend
