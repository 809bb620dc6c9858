/*
 * Derives a slower, gentler set of driving tunables from a given one, purely by value, and writes
 * a set onto an AiDriver when apply_to is called.
 */
#include "platform/drive/driver_profile.h"

namespace drive {

// A tunable added to the profile has to be copied here too, or the driver keeps its own value.
void DriverProfile::apply_to(AiDriver& driver) const {
    driver.max_speed = max_speed;
    driver.reverse_speed = reverse_speed;
    driver.final_approach = final_approach;
    driver.final_speed = final_speed;
    driver.look_ahead_time = look_ahead_time;
    driver.min_look_ahead = min_look_ahead;
    driver.max_look_ahead = max_look_ahead;
    driver.grip_share = grip_share;
    driver.brake_share = brake_share;
    driver.move_off_delay = move_off_delay;
    driver.reaction_time = reaction_time;
}

DriverProfile human_pace(const DriverProfile& best) {
    constexpr float kSpeed = 0.5f;
    constexpr float kSlowSpeed = 0.6f;
    constexpr float kLookFurther = 1.5f;
    constexpr float kCare = 0.7f;
    // Starting from a copy carries final_approach over, as nothing below scales it.
    DriverProfile human = best;
    human.max_speed = best.max_speed * kSpeed;
    human.reverse_speed = best.reverse_speed * kSlowSpeed;
    human.final_speed = best.final_speed * kSlowSpeed;
    human.look_ahead_time = best.look_ahead_time * kLookFurther;
    human.min_look_ahead = best.min_look_ahead * kLookFurther;
    human.max_look_ahead = best.max_look_ahead * kLookFurther;
    human.grip_share = best.grip_share * kCare;
    human.brake_share = best.brake_share * kCare;
    // The delays are added, not scaled: a best tuning of 0 would otherwise stay 0.
    human.move_off_delay = best.move_off_delay + 1.5f;
    human.reaction_time = best.reaction_time + 0.25f;
    return human;
}

}  // namespace drive
