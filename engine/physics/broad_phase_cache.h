// What the trigger pass keeps per fixture between steps: the fixture's broad-phase proxy and,
// for shapes of bodies, the proxy's bounds when its trigger candidates were gathered and those
// candidates. Depends on Box2D's collision types.
#pragma once

#include <box2d/b2_collision.h>

#include <vector>

class b2Fixture;

namespace engine::physics {

struct BroadPhaseCache {
    int32 proxy = -1;
    b2AABB box{};
    // The candidates no longer match the broad phase (something changed near `box`).
    bool stale = true;
    // Every fixture whose proxy met `box` and could make a trigger pair with this one. Valid
    // while not stale: a candidate is removed or moves only by changing the broad phase there.
    std::vector<b2Fixture*> candidates;
};

}  // namespace engine::physics
