#pragma once

#include <compare>
#include <cstdint>

namespace eng {

// A signed length of time counted in ticks of 100 nanoseconds; arithmetic saturates instead of overflowing.
class TimeSpan {
  public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 1'000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    static constexpr TimeSpan Zero() { return TimeSpan(); }
    static TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // The From... helpers round to the nearest tick and saturate at the int64 range; NaN gives zero.
    static TimeSpan FromMilliseconds(double milliseconds);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return ticks_; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }

    // Components, each truncated towards zero and carrying the sign of the span.
    int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    int Hours() const { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    int Minutes() const { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    int Seconds() const { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    int Milliseconds() const { return static_cast<int>(ticks_ / TicksPerMillisecond % 1000); }
    // Whole seconds truncated towards zero.
    int64_t WholeSeconds() const { return ticks_ / TicksPerSecond; }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

  private:
    static TimeSpan FromUnits(double units, int64_t ticksPerUnit);

    int64_t ticks_ = 0;
};

}  // namespace eng
