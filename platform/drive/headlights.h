// A car's headlights: which beams are on, for the renderer to draw. Depends on nothing.
#pragma once

namespace drive {

struct Headlights {
    bool low_beam = false;
    bool high_beam = false;
};

}  // namespace drive
