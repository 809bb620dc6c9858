/*
 * Works out from the real time since enabling which blink is due, and sets the renderer's
 * visibility to match each frame.
 */
#include "engine/media/flash.h"

#include "engine/media/renderer.h"
#include "engine/object.h"
#include "engine/world.h"

namespace engine {

bool Flash::lit() const {
    const Renderer* r = object().get_component<Renderer>();
    return r && r->visible;
}

void Flash::show(bool on) const {
    if (Renderer* r = object().get_component<Renderer>()) r->visible = on;
}

void Flash::on_enable() {
    started_ = world().time().real_time();
    flashes_ = 1;
    running_ = true;
    show(true);
}

void Flash::on_frame() {
    if (!running_) return;
    // Each blink is lit for the first half of its share of the time.
    const double phase = (world().time().real_time() - started_) / seconds * count;
    if (phase >= count) {
        running_ = false;
        show(false);
        return;
    }
    // With 3 blinks in 1.2 s, 0.5 s gives phase 1.25: the second blink, a quarter through, so lit.
    const int blink = static_cast<int>(phase);
    flashes_ = blink + 1;
    show(phase - blink < 0.5);
}

}  // namespace engine
