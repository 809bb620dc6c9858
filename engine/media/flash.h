// A flash: blinks the Renderer on its object `count` times over `seconds` each time it is
// enabled, then leaves it hidden — a bay lighting up when it is reached. On real time, so a
// paused game still sees it through. Depends on the component core and Renderer.
#pragma once

#include <cmath>
#include <string>

#include "engine/component.h"

namespace engine {

class Flash : public Component {
public:
    int count = 3;
    float seconds = 1.2f;

    template <class V>
    void describe(V& v) {
        v.field("count", count);
        v.field("seconds", seconds);
        v.check("count", [this] {
            return count > 0 ? std::string() : std::string("a whole number above 0");
        });
        v.check("seconds", [this] {
            return std::isfinite(seconds) && seconds > 0.0f ? std::string()
                                                            : std::string("a number above 0");
        });
    }

    // Blinks it is through since the last enable (a blink counts from its start).
    int flashes() const { return flashes_; }
    bool lit() const;

    void on_enable() override;
    void on_frame() override;

private:
    void show(bool lit) const;

    double started_ = 0;
    int flashes_ = 0;
    bool running_ = false;
};

}  // namespace engine
