/*
 * Pins down the calendar, text and clock behaviour of DateTime, a count of ticks from 0001-01-01
 * to the last tick of 9999. Dates are built from parts or ticks, changed with TimeSpan steps, and
 * compared with tables of known answers or with a day-by-day walk. Functions that return an
 * optional refuse bad input, while their plain counterparts clamp it or fall back to the minimum.
 * The clock tests replace Now through a scoped override that has to be gone again when its scope
 * ends.
 */
#include "engine/data/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/data/ScopedNowOverride.h"

using eng::DateTime;
using eng::DayOfWeek;
using eng::TimeSpan;

namespace {

// Builds the expected values. An impossible date makes value() throw, so a slip in a table shows
// up as a failure instead of a wrong expectation. The extra ticks are added last and count ten
// million to the second, so 5'000'000 is half a second.
DateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
            int64_t extraTicks = 0) {
    return DateTime::TryCreate(year, month, day, hour, minute, second).value().AddTicks(extraTicks);
}

}  // namespace

TEST(DateTime, MinAndMaxValues) {
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime().Ticks(), 0);
    // The range covers 3,652,059 days of 864,000,000,000 ticks. Counting from 0, the last tick is
    // one less than their product.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(DateTime::MaxValue(), At(9999, 12, 31, 23, 59, 59, 9'999'999));
    EXPECT_EQ(DateTime::MinValue(), At(1, 1, 1));
}

TEST(DateTime, EveryDayOfTheCalendarMatchesAPlainDayCounter) {
    // Walks day by day from 0001-01-01 to 9999-12-31 with the plainest calendar rules and checks that
    // both directions of the conversion agree on every single day.
    int year = 1, month = 1, day = 1;
    for (int64_t dayNumber = 0;; ++dayNumber) {
        const DateTime fromTicks = DateTime::FromTicks(dayNumber * TimeSpan::TicksPerDay);
        // Assertions that stop the test are used here, because one wrong rule could otherwise
        // report millions of days.
        ASSERT_EQ(fromTicks.Year(), year) << "day " << dayNumber;
        ASSERT_EQ(fromTicks.Month(), month) << "day " << dayNumber;
        ASSERT_EQ(fromTicks.Day(), day) << "day " << dayNumber;
        ASSERT_EQ(DateTime::TryCreate(year, month, day)->Ticks(), fromTicks.Ticks());
        // Leaves before the day is advanced, so year 10000, which TryCreate refuses, is never
        // asked for.
        if (year == 9999 && month == 12 && day == 31) break;
        // The month length comes from the class itself, so a wrong one shows up as a mismatch with
        // the tick conversion. After 2024-02-29 the day becomes 30, which is more than 29, and the
        // walk goes on at 1 March.
        if (++day > DateTime::DaysInMonth(year, month)) {
            day = 1;
            if (++month > 12) {
                month = 1;
                ++year;
            }
        }
    }
}

TEST(DateTime, PartsOfAKnownMoment) {
    const DateTime moment = At(2024, 2, 29, 13, 45, 7, 1'234'567);
    EXPECT_EQ(moment.Year(), 2024);
    EXPECT_EQ(moment.Month(), 2);
    EXPECT_EQ(moment.Day(), 29);
    EXPECT_EQ(moment.Hour(), 13);
    EXPECT_EQ(moment.Minute(), 45);
    EXPECT_EQ(moment.Second(), 7);
    // 1'234'567 ticks are 123.4567 milliseconds, and the fraction is cut off.
    EXPECT_EQ(moment.Millisecond(), 123);
    // 31 days of January and 29 of February make 60: the count starts at 1, not 0.
    EXPECT_EQ(moment.DayOfYear(), 60);
    EXPECT_EQ(moment.Date(), At(2024, 2, 29));
    EXPECT_EQ(moment.TimeOfDay().Ticks(), (13 * 3600 + 45 * 60 + 7) * TimeSpan::TicksPerSecond + 1'234'567);
    EXPECT_EQ(At(2023, 12, 31).DayOfYear(), 365);
    EXPECT_EQ(At(2024, 12, 31).DayOfYear(), 366);
}

