// The game's one seedable random source, so a run can be replayed from a single seed.
// Depends on the standard library and engine/process_state (a process reset re-seeds it).
#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The mapping from the generator's output to ranges is done here rather than by the standard
// distributions, whose results differ between standard libraries; a seed therefore gives the
// same values on every platform. Not thread-safe.
class Random {
public:
    // Seeded from std::random_device.
    Random();
    explicit Random(std::uint64_t seed) { this->seed(seed); }

    void seed(std::uint64_t seed);
    // Picks a fresh seed from std::random_device.
    void seed_randomly();
    // The seed of the current sequence, e.g. to log it so a run can be reproduced.
    std::uint64_t last_seed() const { return last_seed_; }

    // Uniform in [min, max_exclusive); min when max_exclusive <= min.
    int range(int min, int max_exclusive);
    // Uniform in [min, max_inclusive]; min when max_inclusive <= min or either is NaN.
    float range(float min, float max_inclusive);
    // Uniform in [0, 1], both ends included.
    float value();

private:
    std::mt19937_64 engine_;
    std::uint64_t last_seed_ = 0;
};

// The process-wide generator.
Random& random();

}  // namespace engine
