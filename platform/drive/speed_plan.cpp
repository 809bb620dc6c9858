/*
 * Works out one speed cap per route sample, in m/s. Bend speeds and zone targets are laid down
 * first, then a pass from the last sample to the first lowers those ahead of each cap to what
 * braking can shed in time.
 */
#include "platform/drive/speed_plan.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/drive/brake_zone.h"

namespace drive {

void SpeedPlan::build(const RouteShape& shape, float lateral, float braking,
                      const std::vector<const BrakeZone*>& zones) {
    const std::size_t n = shape.size();
    speeds_.assign(n, std::numeric_limits<float>::infinity());
    if (n == 0) return;
    for (std::size_t i = 0; i < n; ++i)
        if (std::isfinite(shape.radius[i])) speeds_[i] = std::sqrt(lateral * shape.radius[i]);
    for (const BrakeZone* zone : zones) {
        // Divided by 3.6 to match the m/s used here, so a target of 90 becomes 25.
        const float target = zone->target_speed / 3.6f;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec2 p = shape.points[i];
            if (!zone->contains({p.x, 0.0f, p.y})) continue;
            speeds_[i] = std::min(speeds_[i], target);
            const std::size_t before = shape.step(i, -1);
            speeds_[before] = std::min(speeds_[before], target);
        }
    }
    // Back from every limit: v² = v_next² + 2·a·ds. A loop needs a second round for the limits
    // just after the start.
    const float reach = 2.0f * braking * shape.spacing;
    const std::size_t rounds = shape.closed ? 2 : 1;
    for (std::size_t round = 0; round < rounds; ++round)
        for (std::size_t k = n; k-- > 0;) {
            const std::size_t next = shape.step(k, 1);
            // The last sample of an open route steps to itself and has nothing to brake for.
            if (next == k) continue;
            const float v = speeds_[next];
            // With braking 5 and spacing 1, reach is 10, so a cap of 10 allows √110, about 10.5,
            // one sample earlier.
            if (std::isfinite(v)) speeds_[k] = std::min(speeds_[k], std::sqrt(v * v + reach));
        }
}

}  // namespace drive
