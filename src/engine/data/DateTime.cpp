/*
 * Turns calendar parts, texts and the system clock into one tick count and back again. Parts pass
 * a range check in TryCreate and become a day number through DaysFromCivil; ToCivil reverses that
 * step for the calendar getters and the text writers. Parsing moves a cursor over the text, first
 * a date, then an optional time of day, and adds the two as ticks. Now() gives either the local
 * clock or a process-wide override held in an atomic. Values stay within 0 to MaxTicks: AddTicks
 * and FromTicks clamp, while TryFromTicks refuses.
 */
#include "engine/data/DateTime.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Log.h"

namespace eng {

namespace {

// Days from 0001-01-01 to 1970-01-01.
constexpr int64_t kDaysToUnixEpoch = 719'162;
// Real tick counts are never negative, so -1 cannot be mistaken for a fixed time.
constexpr int64_t kNoOverride = -1;

std::atomic<int64_t> g_nowOverrideTicks{kNoOverride};

// The month is checked before DaysInMonth is asked, and the day limit depends on the year: 29
// February passes for 2024 but not for 2023.
bool PartsAreValid(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    if (day < 1 || day > DateTime::DaysInMonth(year, month)) return false;
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60 &&
           millisecond >= 0 && millisecond < 1000;
}

DateTime RealNow() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    // floor, unlike a truncating cast, rounds down before 1970 too, which keeps the sub-second
    // part from going negative.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    // One tick is 100 ns, so 123,456,789 ns become 1,234,567 ticks.
    const int64_t subSecondTicks = duration_cast<nanoseconds>(sinceEpoch - wholeSeconds).count() / 100;
    const std::time_t unixSeconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr) {
        Log::Error("DateTime: the local time could not be read");
        return DateTime::MinValue();
    }
    const auto midnight = DateTime::TryCreate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    if (!midnight) return DateTime::MinValue();
    // A leap second (tm_sec 60) is folded into the last ordinary second.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    // The time is added as ticks because TryCreate takes nothing finer than milliseconds and would
    // lose the last four digits of the fraction.
    const int64_t timeOfDay = local.tm_hour * TimeSpan::TicksPerHour +
                              local.tm_min * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                              subSecondTicks;
    return midnight->AddTicks(timeOfDay);
}

// Reads the date-time texts TryParse accepts, one piece at a time.
class TextCursor {
  public:
    explicit TextCursor(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches no digit, space or separator, so the reading loops stop there
    // without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Accept(char c) {
        if (Peek() != c) return false;
        ++pos_;
        return true;
    }
    // Only the text is upper-cased, so word must be given in capitals. The position moves only on
    // a full match, which lets the caller try another word at the same place.
    bool AcceptWord(std::string_view word) {
        if (text_.size() - pos_ < word.size()) return false;
        for (size_t i = 0; i < word.size(); ++i) {
            if (std::toupper(static_cast<unsigned char>(text_[pos_ + i])) != word[i]) return false;
        }
        pos_ += word.size();
        return true;
    }
    int SkipSpaces() {
        int count = 0;
        while (Peek() == ' ' || Peek() == '\t') {
            ++pos_;
            ++count;
        }
        return count;
    }
    // Reads between minDigits and maxDigits decimal digits; stores how many were read.
    std::optional<int> Number(int minDigits, int maxDigits, int* digitsRead = nullptr) {
        int value = 0;
        int digits = 0;
        while (digits < maxDigits && std::isdigit(static_cast<unsigned char>(Peek()))) {
            value = value * 10 + (Peek() - '0');
            ++pos_;
            ++digits;
        }
        // A further digit means the number is too long, so "123" read with a maximum of two fails
        // instead of giving 12 and leaving the 3. The digits read stay consumed after a failure,
        // so callers give up rather than retry.
        if (digits < minDigits || std::isdigit(static_cast<unsigned char>(Peek()))) return std::nullopt;
        if (digitsRead != nullptr) *digitsRead = digits;
        return value;
    }
    // True when the next digits run before a character that is not a digit is at least count long.
    bool DigitRunAtLeast(size_t count) const {
        // Looks ahead with its own index and leaves the cursor where it is.
        size_t end = pos_;
        while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
        return end - pos_ >= count;
    }

  private:
    std::string_view text_;
    size_t pos_ = 0;
};

struct ParsedDate {
    int year;
    int month;
    int day;
    bool dashed;
};

