/*
 * Reads the car's signed speed and pedals each frame and turns them into a number, a gear letter
 * and a dial share. The last values written are remembered, starting from ones no reading can
 * give, so the first frame always writes.
 */
#include "platform/drive/speedometer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/object.h"
#include "engine/world.h"
#include "platform/drive/car_controller.h"
#include "platform/drive/player_controls.h"

namespace drive {

char Speedometer::gear(float speed_kmh, float throttle, float brake) {
    if (speed_kmh > kStanding) return 'D';
    if (speed_kmh < -kStanding) return 'R';
    // Standing, the brake pedal drives backwards.
    if (brake > 0) return 'R';
    return throttle > 0 ? 'D' : 'N';
}

void Speedometer::on_enable() {
    // A text changed while hidden is written again.
    shown_speed_ = -1;
    shown_gear_ = 0;
}

CarController* Speedometer::driven() {
    // A car already set is kept; the search runs only while there is none.
    if (!car) {
        if (const PlayerControls* player = world().find_first<PlayerControls>())
            car = player->object().get_component<CarController>();
    }
    return car.get();
}

void Speedometer::on_frame() {
    const CarController* c = driven();
    const float kmh = c ? c->speed_kmh() : 0.0f;
    const long whole = std::lround(std::abs(kmh));
    // The value is remembered only once written, so a text assigned later still gets the current
    // speed.
    if (whole != shown_speed_ && speed_text) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, whole).ptr;
        speed_text->text.assign(digits, end);
        shown_speed_ = whole;
    }
    const char g = c ? gear(kmh, c->input().throttle, c->input().brake) : 'N';
    if (g != shown_gear_ && gear_text) {
        gear_text->text.assign(1, g);
        gear_text->color = g == 'D' ? kForwardColor : g == 'R' ? kReverseColor : kNeutralColor;
        shown_gear_ = g;
    }
    if (engine::ui::Image* d = dial.get()) {
        // Each direction has its own full scale: 10 km/h backwards with a reverse top of 40 fills
        // a quarter.
        const float top = c ? (kmh < 0 ? c->max_reverse_speed_kmh() : c->max_speed_kmh()) : 0.0f;
        d->set_fill_amount(top > 0 ? std::abs(kmh) / top : 0.0f);
    }
}

}  // namespace drive
