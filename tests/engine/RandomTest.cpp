/*
 * Checks the ranges and repeatability of the shared generator, seeding it first so that each run
 * draws the same numbers.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Random.hpp"

namespace {

using engine::Random;

TEST(RandomTest, WholeNumbersExcludeTheUpperBound) {
    Random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) seen.insert(Random::range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    // An empty range gives back its bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(RandomTest, RealsStayWithinBothEnds) {
    Random::seed(7);
    // Each starts at the opposite end, so the first draws replace them.
    float lo = 1, hi = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = Random::range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

TEST(RandomTest, ASeedRepeatsTheSequence) {
    Random::seed(42);
    const int a = Random::range(0, 1000000);
    const float b = Random::range(-3.0f, 3.0f);
    // Seeding again restarts the sequence, so the calls must follow in the same order.
    Random::seed(42);
    EXPECT_EQ(Random::range(0, 1000000), a);
    EXPECT_EQ(Random::range(-3.0f, 3.0f), b);
}

}  // namespace
