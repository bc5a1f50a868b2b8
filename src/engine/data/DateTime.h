#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/TimeSpan.h"

namespace eng {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local wall-clock date and time (no zone) counted in ticks of 100 ns since 0001-01-01 00:00:00 of the
// proleptic Gregorian calendar, from MinValue() up to MaxValue() (9999-12-31 23:59:59.9999999).
class DateTime {
  public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;

    // The minimum date-time, 0001-01-01 00:00:00.
    constexpr DateTime() = default;
    // From calendar parts. Parts that name no real moment (month 13, Feb 30, hour 24...) give MinValue()
    // and log an error; use TryCreate to test them quietly.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    // Ticks outside [0, MaxTicks] are clamped into the range.
    static DateTime FromTicks(int64_t ticks);
    // Ticks outside [0, MaxTicks] give nullopt.
    static std::optional<DateTime> TryFromTicks(int64_t ticks);
    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return FromTicks(MaxTicks); }

    // The device's local time, or the override when one is set.
    static DateTime Now();
    // Fixes what Now() returns (nullopt goes back to the real clock). Meant for tests and tools.
    static void SetNowOverride(std::optional<DateTime> now);
    static std::optional<DateTime> NowOverride();
    // Moves the fixed "now" on by the span; starts from the real clock when no override was set.
    static void AdvanceNow(TimeSpan span);

    constexpr int64_t Ticks() const { return ticks_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000); }
    eng::DayOfWeek DayOfWeek() const;
    int DayOfYear() const;
    // Midnight of the same day.
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    // Arithmetic clamps the result to [MinValue(), MaxValue()].
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddMilliseconds(double milliseconds) const {
        return Add(TimeSpan::FromMilliseconds(milliseconds));
    }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = Add(span); }
    DateTime& operator-=(TimeSpan span) { return *this = Add(-span); }

    constexpr auto operator<=>(const DateTime&) const = default;

    // "MM/dd/yyyy HH:mm:ss", followed by ".fffffff" only when there are sub-second ticks, so that
    // Parse(ToString()) gives back exactly the same value.
    std::string ToString() const;
    // "yyyy-MM-dd HH:mm:ss", the backend's form (sub-second ticks are dropped).
    std::string ToWireString() const;
    // "yyyy-MM-ddTHH:mm:ss.fffffff".
    std::string ToIsoString() const;

    // Lenient reading of "M/d/yyyy", "yyyy-M-d" and "yyyy/M/d", each alone or followed (after spaces, or
    // a "T" for the dashed form) by "H:m", "H:m:s" or "H:m:s.f" (one or two digits each, up to seven fraction
    // digits) and an optional "AM"/"PM". Surrounding spaces are ignored; anything else, and impossible dates
    // or times, give nullopt.
    static std::optional<DateTime> TryParse(std::string_view text);
    // TryParse, with MinValue() for a text that does not parse.
    static DateTime Parse(std::string_view text);

  private:
    constexpr explicit DateTime(int64_t ticks) : ticks_(ticks) {}

    struct Civil {
        int year;
        int month;
        int day;
    };
    Civil ToCivil() const;
    static int64_t DaysFromCivil(int year, int month, int day);

    int64_t ticks_ = 0;
};

}  // namespace eng
