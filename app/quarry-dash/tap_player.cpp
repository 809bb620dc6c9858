/*
 * Steps through the taps one press or release per call, so calls must come once a frame, in order.
 */
#include "app/quarry-dash/tap_player.h"

#include "engine/input/input.h"

namespace app {

void TapPlayer::before_frame(long frame, int height) {
    if (held_) {
        engine::input().set_mouse(held_at_, false);
        // Taps for frames 5 and 6 press at 5 and 7.
        held_ = false;
    } else if (next_ != taps_.end() && next_->frame <= frame) {
        held_at_ = {static_cast<float>(next_->position.x),
                    static_cast<float>(height - next_->position.y)};
        engine::input().set_mouse(held_at_, true);
        held_ = true;
        ++next_;
    }
}

}  // namespace app
