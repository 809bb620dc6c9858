// Frame time as the game sees it: scaled and unscaled frame deltas, game and real time since
// start, the time scale and the frame count. Owned and advanced by the World.
#pragma once

#include <algorithm>
#include <cstdint>

namespace engine {

class Time {
public:
    static constexpr double kFixedDelta = 0.02;
    static constexpr double kMaxFrameDelta = 1.0 / 3.0;

    // Scaled frame delta; inside a physics step it is the fixed step.
    double delta() const { return in_physics_step_ ? kFixedDelta : delta_; }
    double unscaled_delta() const { return unscaled_delta_; }
    // Seconds of game (scaled) time since start.
    double time() const { return time_; }
    // Seconds of real time since start, unaffected by the time scale.
    double real_time() const { return real_time_; }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = std::max(0.0f, scale); }
    std::uint64_t frame_count() const { return frame_count_; }
    double fixed_delta() const { return kFixedDelta; }

    // Starts a frame of the given real duration (capped); called by World::tick only.
    void begin_frame(double real_seconds) {
        unscaled_delta_ = std::clamp(real_seconds, 0.0, kMaxFrameDelta);
        delta_ = unscaled_delta_ * time_scale_;
        time_ += delta_;
        real_time_ += unscaled_delta_;
        ++frame_count_;
    }
    void set_in_physics_step(bool inside) { in_physics_step_ = inside; }

private:
    double delta_ = 0;
    double unscaled_delta_ = 0;
    double time_ = 0;
    double real_time_ = 0;
    float time_scale_ = 1.0f;
    std::uint64_t frame_count_ = 0;
    bool in_physics_step_ = false;
};

}  // namespace engine
