#include "engine/random.h"

#include <algorithm>
#include <cmath>

#include "engine/process_state.h"

namespace engine {

namespace {

std::uint64_t device_seed() {
    std::random_device device;
    // random_device yields 32 bits per call.
    const std::uint64_t high = device();
    return (high << 32) | device();
}

// 24 bits fill a float's mantissa, so every step of value() is exactly representable.
constexpr int kFloatBits = 24;
constexpr float kFloatSteps = static_cast<float>((std::uint64_t{1} << kFloatBits) - 1);

const ProcessReset reset_random{[] { random().seed_randomly(); }};

}  // namespace

Random::Random() {
    seed_randomly();
}

void Random::seed(std::uint64_t seed) {
    engine_.seed(seed);
    last_seed_ = seed;
}

void Random::seed_randomly() {
    seed(device_seed());
}

int Random::range(int min, int max_exclusive) {
    if (max_exclusive <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max_exclusive) -
                                                 static_cast<std::int64_t>(min));
    // Draws below 2^64 mod span are rejected so that every result is equally likely.
    const std::uint64_t reject_below = (0 - span) % span;
    std::uint64_t draw = engine_();
    while (draw < reject_below) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max_inclusive) {
    if (!(max_inclusive > min)) return min;
    // lerp is exact at both ends and does not overflow on spans wider than FLT_MAX; the clamp
    // guards against rounding past an end in between.
    return std::clamp(std::lerp(min, max_inclusive, value()), min, max_inclusive);
}

float Random::value() {
    return static_cast<float>(engine_() >> (64 - kFloatBits)) / kFloatSteps;
}

Random& random() {
    static Random instance;
    return instance;
}

}  // namespace engine