// "yyyy-M-d", "yyyy/M/d" or "M/d/yyyy".
std::optional<ParsedDate> ReadDate(TextCursor& cursor) {
    // Four or more leading digits mean the year comes first: "2024-3-5" goes this way, "3/5/2024"
    // goes below. A run of five also enters here and is then refused by Number.
    if (cursor.DigitRunAtLeast(4)) {
        auto year = cursor.Number(4, 4);
        if (!year) return std::nullopt;
        const char separator = cursor.Peek();
        if (separator != '-' && separator != '/') return std::nullopt;
        cursor.Accept(separator);
        auto month = cursor.Number(1, 2);
        // The second separator must equal the first, so "2024-3/5" is refused.
        if (!month || !cursor.Accept(separator)) return std::nullopt;
        auto day = cursor.Number(1, 2);
        if (!day) return std::nullopt;
        return ParsedDate{*year, *month, *day, separator == '-'};
    }
    auto month = cursor.Number(1, 2);
    if (!month || !cursor.Accept('/')) return std::nullopt;
    auto day = cursor.Number(1, 2);
    if (!day || !cursor.Accept('/')) return std::nullopt;
    auto year = cursor.Number(4, 4);
    if (!year) return std::nullopt;
    return ParsedDate{*year, *month, *day, false};
}

// "H:m", "H:m:s" or "H:m:s.fffffff" (one or two digits each), then an optional "AM"/"PM"; nullopt when
// malformed.
std::optional<int64_t> ReadTimeOfDay(TextCursor& cursor) {
    auto hour = cursor.Number(1, 2);
    if (!hour || !cursor.Accept(':')) return std::nullopt;
    auto minute = cursor.Number(1, 2);
    if (!minute) return std::nullopt;
    int second = 0;
    int64_t fractionTicks = 0;
    if (cursor.Accept(':')) {
        auto parsedSecond = cursor.Number(1, 2);
        if (!parsedSecond) return std::nullopt;
        second = *parsedSecond;
        if (cursor.Accept('.')) {
            int digits = 0;
            auto fraction = cursor.Number(1, 7, &digits);
            if (!fraction) return std::nullopt;
            fractionTicks = *fraction;
            // Scales the fraction to seven digits, that is to ticks: ".5" reads as 5 with one
            // digit and is multiplied by ten six times, giving 5,000,000 ticks or half a second.
            for (int i = digits; i < 7; ++i) fractionTicks *= 10;
        }
    }
    int hour24 = *hour;
    const int spaces = cursor.SkipSpaces();
    const bool am = cursor.AcceptWord("AM");
    const bool pm = !am && cursor.AcceptWord("PM");
    if (am || pm) {
        if (hour24 < 1 || hour24 > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon shift: 12 AM gives 0, 12 PM gives 12
        // and 1 PM gives 13.
        hour24 = hour24 % 12 + (pm ? 12 : 0);
    } else if (spaces > 0 && !cursor.AtEnd()) {
        return std::nullopt;
    }
    if (hour24 > 23 || *minute > 59 || second > 59) return std::nullopt;
    return hour24 * TimeSpan::TicksPerHour + *minute * TimeSpan::TicksPerMinute +
           second * TimeSpan::TicksPerSecond + fractionTicks;
}

// The pattern must take exactly six ints. A result longer than the buffer is cut off by snprintf,
// not written past the end.
std::string Format(const char* pattern, int a, int b, int c, int d, int e, int f) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, pattern, a, b, c, d, e, f);
    return buffer;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    auto created = TryCreate(year, month, day, hour, minute, second, millisecond);
    if (!created) {
        Log::Error("DateTime: no such date-time " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                   std::to_string(day) + " " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                   std::to_string(second) + "." + std::to_string(millisecond) +
                   "; using the minimum date-time");
        // ticks_ keeps its initial 0 here, which is the minimum date-time.
        return;
    }
    ticks_ = created->ticks_;
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
    if (!PartsAreValid(year, month, day, hour, minute, second, millisecond)) return std::nullopt;
    const int64_t days = DaysFromCivil(year, month, day);
    return DateTime(days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
                    millisecond * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0) return DateTime(0);
    if (ticks > MaxTicks) return DateTime(MaxTicks);
    return DateTime(ticks);
}

std::optional<DateTime> DateTime::TryFromTicks(int64_t ticks) {
    if (ticks < 0 || ticks > MaxTicks) return std::nullopt;
    return DateTime(ticks);
}

DateTime DateTime::Now() {
    const int64_t overrideTicks = g_nowOverrideTicks.load();
    if (overrideTicks != kNoOverride) return DateTime(overrideTicks);
    return RealNow();
}

void DateTime::SetNowOverride(std::optional<DateTime> now) {
    // Replaces the override for the whole process, so a test that sets one has to pass nullopt
    // afterwards to let the clock run again.
    g_nowOverrideTicks.store(now ? now->ticks_ : kNoOverride);
}

std::optional<DateTime> DateTime::NowOverride() {
    const int64_t overrideTicks = g_nowOverrideTicks.load();
    if (overrideTicks == kNoOverride) return std::nullopt;
    return DateTime(overrideTicks);
}

// Leaves an override in place even when there was none, so the clock stands still afterwards; a
// zero span simply freezes it at the present moment.
void DateTime::AdvanceNow(TimeSpan span) {
    SetNowOverride(Now().Add(span));
}

