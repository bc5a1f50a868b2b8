/*
 * Builds spans from fractional units and does their arithmetic, holding results at the int64
 * limits. The From helpers share FromUnits, and subtraction is addition of the negated span.
 */
#include "engine/data/TimeSpan.h"

#include <cmath>
#include <limits>

namespace eng {

namespace {

constexpr int64_t kMaxTicks = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinTicks = std::numeric_limits<int64_t>::min();

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    // Overflow needs two operands of the same sign, so the sign of b tells which limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? kMaxTicks : kMinTicks;
    return sum;
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double units, int64_t ticksPerUnit) {
    if (std::isnan(units)) return TimeSpan();
    // FromSeconds(1.5) gives 1.5 * 10,000,000 = 15,000,000 ticks.
    const double ticks = std::round(units * static_cast<double>(ticksPerUnit));
    // 2^63 is exactly representable as a double; anything at or beyond it saturates.
    if (ticks >= 9223372036854775808.0) return TimeSpan(kMaxTicks);
    // Both limits are tested before the cast, because converting an out-of-range double to int64_t
    // is undefined; infinities end here too.
    if (ticks <= -9223372036854775808.0) return TimeSpan(kMinTicks);
    return TimeSpan(static_cast<int64_t>(ticks));
}

TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return FromUnits(milliseconds, TicksPerMillisecond);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return FromUnits(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return FromUnits(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return FromUnits(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromDays(double days) {
    return FromUnits(days, TicksPerDay);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return *this + -other;
}

TimeSpan TimeSpan::operator-() const {
    // The lowest int64 has no positive counterpart, so its negation becomes the highest value.
    return TimeSpan(ticks_ == kMinTicks ? kMaxTicks : -ticks_);
}

}  // namespace eng
