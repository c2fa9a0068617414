/*
 * Checks the rounding of doubles under two tie rules and the clamping of 64-bit values to 32 bits,
 * each against fixed results.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using platform::Clamp32;
using platform::RoundHalfAwayFromZero;
using platform::RoundHalfUp;

// The two rules agree everywhere but on negative halves.
TEST(Numbers, RoundingRulesDifferOnlyOnNegativeHalves) {
    struct Case {
        double value;
        int halfUp;
        int halfAway;
    };
    const Case cases[] = {{2.5, 3, 3},   {2.4, 2, 2},    {0.5, 1, 1},    {0.0, 0, 0},    {-0.4, 0, 0},
                          {-0.5, 0, -1}, {-2.5, -2, -3}, {-2.6, -3, -3}, {-1.5, -1, -2}, {1e6 + 0.5, 1000001, 1000001}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfUp(c.value), c.halfUp) << c.value;
        EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.halfAway) << c.value;
    }
    // The value lies beyond 32 bits, so the result type is named; the tie at -5000000000.5 goes up
    // to -5000000000.
    EXPECT_EQ(RoundHalfUp<std::int64_t>(-5e9 - 0.5), std::int64_t{-5000000000});
}

TEST(Numbers, Clamp32KeepsTheWholeRangeAndCutsBeyondIt) {
    EXPECT_EQ(Clamp32(0), 0);
    EXPECT_EQ(Clamp32(INT32_MAX), INT32_MAX);
    // Widened to 64 bits before the addition, because INT32_MAX + 1 would overflow as an int.
    EXPECT_EQ(Clamp32(std::int64_t{INT32_MAX} + 1), INT32_MAX);
    EXPECT_EQ(Clamp32(INT32_MIN), INT32_MIN);
    EXPECT_EQ(Clamp32(std::int64_t{INT32_MIN} - 1), INT32_MIN);
    EXPECT_EQ(Clamp32(-10000000000), INT32_MIN);
}

}  // namespace