TEST(DateTime, DayOfWeekOfKnownDates) {
    // Day 0 is a Monday, so the weekday follows from the day number modulo 7. The last day has
    // number 3,652,058, which leaves 4 and gives Friday.
    const struct {
        DateTime date;
        DayOfWeek expected;
    } cases[] = {
        {At(1, 1, 1), DayOfWeek::Monday},
        {At(1970, 1, 1), DayOfWeek::Thursday},
        {At(2000, 1, 1), DayOfWeek::Saturday},
        {At(2000, 2, 29), DayOfWeek::Tuesday},
        {At(2024, 2, 29, 23, 59), DayOfWeek::Thursday},
        {At(2024, 12, 25), DayOfWeek::Wednesday},
        {At(1900, 3, 1), DayOfWeek::Thursday},
        {DateTime::MaxValue(), DayOfWeek::Friday},
    };
    for (const auto& c : cases) EXPECT_EQ(c.date.DayOfWeek(), c.expected) << c.date.ToString();
}

TEST(DateTime, InvalidPartsGiveNoDate) {
    // The columns are year, month, day, hour, minute and second. 1900 has no 29 February because a
    // century year is a leap year only when 400 divides it, which is why 2000-02-29 is accepted
    // further down.
    const int cases[][6] = {
        {2023, 2, 29, 0, 0, 0}, {2024, 2, 30, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2024, 4, 31, 0, 0, 0},
        {2024, 13, 1, 0, 0, 0}, {2024, 0, 1, 0, 0, 0},  {2024, 1, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0},
        {10000, 1, 1, 0, 0, 0}, {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
        {2024, 1, 1, -1, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(DateTime::TryCreate(c[0], c[1], c[2], c[3], c[4], c[5]).has_value())
            << c[0] << "-" << c[1] << "-" << c[2] << " " << c[3] << ":" << c[4] << ":" << c[5];
    }
    EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 0, 0, 0, 1000).has_value());
    EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29).has_value());

    eng::LogCapture log;
    // A constructor has no way to return nothing, so bad parts give the minimum value and an error
    // that shows them without padding.
    EXPECT_EQ(DateTime(2024, 2, 30), DateTime::MinValue());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "2024-2-30"));
}

TEST(DateTime, TicksOutsideTheRange) {
    EXPECT_EQ(DateTime::FromTicks(-1), DateTime::MinValue());
    // FromTicks clamps to the nearer end of the range, while TryFromTicks refuses. MaxTicks itself
    // still belongs to the range.
    EXPECT_EQ(DateTime::FromTicks(DateTime::MaxTicks + 1), DateTime::MaxValue());
    EXPECT_FALSE(DateTime::TryFromTicks(-1).has_value());
    EXPECT_FALSE(DateTime::TryFromTicks(DateTime::MaxTicks + 1).has_value());
    EXPECT_EQ(DateTime::TryFromTicks(DateTime::MaxTicks), DateTime::MaxValue());
}

