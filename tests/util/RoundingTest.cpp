// Rounding helpers and random values.

#include "util/RandomValueMaker.h"
#include "util/Rounding.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

// Halves go away from zero; values beyond int range saturate to INT_MAX or INT_MIN, and NaN gives
// 0.
TEST(Rounding, HalfAwayFromZero) {
    const struct { double x; int n; } cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.49, 2}, {-0.4, 0}, {0.5, 1}, {-0.5, -1}, {0, 0}, {7, 7},
        {1e20, INT_MAX}, {-1e20, INT_MIN}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfAwayFromZero(c.x), c.n) << c.x;
}

TEST(Rounding, ToDecimalsRoundsHalvesUpwards) {
    // Halves go toward positive infinity, so -2.5 gives -2 and -1250 at -2 decimals gives -1200,
    // and 1.235 gives 1.2; extreme decimal counts give the value itself or 0.
    const struct { double x; int n; double result; } cases[] = {
        {2.5, 0, 3}, {-2.5, 0, -2}, {1.2345, 2, 1.23}, {1.235, 1, 1.2}, {1250, -2, 1300}, {-1250, -2, -1200},
        {3.7, 400, 3.7}, {0, 400, 0}, {123.0, -400, 0}, {5.5, INT_MIN, 0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundToDecimals(c.x, c.n), c.result) << c.x << ", " << c.n;
}

TEST(Rounding, IntegerPower) {
    EXPECT_EQ(IntegerPower(7, 0), 1);
    EXPECT_EQ(IntegerPower(2, 10), 1024);
    EXPECT_EQ(IntegerPower(-3, 3), -27);
    EXPECT_DOUBLE_EQ(IntegerPower(2, -3), 0.125);
    // Extreme exponents give 0 or infinity instead of overflowing.
    EXPECT_EQ(IntegerPower(10, INT_MIN), 0);
    EXPECT_TRUE(std::isinf(IntegerPower(10, INT_MAX)));
}

TEST(RandomValueMaker, StaysInRange) {
    CRandomValueMaker maker;
    for (int i = 0; i < 200; ++i) {
        // Limits of zero or below give 0; any other limit gives a value from 0 up to and including
        // the limit.
        EXPECT_EQ(maker.GetRandomValue(0), 0);
        EXPECT_EQ(maker.GetRandomValue(-5), 0);
        const int n = maker.GetRandomValue(3);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 3);
        EXPECT_GE(maker.GetRandomValue(INT_MAX), 0);
    }
}

}  // namespace
