// The speeds a car may drive along a route: the bend speed its grip allows (v = √(a·r) with a
// the usable sideways acceleration), the brake zones' targets, and, working back from each, the
// speed from which the brakes still get it there. Depends on the route shape and brake zones.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/drive/waypoint_route.h"

namespace drive {

class BrakeZone;

class SpeedPlan {
public:
    // `lateral` and `braking` are the accelerations to plan with, m/s². Zones cap the samples
    // inside them (and the one before, so the cap holds at the zone's edge between samples).
    // The stop at the end of an open route is the driver's: it needs the exact distance left.
    void build(const RouteShape& shape, float lateral, float braking,
               const std::vector<const BrakeZone*>& zones);
    // m/s at a sample of the shape it was built from; infinite where nothing limits it.
    float at(std::size_t sample) const { return speeds_[sample]; }
    std::size_t size() const { return speeds_.size(); }

private:
    std::vector<float> speeds_;
};

}  // namespace drive
