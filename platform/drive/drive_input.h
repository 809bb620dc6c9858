// What a driver asks of a car: the one input type shared by the player's controls, the computer
// driver and the vehicle controller. Depends on nothing.
#pragma once

namespace drive {

// What a driver (the player's controls or a computer driver) asks of a car for the next steps.
struct DriveInput {
    float throttle = 0;  // 0..1: gas
    float brake = 0;     // 0..1: brakes while rolling forward; when (nearly) stopped or
                         // rolling back it drives backwards (reverse)
    float steer = 0;     // -1 full left .. +1 full right
    bool handbrake = false;
};

}  // namespace drive