TEST(DateTime, TextFormsOfEdgeValuesRoundTrip) {
    // The text form shows a fraction only when there is one, and then with seven digits: 1 tick
    // gives .0000001 and 5'000'000 give .5000000. The wire form drops the fraction without
    // rounding, so the maximum still ends in 23:59:59.
    const struct {
        DateTime value;
        const char* text;
        const char* wire;
    } cases[] = {
        {DateTime::MinValue(), "01/01/0001 00:00:00", "0001-01-01 00:00:00"},
        {DateTime::MaxValue(), "12/31/9999 23:59:59.9999999", "9999-12-31 23:59:59"},
        {At(2024, 2, 29, 12, 0, 0), "02/29/2024 12:00:00", "2024-02-29 12:00:00"},
        {At(1999, 12, 31, 23, 59, 59), "12/31/1999 23:59:59", "1999-12-31 23:59:59"},
        {At(2000, 1, 1), "01/01/2000 00:00:00", "2000-01-01 00:00:00"},
        {At(2024, 7, 4, 9, 5, 3, 1), "07/04/2024 09:05:03.0000001", "2024-07-04 09:05:03"},
        {At(2024, 7, 4, 9, 5, 3, 5'000'000), "07/04/2024 09:05:03.5000000", "2024-07-04 09:05:03"},
        {DateTime::FromTicks(1), "01/01/0001 00:00:00.0000001", "0001-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.ToString(), c.text);
        EXPECT_EQ(c.value.ToWireString(), c.wire);
        EXPECT_EQ(DateTime::TryParse(c.value.ToString()), c.value) << c.text;
        EXPECT_EQ(DateTime::TryParse(c.value.ToIsoString()), c.value) << c.value.ToIsoString();
        // The wire text has lost the fraction, so the expected value is cut down to its whole
        // second before the comparison.
        EXPECT_EQ(DateTime::TryParse(c.wire),
                  DateTime::FromTicks(c.value.Ticks() / TimeSpan::TicksPerSecond * TimeSpan::TicksPerSecond));
    }
}

TEST(DateTime, RandomTicksRoundTripThroughText) {
    // A fixed seed repeats the same 20000 values on each run, so a failure can be reproduced.
    eng::Random random(20240229);
    for (int i = 0; i < 20000; ++i) {
        // Two 32-bit draws fill 64 bits, since the range is far wider than a single draw. The
        // remainder by MaxTicks + 1 then lies between 0 and MaxTicks, both included.
        const uint64_t wide = (static_cast<uint64_t>(random.NextUInt()) << 32) | random.NextUInt();
        const DateTime value = DateTime::FromTicks(static_cast<int64_t>(wide % (DateTime::MaxTicks + 1)));
        ASSERT_EQ(DateTime::Parse(value.ToString()), value) << value.ToString();
        ASSERT_EQ(DateTime::Parse(value.ToIsoString()), value) << value.ToIsoString();
    }
}

TEST(DateTime, ParsesTheAcceptedForms) {
    // In slash dates that start with the month, 1/2/2024 is 2 January. 12:30 am is 00:30 and 12:30
    // PM stays 12:30. A fraction is read as decimal places, so .5 means 5'000'000 ticks, not 5.
    const struct {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"01/02/2024 03:04:05", At(2024, 1, 2, 3, 4, 5)},
        {"1/2/2024 3:04:05", At(2024, 1, 2, 3, 4, 5)},
        {"1/2/2024 3:04:05 PM", At(2024, 1, 2, 15, 4, 5)},
        {"1/2/2024 12:30:00 am", At(2024, 1, 2, 0, 30, 0)},
        {"1/2/2024 12:30 PM", At(2024, 1, 2, 12, 30, 0)},
        {"01/02/2024", At(2024, 1, 2)},
        {"2024-01-02 03:04:05", At(2024, 1, 2, 3, 4, 5)},
        {"2024-01-02T03:04:05", At(2024, 1, 2, 3, 4, 5)},
        {"2024-01-02T03:04:05.1234567", At(2024, 1, 2, 3, 4, 5, 1'234'567)},
        {"2024-01-02 03:04:05.5", At(2024, 1, 2, 3, 4, 5, 5'000'000)},
        {"2024-01-02 03:04", At(2024, 1, 2, 3, 4, 0)},
        {"2024-1-2 3:04:05", At(2024, 1, 2, 3, 4, 5)},
        {"2024-01-02 3:4:5", At(2024, 1, 2, 3, 4, 5)},
        {"2024/01/02 03:04:05", At(2024, 1, 2, 3, 4, 5)},
        {"2024-01-02", At(2024, 1, 2)},
        {"  2024-02-29 23:59:59  ", At(2024, 2, 29, 23, 59, 59)},
        {"2024-01-02   03:04:05", At(2024, 1, 2, 3, 4, 5)},
        {"0001-01-01 00:00:00", DateTime::MinValue()},
    };
    for (const auto& c : cases) EXPECT_EQ(DateTime::TryParse(c.text), c.expected) << '"' << c.text << '"';
}

