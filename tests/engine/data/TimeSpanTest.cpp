/*
 * Checks that a time span breaks down into signed components, that fractional units round to a
 * whole tick, and that results beyond the 64-bit tick range stop at its ends. One second is
 * 10,000,000 ticks, so a tick is 100 ns.
 */
#include "engine/data/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using eng::TimeSpan;

TEST(TimeSpan, ComponentsAndTotalsOfAMixedSpan) {
    const TimeSpan span = TimeSpan::FromDays(2) + TimeSpan::FromHours(3) + TimeSpan::FromMinutes(4) +
                          TimeSpan::FromSeconds(5) + TimeSpan::FromMilliseconds(6);
    EXPECT_EQ(span.Days(), 2);
    EXPECT_EQ(span.Hours(), 3);
    EXPECT_EQ(span.Minutes(), 4);
    EXPECT_EQ(span.Seconds(), 5);
    EXPECT_EQ(span.Milliseconds(), 6);
    EXPECT_EQ(span.WholeSeconds(), 2 * 86400 + 3 * 3600 + 4 * 60 + 5);
    EXPECT_DOUBLE_EQ(span.TotalMilliseconds(), span.WholeSeconds() * 1000.0 + 6);

    // Negative spans truncate towards zero and keep the sign in every component.
    const TimeSpan back = -TimeSpan::FromSeconds(90.5);
    // -90.5 s is -1 min, -30 s and -500 ms; rounding down instead would give -91 whole seconds.
    EXPECT_EQ(back.WholeSeconds(), -90);
    EXPECT_EQ(back.Minutes(), -1);
    EXPECT_EQ(back.Seconds(), -30);
    EXPECT_EQ(back.Milliseconds(), -500);
    EXPECT_EQ(back.Days(), 0);
}

TEST(TimeSpan, FromUnitsRoundsToTheNearestTick) {
    EXPECT_EQ(TimeSpan::FromSeconds(1e-7).Ticks(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(0.4e-7).Ticks(), 0);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.5).Ticks(), -15'000'000);
    EXPECT_EQ(TimeSpan::FromDays(1).Ticks(), TimeSpan::TicksPerDay);
}

TEST(TimeSpan, SaturatesInsteadOfOverflowing) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    EXPECT_EQ((TimeSpan(kMax) + TimeSpan(1)).Ticks(), kMax);
    EXPECT_EQ((TimeSpan(kMin) - TimeSpan(1)).Ticks(), kMin);
    // The range has one more negative value than positive, so the negated minimum does not fit and
    // becomes the maximum.
    EXPECT_EQ((-TimeSpan(kMin)).Ticks(), kMax);
    EXPECT_EQ(TimeSpan::FromDays(1e300).Ticks(), kMax);
    EXPECT_EQ(TimeSpan::FromDays(-1e300).Ticks(), kMin);
    EXPECT_EQ(TimeSpan::FromDays(std::numeric_limits<double>::infinity()).Ticks(), kMax);
    // NaN lies beyond neither limit, so clamping cannot settle it; the result is zero ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")).Ticks(), 0);
}