// Each calendar getter converts the tick count anew, so code that needs several parts calls
// ToCivil once, as ToString does.
int DateTime::Year() const {
    return ToCivil().year;
}
int DateTime::Month() const {
    return ToCivil().month;
}
int DateTime::Day() const {
    return ToCivil().day;
}

eng::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<eng::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    const Civil civil = ToCivil();
    // Counts from 1: 1 February is 31 days after 1 January and gives 32.
    return static_cast<int>(ticks_ / TimeSpan::TicksPerDay - DaysFromCivil(civil.year, 1, 1)) + 1;
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // ticks_ lies in [0, MaxTicks], so only a sum beyond either end needs care.
    if (ticks > MaxTicks - ticks_) return DateTime(MaxTicks);
    // Both tests compare against the room left instead of adding first, since the sum of two large
    // counts could overflow. With ticks_ at 10, a step of -11 is below -10 and gives 0.
    if (ticks < -ticks_) return DateTime(0);
    return DateTime(ticks_ + ticks);
}

std::string DateTime::ToString() const {
    const Civil civil = ToCivil();
    std::string text = Format("%02d/%02d/%04d %02d:%02d:%02d", civil.month, civil.day, civil.year, Hour(),
                              Minute(), Second());
    const int64_t subSecond = ticks_ % TimeSpan::TicksPerSecond;
    if (subSecond != 0) {
        char fraction[16];
        // The zero padding keeps the place value: 5,000 ticks must read ".0005000", since ".5000"
        // would parse back as half a second.
        std::snprintf(fraction, sizeof fraction, ".%07lld", static_cast<long long>(subSecond));
        text += fraction;
    }
    return text;
}

std::string DateTime::ToWireString() const {
    const Civil civil = ToCivil();
    return Format("%04d-%02d-%02d %02d:%02d:%02d", civil.year, civil.month, civil.day, Hour(), Minute(),
                  Second());
}

std::string DateTime::ToIsoString() const {
    const Civil civil = ToCivil();
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%07lld",
                  static_cast<long long>(ticks_ % TimeSpan::TicksPerSecond));
    return Format("%04d-%02d-%02dT%02d:%02d:%02d", civil.year, civil.month, civil.day, Hour(), Minute(),
                  Second()) +
           fraction;
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    TextCursor cursor(text);
    cursor.SkipSpaces();
    const auto date = ReadDate(cursor);
    if (!date) return std::nullopt;
    auto midnight = TryCreate(date->year, date->month, date->day);
    if (!midnight) return std::nullopt;
    // The T is accepted only in upper case and only after a dashed date, and it promises a time:
    // "2024-3-5T" alone is refused, while "2024-3-5" gives midnight.
    const bool isoSeparator = date->dashed && cursor.Accept('T');
    const int spaces = isoSeparator ? 0 : cursor.SkipSpaces();
    if (cursor.AtEnd()) return isoSeparator ? std::nullopt : midnight;
    if (!isoSeparator && spaces == 0) return std::nullopt;
    const auto timeOfDay = ReadTimeOfDay(cursor);
    if (!timeOfDay) return std::nullopt;
    cursor.SkipSpaces();
    if (!cursor.AtEnd()) return std::nullopt;
    return midnight->AddTicks(*timeOfDay);
}

DateTime DateTime::Parse(std::string_view text) {
    return TryParse(text).value_or(MinValue());
}

// Civil-from-days and days-from-civil after Howard Hinnant's public-domain date algorithms, shifted so that
// day 0 is 0001-01-01.
DateTime::Civil DateTime::ToCivil() const {
    // Counts days from 0000-03-01, which puts the leap day at the end of each shifted year. Day 0
    // becomes 306, the number of days from 1 March to 1 January.
    const int64_t z = ticks_ / TimeSpan::TicksPerDay - kDaysToUnixEpoch + 719'468;
    // An era is 400 years or 146,097 days, after which the calendar repeats. For 1970-01-01 z is
    // 719,468, giving era 4, day of era 135,080, year of era 369 and day of year 306.
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t dayOfEra = z - era * 146'097;
    const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
    const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0. Day of year 306 gives shifted month 10, which is January, and
    // day 1; the year then gains one because January and February belong to the next calendar
    // year.
    const int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
    return Civil{year, month, day};
}

// The inverse of ToCivil, without any checks, so the parts must already be valid. For 1970-01-01
// the shifted year is 1969 and the day of era 135,080, which gives 719,162, the same as
// kDaysToUnixEpoch.
int64_t DateTime::DaysFromCivil(int year, int month, int day) {
    const int64_t y = month <= 2 ? year - 1 : year;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146'097 + dayOfEra - 719'468 + kDaysToUnixEpoch;
}

}  // namespace eng