TEST(DateTime, RejectsGarbageAndImpossibleDates) {
    // Near misses of the accepted forms: hours out of step with AM or PM, an hour without minutes,
    // an eighth decimal place, a zone suffix, mixed separators, a two-digit year and full-width
    // digits. An impossible date is refused, not rolled over into the next month.
    const char* cases[] = {
        "",
        "   ",
        "garbage",
        "02/30/2024",
        "2023-02-29",
        "1900-02-29",
        "2024-13-01",
        "2024-00-10",
        "13/01/2024",
        "0000-01-01",
        "2024-01-02 24:00:00",
        "2024-01-02 25:00:00",
        "2024-01-02 10:60",
        "2024-01-02 10:00:61",
        "2024-01-02 13:00 PM",
        "2024-01-02 0:00 AM",
        "2024-01-02T",
        "2024-01-02 10",
        "2024-01-02 10:",
        "2024-01-02 10:123",
        "2024-01-02 10:00:00.",
        "2024-01-02 10:00:00.12345678",
        "2024-01-02 10:00:00Z",
        "2024-01-02 10:00:00 +09:00",
        "2024-01-0203:04:05",
        "01/02/2024T03:04:05",
        "2024-01/02",
        "1/2/24",
        "99999-01-01",
        "2024-01-02 03:04:05 junk",
        "-2024-01-02",
        "２０２４-01-02",
    };
    for (const char* text : cases) EXPECT_FALSE(DateTime::TryParse(text).has_value()) << '"' << text << '"';
    // Parse has no empty result, so a failure reads as the minimum value. Callers that must tell
    // the two apart need TryParse.
    EXPECT_EQ(DateTime::Parse("not a date"), DateTime::MinValue());
}

TEST(DateTime, ArithmeticAcrossMonthYearAndLeapBoundaries) {
    // 2100 skips 29 February and 2000 has it, which covers both sides of the century rule. Thirty
    // days from 31 January 2024 reach 1 March, since 29 of them lead only to 29 February.
    const struct {
        DateTime start;
        TimeSpan step;
        DateTime expected;
    } cases[] = {
        {At(2024, 2, 28), TimeSpan::FromDays(1), At(2024, 2, 29)},
        {At(2024, 2, 29), TimeSpan::FromDays(1), At(2024, 3, 1)},
        {At(2023, 2, 28), TimeSpan::FromDays(1), At(2023, 3, 1)},
        {At(2100, 2, 28), TimeSpan::FromDays(1), At(2100, 3, 1)},
        {At(2000, 2, 28), TimeSpan::FromDays(1), At(2000, 2, 29)},
        {At(1999, 12, 31, 23, 59, 59), TimeSpan::FromSeconds(1), At(2000, 1, 1)},
        {At(2024, 3, 1), TimeSpan::FromSeconds(-1), At(2024, 2, 29, 23, 59, 59)},
        {At(2024, 1, 31, 12), TimeSpan::FromDays(30), At(2024, 3, 1, 12)},
        {At(2023, 1, 1), TimeSpan::FromDays(365), At(2024, 1, 1)},
        {At(2024, 1, 1), TimeSpan::FromDays(365), At(2024, 12, 31)},
        {At(2024, 1, 1), TimeSpan::FromSeconds(1800), At(2024, 1, 1, 0, 30)},
        {At(2024, 1, 1), TimeSpan::FromDays(-0.5), At(2023, 12, 31, 12)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.start + c.step, c.expected) << c.start.ToString() << " + " << c.step.Ticks();
        // Each row is also checked backwards, so addition and both kinds of subtraction must agree
        // to the tick.
        EXPECT_EQ(c.expected - c.start, c.step);
        EXPECT_EQ(c.expected - c.step, c.start);
    }
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(90).AddDays(1).AddTicks(5), At(2024, 1, 2, 0, 1, 30, 5));
    EXPECT_EQ(At(2024, 1, 1).AddHours(25).AddMinutes(-60), At(2024, 1, 2));
    EXPECT_DOUBLE_EQ((At(2024, 3, 1) - At(2024, 2, 1)).TotalDays(), 29.0);
    // The difference is minus 30 hours. Days() cuts toward zero and gives -1, where rounding down
    // would give -2.
    EXPECT_EQ((At(2024, 1, 1) - At(2024, 1, 2, 6)).Days(), -1);
}

