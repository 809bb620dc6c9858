/*
 * Checks the seeded generator: equal seeds repeat a sequence, draws stay inside their bounds, and
 * results are spread evenly. The statistical checks use fixed seeds, so a given generator passes
 * or fails them the same way on each run. Integer ranges exclude their upper bound, while float
 * ranges may reach it. The last test works on the shared generator behind random() and leaves it
 * reseeded by the process reset.
 */
#include "engine/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <set>
#include <vector>

#include "engine/process_state.h"

namespace engine {
namespace {

// Mixes every kind of draw so a change in any of them shows up.
std::vector<double> draws(Random& random, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(random.range(-1000, 1000));
        out.push_back(random.range(-5.0f, 5.0f));
        out.push_back(random.value());
    }
    return out;
}

TEST(RandomTest, SameSeedGivesTheSameSequence) {
    Random first(1234);
    Random second(1234);
    const auto sequence = draws(first, 200);
    EXPECT_EQ(draws(second, 200), sequence);

    // By now 600 numbers have been drawn, so any state that seed() failed to rewind would change
    // the sequence.
    first.seed(1234);
    EXPECT_EQ(draws(first, 200), sequence);
    EXPECT_EQ(first.last_seed(), 1234u);

    Random other(1235);
    EXPECT_NE(draws(other, 200), sequence);
}

TEST(RandomTest, IntRangesStayInsideAndReachEveryValue) {
    const struct {
        int min;
        int max_exclusive;
    } cases[] = {{0, 1}, {-3, 3}, {10, 13}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 2, INT_MAX}};
    Random random(7);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max_exclusive << ")");
        std::set<int> seen;
        // The widest case has 6 values, so 2000 even draws are practically certain to hit each
        // one.
        for (int i = 0; i < 2000; ++i) {
            const int drawn = random.range(c.min, c.max_exclusive);
            ASSERT_GE(drawn, c.min);
            ASSERT_LT(drawn, c.max_exclusive);
            seen.insert(drawn);
        }
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.max_exclusive - c.min));
    }
}

TEST(RandomTest, FullIntRangeCoversBothSigns) {
    Random random(8);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 1000; ++i) {
        // The width is 2^32 - 1, which does not fit in an int: computing max - min in signed
        // arithmetic would overflow.
        const int drawn = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(drawn, INT_MAX);
        negative |= drawn < 0;
        positive |= drawn > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomTest, EmptyOrReversedRangesGiveMin) {
    Random random(9);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 2), 7);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(random.range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.range(2.0f, -2.0f), 2.0f);
}

TEST(RandomTest, IntDrawsAreEvenlySpread) {
    Random random(10);
    constexpr int kBuckets = 6;
    constexpr int kDraws = 60000;
    int counts[kBuckets] = {};
    for (int i = 0; i < kDraws; ++i) ++counts[random.range(0, kBuckets)];
    // The tolerance is 60000 / 6 / 10 = 1000, so each count must lie from 9000 to 11000, about
    // eleven standard deviations either way.
    for (const int count : counts) EXPECT_NEAR(count, kDraws / kBuckets, kDraws / kBuckets / 10);
}

TEST(RandomTest, FloatRangesStayInsideTheirClosedInterval) {
    const struct {
        float min;
        float max;
    } cases[] = {{0.0f, 1.0f}, {-2.5f, 2.5f}, {0.1f, 0.7f}, {1e-30f, 2e-30f}, {-FLT_MAX, FLT_MAX}};
    Random random(11);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "]");
        // Both start at the opposite end, so the first draw replaces them.
        float lowest = c.max;
        float highest = c.min;
        for (int i = 0; i < 5000; ++i) {
            const float drawn = random.range(c.min, c.max);
            ASSERT_GE(drawn, c.min);
            ASSERT_LE(drawn, c.max);
            lowest = std::min(lowest, drawn);
            highest = std::max(highest, drawn);
        }
        // Spread over the interval rather than stuck near one end; halved so that the widest
        // interval does not overflow.
        const float width = c.max / 2 - c.min / 2;
        // For 0 to 1 the halved width is 0.5, so the lowest draw must be under 0.01 and the
        // highest above 0.99.
        EXPECT_LT(lowest / 2 - c.min / 2, width * 0.01f);
        EXPECT_LT(c.max / 2 - highest / 2, width * 0.01f);
    }
}

TEST(RandomTest, ValueStaysWithinZeroAndOneAndAveragesAHalf) {
    Random random(12);
    double sum = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float drawn = random.value();
        ASSERT_GE(drawn, 0.0f);
        ASSERT_LE(drawn, 1.0f);
        sum += drawn;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

TEST(RandomTest, ProcessResetReseedsTheSharedGenerator) {
    random().seed(42);
    Random same(42);
    const auto seeded = draws(same, 50);
    EXPECT_EQ(draws(random(), 50), seeded);

    // Seeded again because the draws above moved the generator on. Without the reset, the next 50
    // rounds would equal the earlier ones.
    random().seed(42);
    process_state::reset_all();
    EXPECT_NE(random().last_seed(), 42u);
    EXPECT_NE(draws(random(), 50), seeded);
}

}  // namespace
}  // namespace engine
