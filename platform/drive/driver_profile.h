// A computer driver's profile: the tunables of an AiDriver as one value, so a caller can keep a
// best tuning and drive it at a person's pace as well. The human pace is derived from a best
// tuning: lower speeds, a later reaction, and rounder, more careful lines. Depends on the
// computer driver.
#pragma once

#include "platform/drive/ai_driver.h"

namespace drive {

struct DriverProfile {
    // km/h, as AiDriver's fields of the same names.
    float max_speed = 120.0f;
    float reverse_speed = 8.0f;
    float final_approach = 0.0f;
    float final_speed = 8.0f;
    float look_ahead_time = 0.5f;
    float min_look_ahead = 4.0f;
    float max_look_ahead = 20.0f;
    float grip_share = 0.85f;
    float brake_share = 0.9f;
    float move_off_delay = 0.0f;
    float reaction_time = 0.0f;

    void apply_to(AiDriver& driver) const;
};

// How `best` is driven by a person, as a level's time has to allow for:
// - lower top speeds: forward ×0.6, in reverse and into a bay ×0.7;
// - later reactions: 1 s to move off on each leg (to start, or to put it into reverse), pedals
//   and wheel 0.25 s behind what the driver sees, and braking planned for that lag;
// - wider lines: it looks 1.5 times as far ahead, so it lays rounder arcs through the corners and
//   keeps further off the authored line, and it counts on 70 % of the grip and brakes the best
//   tuning counts on, so it corners and brakes gentler and earlier.
DriverProfile human_pace(const DriverProfile& best);

}  // namespace drive