TEST(DateTime, ArithmeticClampsAtTheEndsOfTheRange) {
    EXPECT_EQ(DateTime::MaxValue().AddTicks(1), DateTime::MaxValue());
    // 1e300 days don't fit in a 64-bit tick count, so the clamp has to come before the conversion
    // to an integer.
    EXPECT_EQ(DateTime::MaxValue().AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
    // The sum would overflow a signed 64-bit integer, which is undefined in C++, so the addition
    // can't simply be done first and checked afterwards.
    EXPECT_EQ(At(2024, 1, 1).AddTicks(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(At(2024, 1, 1).AddTicks(INT64_MIN), DateTime::MinValue());
    // A step that is not a number leaves the date as it was.
    EXPECT_EQ(At(2024, 1, 1).AddSeconds(std::nan("")), At(2024, 1, 1));
    EXPECT_EQ((DateTime::MaxValue() - DateTime::MinValue()).Ticks(), DateTime::MaxTicks);
    EXPECT_EQ((DateTime::Now() - DateTime::MinValue()).Days() > 700'000, true);
}

TEST(DateTime, NowFollowsTheLocalClock) {
    const std::time_t unixNow = std::time(nullptr);
    std::tm local{};
    localtime_r(&unixNow, &local);
    // tm_year counts from 1900 and tm_mon from 0. A leap second can make tm_sec 60, which
    // TryCreate refuses, so it is capped at 59.
    const DateTime expected = At(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                 local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec);
    // The two clocks are read at different moments and one has whole seconds only, so a few
    // seconds of difference are allowed.
    EXPECT_LT(std::abs((DateTime::Now() - expected).TotalSeconds()), 5.0);
}

TEST(DateTime, NowCanBeFixedAndAdvanced) {
    // An override left behind by another test would spoil the checks below, so the test stops here
    // if there is one.
    ASSERT_FALSE(DateTime::NowOverride().has_value());
    {
        eng::ScopedNowOverride now(At(2024, 5, 1, 8));
        EXPECT_EQ(DateTime::Now(), At(2024, 5, 1, 8));
        // 1799 seconds are 29 minutes and 59 seconds, which takes 08:00:00 to 08:29:59.
        now.AdvanceSeconds(1799);
        EXPECT_EQ(DateTime::Now(), At(2024, 5, 1, 8, 29, 59));
        now.Advance(TimeSpan::FromDays(1));
        EXPECT_EQ(DateTime::Now(), At(2024, 5, 2, 8, 29, 59));
        {
            // When the inner override ends, the clock returns to the outer one as it was last
            // advanced, not to the moment the outer one started with.
            eng::ScopedNowOverride inner(At(2030, 1, 1));
            EXPECT_EQ(DateTime::Now(), At(2030, 1, 1));
        }
        EXPECT_EQ(DateTime::Now(), At(2024, 5, 2, 8, 29, 59));
    }
    EXPECT_FALSE(DateTime::NowOverride().has_value());
    EXPECT_GT(DateTime::Now().Year(), 2000);
}
