/*
 * Adds each frame's time to lighting_time and lights the lamp of the first limit not yet passed,
 * so the limits must stay in ascending order.
 */
#include "game/world/trafic_light.h"

#include "engine/world.h"
#include "game/state/GameManager1.h"
#include "game/state/game_helpers.h"

namespace {
// The cycle, in seconds of lighting_time: 4 s green, 2 s yellow, 6 s red, 2 s yellow.
constexpr float kGreenUntil = 5;
constexpr float kYellowUntil = 7;
constexpr float kRedUntil = 13;
constexpr float kCycleEnd = 15;
constexpr float kCycleStart = 1;
}  // namespace

// Sets all three lamps on every call, so the previous one goes dark without being remembered.
void trafic_light::show(const engine::Ref<engine::Object>& lamp) {
    game::set_shown(green_light, lamp == green_light);
    game::set_shown(yellow_light, lamp == yellow_light);
    game::set_shown(red_light, lamp == red_light);
}

void trafic_light::on_start() {
    show(green_light);
}

void trafic_light::on_frame() {
    lighting_time += static_cast<float>(world().time().delta());
    const float t = lighting_time;
    if (t <= kGreenUntil) {
        show(green_light);
        GameManager1::is_light_red = false;
    } else if (t <= kYellowUntil) {
        show(yellow_light);
        GameManager1::is_light_red = false;
    } else if (t <= kRedUntil) {
        show(red_light);
        GameManager1::is_light_red = true;
    } else if (t <= kCycleEnd) {
        show(yellow_light);
        GameManager1::is_light_red = false;
    } else {
        // The overshoot is dropped: 15.02 becomes 1, not 1.02. The red flag keeps its last value
        // here until the green branch writes it on the next frame.
        lighting_time = kCycleStart;
        show(green_light);
    }
}
